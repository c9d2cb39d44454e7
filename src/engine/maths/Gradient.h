#pragma once

#include "engine/maths/Color.h"

#include <vector>

namespace Torvane {

struct GradientKey {
    float time = 0;
    Color color = Colors::White;

    bool operator==(const GradientKey&) const = default;
};

// Colours blended linearly between keys in order of time. It is flat beyond its ends, and white without keys.
struct Gradient {
    std::vector<GradientKey> keys;

    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;
};

} // namespace Torvane
