/*
 * Turns a list of timed values into keys and works out a value for a moment between them. Read
 * fills the keys, Prepare then gives them slopes and closes a loop, and Evaluate relies on both.
 */
#include "engine/animation/Keyframes.h"

#include "engine/content/Fields.h"
#include "engine/maths/Color.h"

#include <algorithm>

namespace Torvane {
namespace {

Vector4 ChordSlope(const Keyframes::Key& from, const Keyframes::Key& to) {
    return (to.value - from.value) / (to.time - from.time);
}

// The harmonic mean keeps a Hermite curve within its keys.
Vector4 FlowingSlope(Vector4 in, Vector4 out) {
    // A component stays 0 where the chords turn back or one is flat. Chords of 1 and 3 give 1.5,
    // nearer the gentler one.
    Vector4 slope{0};
    for (int i = 0; i < 4; ++i)
        if (in[i] * out[i] > 0) slope[i] = 2 * in[i] * out[i] / (in[i] + out[i]);
    return slope;
}

Vector4 ReadKeyValue(const FieldSource& list, size_t first, bool fillWithFirst) {
    const size_t count = list.ItemCount();
    if (count <= first || count > first + 4) list.Fail("expected one to four values");
    if (list.Item(first).Value().IsText()) {
        Color color;
        ReadField(color, list.Item(first));
        return ToVector(color);
    }
    // A lone 2 becomes 2, 2, 2, 2 when filled and 2, 0, 0, 0 otherwise.
    Vector4 value(fillWithFirst ? list.Item(first).Number() : 0);
    for (size_t i = first; i < count; ++i) value[int(i - first)] = float(list.Item(i).Number());
    return value;
}

} // namespace

void Keyframes::Read(const FieldSource& source, bool fillWithFirst) {
    keys.clear();
    if (source.ItemCount() == 0 || !source.Item(0).Value().IsList()) {
        keys.push_back({0, ReadKeyValue(source, 0, fillWithFirst)});
        return;
    }
    for (size_t i = 0; i < source.ItemCount(); ++i) {
        const FieldSource key = source.Item(i);
        const Vector4 value = ReadKeyValue(key, 1, fillWithFirst);
        const float time = float(key.Item(0).Number());
        // Equal times would make ChordSlope divide by zero.
        if (time < 0 || (i > 0 && time <= keys.back().time)) key.Fail("times must rise from 0");
        keys.push_back({time, value});
    }
}

void Keyframes::Prepare(float loopsAfter) {
    loopLength = loopsAfter;
    // In a loop of 1, keys at 0.2 and 0.8 gain a copy of the first at 1.2. Evaluate moves time 0.1
    // to 1.1, which falls between the last two.
    if (const Key first = keys.front(); keys.back().time < first.time + loopLength)
        keys.push_back({first.time + loopLength, first.value});

    const size_t last = keys.size() - 1;
    for (size_t i = 1; i < last; ++i)
        keys[i].slope = FlowingSlope(ChordSlope(keys[i - 1], keys[i]), ChordSlope(keys[i], keys[i + 1]));
    // Both ends share one slope, so the seam has no kink. Without a loop they keep slope 0.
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
    // These are the Hermite terms. From 0 to 1 over one second, with slopes 1 and 0, the midpoint
    // is 0.5 + 0.5 * 0.25 = 0.625.
    return glm::mix(from.value, next->value, SmoothStep(0, 1, t)) +
           (from.slope * (1 - t) - next->slope * t) * (span * t * (1 - t));
}

} // namespace Torvane
