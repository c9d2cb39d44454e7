#pragma once

#include "engine/maths/Rect.h"
#include "engine/maths/Vector.h"
#include "net/transport/serialization/Point.h"
#include "net/transport/serialization/TaggedValue.h"

namespace Torvane {

// The forms in which event payloads carry the engine's maths types. Reading fails with a `ProtocolError` for a list
// that is too short or holds a number that is not finite.
namespace NetworkApi::DataHelper {

TaggedValue ToArray(Vector2 vector);
TaggedValue ToArray(Vector3 vector);
// [x, y, z, w]
TaggedValue ToArray(Quaternion rotation);
// [xMin, xMax, yMin, yMax]
TaggedValue ToArray(const Rect& rect);

Vector2 ToVector2(const TaggedValue& vector);
Vector3 ToVector3(const TaggedValue& vector);
Quaternion ToQuaternion(const TaggedValue& vector);

inline NetworkLib::Point3 ToPoint3(Vector3 vector) { return {vector.x, vector.y, vector.z}; }
inline Vector3 ToVector3(NetworkLib::Point3 point) { return {point.x, point.y, point.z}; }

// The position, then the rotation's Euler angles.
TaggedValue SerializeTransformData(Vector3 targetPosition, Quaternion targetRotation);
void DeserializeTransformData(const TaggedValue& data, Vector3& position, Quaternion& rotation);

bool AlmostEquals(float target, float second, float floatDiff = 0.001f);
bool AlmostEquals(Vector2 target, Vector2 second, float sqrMagnitudePrecision = 9.9e-05f);
bool AlmostEquals(Vector3 target, Vector3 second, float sqrMagnitudePrecision = 9.9e-05f);
bool AlmostEquals(Quaternion target, Quaternion second, float maxAngle = 1);
// Floats may differ a little, at any depth of lists; all else must be equal.
bool AlmostEquals(const TaggedValue& one, const TaggedValue& two);

} // namespace NetworkApi::DataHelper

namespace NetworkApi {

// Whether a position counts in the world or in its parent's space.
struct CoordinatesSpaceTypeEnum {
    enum class Space : uint8_t { Global = 0, Local = 1 };
};

} // namespace NetworkApi

namespace DataHelper = NetworkApi::DataHelper;

} // namespace Torvane
