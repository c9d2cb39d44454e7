#include "engine/animation/Keyframes.h"

#include <algorithm>

namespace Torvane {
namespace {

Vector4 ChordSlope(const Keyframes::Key& from, const Keyframes::Key& to) {
    return (to.value - from.value) / (to.time - from.time);
}

// The harmonic mean keeps a Hermite curve within its keys.
Vector4 FlowingSlope(Vector4 in, Vector4 out) {
    Vector4 slope{0};
    for (int i = 0; i < 4; ++i)
        if (in[i] * out[i] > 0) slope[i] = 2 * in[i] * out[i] / (in[i] + out[i]);
    return slope;
}

} // namespace

void Keyframes::Prepare(float loopsAfter) {
    loopLength = loopsAfter;
    if (const Key first = keys.front(); keys.back().time < first.time + loopLength)
        keys.push_back({first.time + loopLength, first.value});

    const size_t last = keys.size() - 1;
    for (size_t i = 1; i < last; ++i)
        keys[i].slope = FlowingSlope(ChordSlope(keys[i - 1], keys[i]), ChordSlope(keys[i], keys[i + 1]));
    if (loopLength > 0 && last > 0)
        keys[0].slope = keys[last].slope =
            FlowingSlope(ChordSlope(keys[last - 1], keys[last]), ChordSlope(keys[0], keys[1]));
}

Vector4 Keyframes::Evaluate(float time, Easing easing) const {
    if (time < keys.front().time) time += loopLength;
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& from = next[-1];
    if (next == keys.end() || easing == Easing::Step) return from.value;

    const float span = next->time - from.time, t = (time - from.time) / span;
    if (easing == Easing::Linear) return glm::mix(from.value, next->value, t);
    return glm::mix(from.value, next->value, SmoothStep(0, 1, t)) +
           (from.slope * (1 - t) - next->slope * t) * (span * t * (1 - t));
}

} // namespace Torvane
