#pragma once

#include "engine/physics/geometry/WorldShape.h"

#include <btBulletCollisionCommon.h>
#include <memory>

namespace Torvane {

// A collider's shape in the form that the solver takes, and where it stands in the world.
struct NativeShape {
    explicit NativeShape(const WorldShape& source);

    std::shared_ptr<btCollisionShape> shape;
    btTransform pose;
};

} // namespace Torvane
