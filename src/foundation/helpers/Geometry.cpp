/*
 * Works out points on circles, arcs and the aim that leads a moving target. The 2D arc borrows the
 * 3D one at zero depth, and the circle in degrees borrows the one in radians.
 */
#include "foundation/helpers/Geometry.h"

namespace Torvane {

Vector3 Utils::PointOnCircle(Vector3 position, float angle, float distance) {
    return position + Vector3(std::sin(angle), 0, std::cos(angle)) * distance;
}

Vector3 Utils::PointOnCircle(Vector3 position, Vector3 target, float distance) {
    return position + Normalized(target - position) * distance;
}

Vector3 Utils::GetCirclePosition(Vector3 center, float radius, float ang) {
    return PointOnCircle(center, ang * RadiansPerDegree, radius);
}

Vector3 Utils::Parabola3D(Vector3 start, Vector3 end, float height, float time) {
    // The added height is zero at both ends. For height 3 at time 0.5 it is 6 - 3 = 3.
    return Lerp(start, end, time) + Directions::Up * (height * 4 * time - height * 4 * time * time);
}

Vector2 Utils::Parabola2D(Vector2 start, Vector2 end, float height, float time) {
    return Parabola3D(Vector3(start, 0), Vector3(end, 0), height, time);
}

Vector3 Interception::CalculateAim(Vector3 shooterPosition, Vector3 shooterVelocity, float projectileSpeed,
                                   Vector3 targetPosition, Vector3 targetVelocity) {
    constexpr int Refinements = 10;
    Vector3 aim = targetPosition;
    // Each pass takes the flight time to the last aim and moves the target on by that time. A
    // target 10 away that recedes at 1 from a projectile of speed 10 gives 11, then 11.1. Without
    // a positive speed the aim stays on the target, and nothing is divided by zero.
    for (int i = 0; i < Refinements && projectileSpeed > 0; ++i)
        aim = targetPosition + (targetVelocity - shooterVelocity) * (Distance(shooterPosition, aim) / projectileSpeed);
    return aim;
}

} // namespace Torvane
