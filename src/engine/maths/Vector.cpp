/*
 * Turns, eases and measures vectors and rotations, and builds matrices, on top of glm. Angles go
 * in and come out in degrees. Two-dimensional versions call the three-dimensional ones with z at
 * 0, and turns between vectors pass through TurningAxis and AngleAxis. Inputs without a direction
 * are caught by comparing the normalised vector with zero.
 */
#include "engine/maths/Vector.h"

#include <glm/matrix.hpp>

namespace Torvane {
namespace {

// The axis of the shortest turn between two unit vectors; any perpendicular will do when they are parallel.
Vector3 TurningAxis(Vector3 from, Vector3 to) {
    const Vector3 axis = Normalized(Cross(from, to));
    if (axis != Vector3()) return axis;
    // The helper direction must not lie close to from, or the projection would leave little of it.
    return Normalized(ProjectOnPlane(std::abs(from.y) < 0.9f ? Directions::Up : Directions::Right, from));
}

} // namespace

// Direction and length blend separately: lengths 2 and 4 give 3 halfway.
Vector3 Slerp(Vector3 from, Vector3 to, float t) {
    const Vector3 start = Normalized(from), end = Normalized(to);
    if (start == Vector3() || end == Vector3()) return Lerp(from, to, t);
    return RotateTowards(start, end, Angle(start, end) * Clamp01(t)) * Lerp(Magnitude(from), Magnitude(to), t);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const float distance = Distance(current, target);
    if (distance == 0 || distance <= maxDistance) return target;
    return current + (target - current) / distance * maxDistance;
}

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return MoveTowards(Vector3(current, 0), Vector3(target, 0), maxDistance);
}

Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegrees) {
    const Vector3 axis = TurningAxis(Normalized(current), Normalized(target));
    return AngleAxis(std::min(maxDegrees, Angle(current, target)), axis) * current;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    smoothTime = std::max(smoothTime, 1e-4f);
    const float frequency = 2 / smoothTime, decay = std::exp(-frequency * deltaTime);
    // Shortening the offset limits the speed; the spring then aims at current - offset, a nearer
    // point on the way to the target.
    const Vector3 offset = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 drift = (velocity + frequency * offset) * deltaTime;
    const Vector3 next = current - offset + (offset + drift) * decay;
    // Positive when next lies beyond the target as seen from current; the step then ends on the
    // target, at rest.
    const bool overshot = Dot(target - current, next - target) > 0;
    velocity = overshot ? Vector3() : (velocity - frequency * drift) * decay;
    return overshot ? target : next;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    return SqrMagnitude(v) > maxLength * maxLength ? v / Magnitude(v) * maxLength : v;
}

Vector2 ClampMagnitude(Vector2 v, float maxLength) { return ClampMagnitude(Vector3(v, 0), maxLength); }

Vector3 Project(Vector3 v, Vector3 onto) {
    const float square = SqrMagnitude(onto);
    // The vector projected onto need not have unit length: (3, 4, 0) onto (2, 0, 0) gives 2 * 6 /
    // 4 = 3 along x.
    return square > TinyLength * TinyLength ? onto * (Dot(v, onto) / square) : Vector3();
}

float Angle(Vector3 from, Vector3 to) {
    // Both terms carry the same product of lengths, so inputs need not be unit vectors, and atan2
    // stays accurate near 0 and 180 degrees.
    const float sine = Magnitude(Cross(from, to)), cosine = Dot(from, to);
    return sine == 0 && cosine == 0 ? 0 : std::atan2(sine, cosine) * DegreesPerRadian;
}

float Angle(Vector2 from, Vector2 to) { return Angle(Vector3(from, 0), Vector3(to, 0)); }

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) { return Angle(from, to) * Sign(Dot(axis, Cross(from, to))); }

float SignedAngle(Vector2 from, Vector2 to) {
    return SignedAngle(Vector3(from, 0), Vector3(to, 0), Directions::Forward);
}

Quaternion Euler(Vector3 degrees) {
    // The rightmost factor applies first: the turn by z, then x, then y.
    return AngleAxis(degrees.y, Directions::Up) * AngleAxis(degrees.x, Directions::Right) *
           AngleAxis(degrees.z, Directions::Forward);
}

Vector3 EulerAngles(Quaternion rotation) {
    const glm::dmat3 axes = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const glm::dvec3 right = axes[0], up = axes[1], forward = axes[2];
    // This is the cosine of the pitch. It also scales both arguments of the yaw and the roll, so
    // near zero those say nothing.
    const double level = std::hypot(forward.x, forward.z);
    glm::dvec3 radians(std::atan2(-forward.y, level), std::atan2(forward.x, forward.z), std::atan2(right.y, up.y));
    // Looking straight up or down, roll and yaw are the same turn.
    if (level < 1e-4) radians = {radians.x, std::atan2(-right.z, right.x), 0};

    // Rounding noise below zero must not read back as almost 360.
    const auto wrap = [](double angle) { return std::abs(angle) < 1e-6 ? 0 : Wrap(float(glm::degrees(angle)), 360); };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    axis = Normalized(axis);
    return axis == Vector3() ? Quaternion() : glm::angleAxis(degrees * RadiansPerDegree, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    forward = Normalized(forward);
    // The given up is only a hint, as the final one is rebuilt from forward and right. When it is
    // parallel to forward there is no right, and the shortest turn is used.
    const Vector3 right = Normalized(Cross(Normalized(up), forward));
    if (right == Vector3()) return RotationBetween(Directions::Forward, forward);
    return Normalized(glm::quat_cast(glm::mat3(right, Cross(forward, right), forward)));
}

Quaternion RotationBetween(Vector3 from, Vector3 to) {
    from = Normalized(from);
    to = Normalized(to);
    return AngleAxis(Angle(from, to), TurningAxis(from, to));
}

float Angle(Quaternion from, Quaternion to) {
    if (from == to) return 0;
    const Quaternion turn = Inverse(from) * to;
    // A quaternion and its negative are the same rotation, so abs keeps the angle within 180.
    return 2 * std::atan2(Magnitude(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)) * DegreesPerRadian;
}

Quaternion Lerp(Quaternion from, Quaternion to, float t) {
    t = Clamp01(t);
    // Sign flips the target where needed to take the shorter way. The straight blend shortens the
    // quaternion, hence the normalising.
    return Normalized(from * (1 - t) + to * (t * Sign(Dot(from, to))));
}

Quaternion Slerp(Quaternion from, Quaternion to, float t) { return Normalized(glm::slerp(from, to, Clamp01(t))); }

Quaternion RotateTowards(Quaternion current, Quaternion target, float maxDegrees) {
    const float angle = Angle(current, target);
    // At 90 degrees apart, a limit of 30 gives t = 1/3. A negative limit is clamped to 0 in Slerp
    // and stays at current.
    return angle == 0 || angle <= maxDegrees ? target : Slerp(current, target, maxDegrees / angle);
}

Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // The columns hold the scaled axes, so scale applies before rotation, and the position is
    // added last.
    return {Vector4(axes[0] * scale.x, 0), Vector4(axes[1] * scale.y, 0), Vector4(axes[2] * scale.z, 0),
            Vector4(position, 1)};
}

Matrix4 Inverse(const Matrix4& matrix) { return glm::inverse(matrix); }

std::string ToString(Vector2 v) { return fmt::format("({:.1f}, {:.1f})", v.x, v.y); }
std::string ToString(Vector3 v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }

std::string ToString(Quaternion rotation) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f}, {:.1f})", rotation.x, rotation.y, rotation.z, rotation.w);
}

} // namespace Torvane
