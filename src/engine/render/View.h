#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Vector.h"

#include <array>

namespace Torvane {

// Where a picture is seen from and how it is projected: a camera's view or the sun's.
struct View {
    Vector3 position;
    Quaternion rotation;
    Vector2 halfSize{1, 1}; // of the picture at depth 1; at any depth when orthographic
    float nearClip = 0.3f, farClip = 1000;
    bool orthographic = false;

    Vector3 Right() const { return rotation * Directions::Right; }
    Vector3 Up() const { return rotation * Directions::Up; }
    Vector3 Forward() const { return rotation * Directions::Forward; }
    Matrix4 WorldToClip() const;
};

// The space that a view sees.
class Frustum {
public:
    explicit Frustum(const View& view);

    // May accept a box that only comes close to a corner.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> planes;
};

} // namespace Torvane
