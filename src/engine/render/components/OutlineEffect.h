#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

#include <array>
#include <vector>

namespace Torvane {

class Renderer;

// On a camera's object: draws a line around the renderers that it has been given.
class OutlineEffect : public Component {
public:
    struct Entry {
        Ref<Renderer> renderer;
        int color = 0;       // 0, 1 or 2; anything else counts as 2
        bool erases = false; // it hides the lines of others instead of getting one
    };

    std::array<Color, 3> lineColors{{{0.95f, 0.76f, 0.31f}, {1, 0.27f, 0.22f}, {0.35f, 0.8f, 1}}};
    float thickness = 4; // in pixels of a picture 1080 high

    void Describe(Fields& f) override;

    // Replaces an earlier entry of the same renderer.
    void Add(const Entry& entry);
    void Remove(Ref<Renderer> renderer);
    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

} // namespace Torvane
