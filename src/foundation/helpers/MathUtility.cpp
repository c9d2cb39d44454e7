/*
 * Guards numbers against NaN, snaps and rounds them, and reseeds the shared random generator. The
 * vector forms work on each component by itself.
 */
#include "foundation/helpers/MathUtility.h"

#include "engine/maths/Random.h"
#include "engine/scene/Time.h"

namespace Torvane::MathUtility {

float NaNSafeFloat(float value, float previous) { return std::isnan(value) ? previous : value; }
// With a mask of booleans, mix picks instead of blending: true takes the component of `previous`.
Vector2 NaNSafeVector2(Vector2 value, Vector2 previous) { return glm::mix(value, previous, glm::isnan(value)); }
Vector3 NaNSafeVector3(Vector3 value, Vector3 previous) { return glm::mix(value, previous, glm::isnan(value)); }

Quaternion NaNSafeQuaternion(Quaternion value, Quaternion previous) {
    for (int i = 0; i < 4; ++i) value[i] = NaNSafeFloat(value[i], previous[i]);
    return value;
}

float SnapToZero(float value, float epsilon) { return std::abs(value) < epsilon ? 0 : value; }

Vector3 SnapToZero(Vector3 value, float epsilon) {
    return {SnapToZero(value.x, epsilon), SnapToZero(value.y, epsilon), SnapToZero(value.z, epsilon)};
}

// With factor 100, 1.234 becomes 123.4, then 123, then 1.23.
float ReduceDecimals(float value, float factor) { return Round(value * factor) / factor; }

bool IsUniform(Vector3 scale, float epsilon) {
    return std::max({scale.x, scale.y, scale.z}) - std::min({scale.x, scale.y, scale.z}) <= epsilon;
}

float Sinus(float rate, float amp, float offset) { return std::cos((Time::Now() + offset) * rate) * amp; }

std::int64_t SetSeed(int seed) {
    // Widened first, because the lowest int has no positive counterpart in 32 bits. Seeds 5 and -5
    // give the same sequence.
    const std::int64_t used = std::abs(std::int64_t(seed));
    Random::Seed(used);
    return used;
}

// The seed (1, 2, 3) gives 999 + 1 + 44 = 1044.
std::int64_t SetSeed(Vector3 seed) { return SetSeed(TruncateToInt(std::abs(seed.z * 333 + seed.x + seed.y * 22))); }

} // namespace Torvane::MathUtility
