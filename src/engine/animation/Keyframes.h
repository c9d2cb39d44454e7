#pragma once

#include "engine/core/Enum.h"
#include "engine/maths/Vector.h"

#include <vector>

namespace Torvane {

class FieldSource;

// Smooth flows through keys that carry on in one direction and eases into those that turn back, without overshoot.
NAMED_ENUM(Easing, int, Smooth, Linear, Step);

// Up to four numbers over time.
struct Keyframes {
    struct Key {
        float time = 0;
        Vector4 value{0};
        Vector4 slope{0};
    };

    // In order of time, and never empty.
    std::vector<Key> keys;
    float loopLength = 0;

    // A list of [time, numbers...] or [time, colour]; or a plain list of numbers, which holds throughout.
    // Numbers left out are 0, unless `fillWithFirst` is set.
    void Read(const FieldSource& source, bool fillWithFirst);
    // Works out the slopes. In a loop, whose length is given, the last key leads back into the first.
    void Prepare(float loopsAfter = 0);
    Vector4 Evaluate(float time, Easing easing) const;
};

} // namespace Torvane
