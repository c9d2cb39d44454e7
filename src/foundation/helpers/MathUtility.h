#pragma once

#include "engine/maths/Vector.h"

#include <cstdint>

namespace Torvane::MathUtility {

// The rim counts as inside.
inline bool IsPointInsideCircle(Vector2 point, Vector2 circleCenter, float circleRadius) {
    return Distance(point, circleCenter) <= circleRadius;
}

constexpr std::int64_t Clamp(std::int64_t value, std::int64_t min, std::int64_t max) {
    return value < min ? min : value > max ? max : value;
}
constexpr bool IsOdd(int value) { return value % 2 != 0; }

// A component that is not a number falls back to the previous one.
float NaNSafeFloat(float value, float previous = 0);
Vector2 NaNSafeVector2(Vector2 value, Vector2 previous = {});
Vector3 NaNSafeVector3(Vector3 value, Vector3 previous = {});
Quaternion NaNSafeQuaternion(Quaternion value, Quaternion previous = {});

float SnapToZero(float value, float epsilon);
Vector3 SnapToZero(Vector3 value, float epsilon);
// Rounds to a multiple of 1 / factor.
float ReduceDecimals(float value, float factor);
bool IsUniform(Vector3 scale, float epsilon = 0);
// A wave over game time.
float Sinus(float rate, float amp, float offset = 0);

// Reseed the shared generator, and return the seed used.
std::int64_t SetSeed(int seed);
std::int64_t SetSeed(Vector3 seed);

} // namespace Torvane::MathUtility
