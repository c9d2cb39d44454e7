#pragma once

#include "engine/maths/Random.h"
#include "engine/maths/Vector.h"

namespace Torvane::VectorUtility {

// To and from the ground plane.
inline Vector2 ToVector2xz(Vector3 v) { return {v.x, v.z}; }
inline Vector3 ToVector3xz(Vector3 v) { return {v.x, 0, v.z}; }
inline Vector3 ToVector3xz(Vector2 v) { return {v.x, 0, v.y}; }

inline Vector3 AbsVector(Vector3 v) { return glm::abs(v); }

inline bool AreEqual(Vector3 expected, Vector3 actual, float error) {
    return glm::all(glm::lessThanEqual(AbsVector(expected - actual), Vector3(error)));
}
inline bool AreEqual(Vector2 expected, Vector2 actual, float error) {
    return AreEqual(Vector3(expected, 0), Vector3(actual, 0), error);
}

// The longer of the two.
inline Vector3 IsBigger(Vector3 a, Vector3 b) { return SqrMagnitude(a) > SqrMagnitude(b) ? a : b; }

// Each component is drawn up to the size of that of `v`: to either side, or from zero upwards.
inline Vector3 RandomVector(Vector3 v) {
    v = AbsVector(v);
    return {Random::Range(-v.x, v.x), Random::Range(-v.y, v.y), Random::Range(-v.z, v.z)};
}
inline Vector3 RandomFromZeroVector(Vector3 v) {
    v = AbsVector(v);
    return {Random::Range(0.f, v.x), Random::Range(0.f, v.y), Random::Range(0.f, v.z)};
}

} // namespace Torvane::VectorUtility
