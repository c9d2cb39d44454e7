/*
 * Translates a world shape into a Bullet shape and a separate pose. Triangles, boxes, capsules and
 * spheres are told apart in that order, and thin ones are thickened to a least size.
 */
#include "engine/physics/dynamics/NativeShape.h"

#include "engine/physics/geometry/BulletMaths.h"

#include <algorithm>

namespace Torvane {

namespace {

constexpr float LeastThickness = 0.01f;

std::shared_ptr<btCollisionShape> NativeTriangles(const std::shared_ptr<TriangleSurface>& surface, Vector3 scale) {
    if (scale == Vector3(1)) return {surface, &surface->Native()};
    auto* mesh = static_cast<btBvhTriangleMeshShape*>(&surface->Native());
    // The deleter's capture keeps the triangles alive.
    return {new btScaledBvhTriangleMeshShape(mesh, ToBullet(scale)), [surface](auto* scaled) { delete scaled; }};
}

// A box that is flat has lost one of its axes.
Quaternion RotationOfBox(const Convex& box) {
    // A missing axis is rebuilt from the other two: if x has no length it becomes the cross
    // product of y and z.
    Vector3 axes[3] = {Normalized(box.arms[0]), Normalized(box.arms[1]), Normalized(box.arms[2])};
    for (int i = 0; i < 3; ++i) {
        if (axes[i] == Vector3()) axes[i] = Cross(axes[(i + 1) % 3], axes[(i + 2) % 3]);
    }
    return LookRotation(axes[2], axes[1]);
}

} // namespace

NativeShape::NativeShape(const WorldShape& source) {
    const Convex& convex = source.GetConvex();
    const float radius = std::max(convex.radius, LeastThickness);
    Quaternion rotation;
    if (source.Triangles()) {
        shape = NativeTriangles(source.Triangles(), source.SurfaceScale());
        rotation = source.SurfaceRotation();
    } else if (convex.core == Convex::Core::Box) {
        const Vector3 half(Magnitude(convex.arms[0]), Magnitude(convex.arms[1]), Magnitude(convex.arms[2]));
        shape.reset(new btBoxShape(ToBullet(glm::max(half, LeastThickness))));
        rotation = RotationOfBox(convex);
    } else if (Magnitude(convex.arms[0]) > LeastThickness) {
        // Bullet's height runs between the centres of the caps, and the arm is half of that: an
        // arm of 0.5 and a radius of 0.5 give height 1, or 2 from end to end. The capsule stands
        // along y until it is rotated.
        shape.reset(new btCapsuleShape(radius, 2 * Magnitude(convex.arms[0])));
        rotation = RotationBetween(Directions::Up, convex.arms[0]);
    } else {
        shape.reset(new btSphereShape(radius));
    }
    pose = ToBullet(convex.origin, rotation);
}

} // namespace Torvane
