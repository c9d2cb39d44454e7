#pragma once

#include "engine/core/Event.h"

#include <vector>

namespace Torvane {

class DrawList;

// The draw lists that cover the screen in one frame, after all cameras. Their units are pixels from the bottom left.
class Overlays {
public:
    // Raised for each frame that is drawn, so never in a headless process.
    static Event<Overlays&>& Collecting();

    // The list must last until the frame has been drawn. A higher order is drawn later; equal ones as they came.
    void Add(const DrawList& list, int order);

    struct Entry {
        const DrawList* list;
        int order;
    };
    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

} // namespace Torvane
