/*
 * Converts vectors, poses and quaternions to and from Bullet's types; `btQuaternion` takes w last,
 * while the engine's quaternion is built with w first.
 */
#pragma once

#include "engine/maths/Vector.h"

#include <LinearMath/btTransform.h>

namespace Torvane {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btTransform ToBullet(Vector3 position, Quaternion q) {
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

} // namespace Torvane
