#pragma once

#include "engine/maths/Scalar.h"

#include <algorithm>
#include <fmt/core.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

// Space is left-handed: x right, y up, z forward. Angles are in degrees. Positive yaw (about y) turns towards +x and
// positive pitch (about x) looks down. `rotation * vector` rotates; in `a * b`, b applies first.
namespace Torvane {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;
using Quaternion = glm::quat; // {} is no rotation. The constructor takes w first: (w, x, y, z).
using Matrix4 = glm::mat4;    // {} is the identity.

namespace Directions {
inline constexpr Vector3 Up{0, 1, 0}, Down{0, -1, 0};
inline constexpr Vector3 Right{1, 0, 0}, Left{-1, 0, 0};
inline constexpr Vector3 Forward{0, 0, 1}, Back{0, 0, -1};
} // namespace Directions

// Vectors shorter than this have no direction.
constexpr float TinyLength = 1e-5f;

inline float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }
inline float SqrMagnitude(Vector2 v) { return Dot(v, v); }
inline float SqrMagnitude(Vector3 v) { return Dot(v, v); }
inline float Magnitude(Vector2 v) { return std::sqrt(Dot(v, v)); }
inline float Magnitude(Vector3 v) { return std::sqrt(Dot(v, v)); }
inline float Distance(Vector2 a, Vector2 b) { return Magnitude(a - b); }
inline float Distance(Vector3 a, Vector3 b) { return Magnitude(a - b); }

// Zero for a vector without direction.
inline Vector3 Normalized(Vector3 v) {
    const float length = Magnitude(v);
    return length > TinyLength ? v / length : Vector3();
}
inline Vector2 Normalized(Vector2 v) { return Normalized(Vector3(v, 0)); }

inline bool Approximately(Vector2 a, Vector2 b) { return SqrMagnitude(a - b) < TinyLength * TinyLength; }
inline bool Approximately(Vector3 a, Vector3 b) { return SqrMagnitude(a - b) < TinyLength * TinyLength; }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline Vector2 LerpUnclamped(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
inline Vector3 LerpUnclamped(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }
inline Vector2 Lerp(Vector2 from, Vector2 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }
inline Vector3 Lerp(Vector3 from, Vector3 to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

// Turns the direction evenly and blends the length.
Vector3 Slerp(Vector3 from, Vector3 to, float t);

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance);
// Turns the vector towards the target's direction and keeps its length.
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegrees);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Infinity);

Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector2 ClampMagnitude(Vector2 v, float maxLength);
Vector3 Project(Vector3 v, Vector3 onto);
inline Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) { return v - Project(v, normal); }

// From 0 to 180; 0 if either vector is zero.
float Angle(Vector3 from, Vector3 to);
float Angle(Vector2 from, Vector2 to);
// Positive in the sense of AngleAxis about the axis, or from +x towards +y in the plane.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
float SignedAngle(Vector2 from, Vector2 to);

// Applies roll (z), then pitch (x), then yaw (y).
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Each in [0, 360).
Vector3 EulerAngles(Quaternion rotation);
Quaternion AngleAxis(float degrees, Vector3 axis);
// No rotation for a zero direction.
Quaternion LookRotation(Vector3 forward, Vector3 up = Directions::Up);
// The shortest rotation that takes one direction to the other.
Quaternion RotationBetween(Vector3 from, Vector3 to);

inline Quaternion Inverse(Quaternion unit) { return glm::conjugate(unit); }
inline Quaternion Normalized(Quaternion rotation) { return glm::normalize(rotation); }
inline float Dot(Quaternion a, Quaternion b) { return glm::dot(a, b); }
float Angle(Quaternion from, Quaternion to);
// Normalised-linear. Like Slerp it clamps t and takes the short way round.
Quaternion Lerp(Quaternion from, Quaternion to, float t);
Quaternion Slerp(Quaternion from, Quaternion to, float t);
Quaternion RotateTowards(Quaternion current, Quaternion target, float maxDegrees);

// Scales, then rotates, then translates.
Matrix4 ComposeMatrix(Vector3 position, Quaternion rotation, Vector3 scale = Vector3(1));
Matrix4 Inverse(const Matrix4& matrix);
inline Vector3 MultiplyPoint(const Matrix4& affine, Vector3 point) { return affine * Vector4(point, 1); }
inline Vector3 MultiplyVector(const Matrix4& affine, Vector3 vector) { return affine * Vector4(vector, 0); }

// "(1.0, 2.0, 3.0)"; vectors and rotations print the same way in a log line.
std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(Quaternion rotation);

template <class T> struct MathsFormatter {
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }
    auto format(const T& value, fmt::format_context& context) const {
        // Copied, not formatted again: clang names fmt's compiled formatting routine otherwise than the library does.
        const std::string text = ToString(value);
        return std::copy(text.begin(), text.end(), context.out());
    }
};

} // namespace Torvane

template <> struct fmt::formatter<Torvane::Vector2> : Torvane::MathsFormatter<Torvane::Vector2> {};
template <> struct fmt::formatter<Torvane::Vector3> : Torvane::MathsFormatter<Torvane::Vector3> {};
template <> struct fmt::formatter<Torvane::Quaternion> : Torvane::MathsFormatter<Torvane::Quaternion> {};
