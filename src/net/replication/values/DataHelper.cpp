/*
 * Turns vectors, rotations and rectangles into tagged lists and back, and compares values with a
 * tolerance. The vector and quaternion readers go through one template that checks length and
 * finiteness, so a bad list throws before a result is built. The transform pair is built on the
 * vector functions and carries rotation as Euler angles. The comparison of tagged values recurses
 * through lists down to the float overload.
 */
#include "net/replication/values/DataHelper.h"

#include "net/transport/protocol/ProtocolError.h"

#include <algorithm>
#include <cmath>

namespace Torvane::NetworkApi::DataHelper {
namespace {

template <int Size> glm::vec<Size, float> LeadingFloats(const TaggedValue& value) {
    const TaggedList& items = value.As<TaggedList>();
    // A longer list passes and its extra items are ignored. A caller that needs an exact length
    // must check it first, as `Unpack` does with `ExpectLength`.
    if (items.size() < Size) throw NetworkBase::ProtocolError("expected {0} numbers, got {1}", Size, items.size());
    glm::vec<Size, float> floats;
    for (int i = 0; i < Size; ++i)
        if (!std::isfinite(floats[i] = items[size_t(i)].To<float>()))
            throw NetworkBase::ProtocolError("expected finite numbers, got {0}", value.ToString());
    return floats;
}

} // namespace

TaggedValue ToArray(Vector2 vector) { return TaggedList{vector.x, vector.y}; }
TaggedValue ToArray(Vector3 vector) { return TaggedList{vector.x, vector.y, vector.z}; }
TaggedValue ToArray(Quaternion rotation) { return TaggedList{rotation.x, rotation.y, rotation.z, rotation.w}; }
// Both ends of x come before those of y, so a rectangle from (1, 2) to (4, 6) becomes [1, 4, 2,
// 6].
TaggedValue ToArray(const Rect& rect) { return TaggedList{rect.x, rect.Max().x, rect.y, rect.Max().y}; }

Vector2 ToVector2(const TaggedValue& vector) { return LeadingFloats<2>(vector); }
Vector3 ToVector3(const TaggedValue& vector) { return LeadingFloats<3>(vector); }

Quaternion ToQuaternion(const TaggedValue& vector) {
    const Vector4 v = LeadingFloats<4>(vector);
    // The list ends with w but the constructor takes it first, so [0, 0, 0, 1] is built as {1, 0,
    // 0, 0}.
    return {v.w, v.x, v.y, v.z};
}

TaggedValue SerializeTransformData(Vector3 targetPosition, Quaternion targetRotation) {
    return TaggedList{ToArray(targetPosition), ToArray(EulerAngles(targetRotation))};
}

void DeserializeTransformData(const TaggedValue& data, Vector3& position, Quaternion& rotation) {
    const TaggedList& items = data.As<TaggedList>();
    if (items.size() < 2) throw NetworkBase::ProtocolError("expected a position and a rotation");
    // Assigned before the rotation is read: if the second item throws, `position` is already new
    // while `rotation` is still old.
    position = ToVector3(items[0]);
    rotation = Euler(ToVector3(items[1]));
}

bool AlmostEquals(float target, float second, float floatDiff) { return std::abs(target - second) < floatDiff; }

bool AlmostEquals(Vector2 target, Vector2 second, float sqrMagnitudePrecision) {
    // The limit is a squared distance, which saves a root. With the default 9.9e-05, points 0.009
    // apart give 0.000081 and are equal, while points 0.01 apart give 0.0001 and are not.
    return SqrMagnitude(target - second) < sqrMagnitudePrecision;
}

bool AlmostEquals(Vector3 target, Vector3 second, float sqrMagnitudePrecision) {
    return SqrMagnitude(target - second) < sqrMagnitudePrecision;
}

bool AlmostEquals(Quaternion target, Quaternion second, float maxAngle) { return Angle(target, second) < maxAngle; }

bool AlmostEquals(const TaggedValue& one, const TaggedValue& two) {
    if (one.Is<float>() && two.Is<float>()) return AlmostEquals(one.As<float>(), two.As<float>());
    // A float beside a value of another type ends up here too, and so do dictionaries, whose
    // floats therefore get no tolerance from this function.
    if (!one.Is<TaggedList>() || !two.Is<TaggedList>()) return one == two;
    // Lists of different lengths are unequal. A vector held as a list is compared number by
    // number, not by distance.
    return std::ranges::equal(one.As<TaggedList>(), two.As<TaggedList>(),
                              [](const TaggedValue& a, const TaggedValue& b) { return AlmostEquals(a, b); });
}

} // namespace Torvane::NetworkApi::DataHelper
