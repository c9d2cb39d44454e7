#pragma once

#include "engine/content/Described.h"

namespace Torvane {

// A numbered place that holds something an actor carries: a spell slot, or a quick slot of the belt.
struct Slot : Described {
    int index = 0;

    virtual void ClearSlot() {}
};

} // namespace Torvane
