#pragma once

#include "engine/maths/Vector.h"

namespace Torvane {

// A half-line. The constructor normalises the direction.
struct Ray {
    Vector3 origin;
    Vector3 direction = Directions::Forward;

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(Normalized(direction)) {}

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

} // namespace Torvane
