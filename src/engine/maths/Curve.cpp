/*
 * Builds simple curves and evaluates them by finding the two keys around a time and blending their
 * values with their tangents.
 */
#include "engine/maths/Curve.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

Curve Curve::Constant(float value) { return {{{0, value}}}; }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
    return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // The tangents stay 0, which makes both ends flat.
    return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Finds the first key strictly later, so keys at the same time never form a zero span; the
    // last of them wins.
    const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const CurveKey &from = next[-1], &to = *next;
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
    const float span = to.time - from.time, t = (time - from.time) / span, rest = 1 - t;
    // On a line from 0 to 1 over a span of 1, t = 0.25 gives 0.15625 + 0.09375 = 0.25.
    return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
           span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

} // namespace Torvane
