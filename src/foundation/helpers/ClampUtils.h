/*
 * Brings angles into range by the remainder of a full turn, and clamps them after that.
 */
#pragma once

#include "engine/maths/Vector.h"

// Angles in degrees. Limits are (minimum, maximum).
namespace Torvane::ClampUtils {

// Keeps the sign.
inline float WrapAngle(float angle) { return std::fmod(angle, 360.f); }

inline float WrapAngleTo180(float angle) {
    // The remainder lies strictly between -360 and 360, so one turn more or less is enough: 190
    // gives -170. Both 180 and -180 stay as they are.
    angle = WrapAngle(angle);
    return angle > 180 ? angle - 360 : angle < -180 ? angle + 360 : angle;
}
inline Vector2 WrapAngleTo180(Vector2 angles) { return {WrapAngleTo180(angles.x), WrapAngleTo180(angles.y)}; }

inline float UnWrapAngleFrom180(float angle) { return Wrap(angle, 360); }

inline float ClampAngle(float angle, Vector2 limits) { return Clamp(WrapAngle(angle), limits.x, limits.y); }
inline Vector2 ClampAngle(Vector2 eulerAngles, Vector2 xLimits, Vector2 yLimits) {
    return {ClampAngle(eulerAngles.x, xLimits), ClampAngle(eulerAngles.y, yLimits)};
}

} // namespace Torvane::ClampUtils
