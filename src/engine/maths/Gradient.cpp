/*
 * Blends the colours of the two keys around a time.
 */
#include "engine/maths/Gradient.h"

#include <algorithm>

namespace Torvane {

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Colors::White;
    // Finds the first key strictly later, so of keys at the same time the last wins.
    const auto next = std::ranges::upper_bound(keys, time, {}, &GradientKey::time);
    if (next == keys.begin()) return keys.front().color;
    if (next == keys.end()) return keys.back().color;
    return Lerp(next[-1].color, next->color, InverseLerp(next[-1].time, next->time, time));
}

} // namespace Torvane
