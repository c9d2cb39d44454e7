#pragma once

#include "engine/maths/Rect.h"
#include "engine/maths/Vector.h"

namespace Torvane {

inline Vector2 X0Y0(const Rect& rect) { return rect.Min(); }
inline Vector2 X0Y1(const Rect& rect) { return {rect.x, rect.y + rect.height}; }
inline Vector2 X1Y0(const Rect& rect) { return {rect.x + rect.width, rect.y}; }
inline Vector2 X1Y1(const Rect& rect) { return rect.Max(); }

namespace Utils {

// On the ground plane, with the angle in radians from +z towards +x.
Vector3 PointOnCircle(Vector3 position, float angle, float distance);
Vector3 PointOnCircle(Vector3 position, Vector3 target, float distance);
// The same with the angle in degrees.
Vector3 GetCirclePosition(Vector3 center, float radius, float ang);

// An arc that rises `height` above the straight line at time 0.5. Outside 0 to 1 it only goes on falling.
Vector3 Parabola3D(Vector3 start, Vector3 end, float height, float time);
Vector2 Parabola2D(Vector2 start, Vector2 end, float height, float time);

} // namespace Utils

namespace Interception {

// Where to aim so that a projectile meets a moving target.
Vector3 CalculateAim(Vector3 shooterPosition, Vector3 shooterVelocity, float projectileSpeed, Vector3 targetPosition,
                     Vector3 targetVelocity);

} // namespace Interception

} // namespace Torvane
