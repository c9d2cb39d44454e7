/*
 * Builds the world-space shapes of boxes, spheres and capsules from their fields and the object's
 * transform. Setters store a value and call Reshape, so the shape is rebuilt when the physics
 * world next refreshes it.
 */
#include "engine/physics/colliders/ConvexColliders.h"

#include <algorithm>

namespace Torvane {

REGISTER(BoxCollider);
REGISTER(SphereCollider);
REGISTER(CapsuleCollider);

void ConvexCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("center", center);
}

void ConvexCollider::SetCenter(Vector3 value) {
    center = value;
    Reshape();
}

void BoxCollider::Describe(Fields& f) {
    ConvexCollider::Describe(f);
    f("size", size);
}

WorldShape BoxCollider::BuildShape() const {
    // Half the scaled size: a size of 1 at scale 4 gives 2.
    return Convex::Box(WorldCenter(), size * AbsoluteScale() / 2.f, GetTransform()->Rotation());
}

void BoxCollider::SetSize(Vector3 value) {
    size = value;
    Reshape();
}

void SphereCollider::Describe(Fields& f) {
    ConvexCollider::Describe(f);
    f("radius", radius);
}

WorldShape SphereCollider::BuildShape() const {
    const Vector3 scale = AbsoluteScale();
    return Convex::Sphere(WorldCenter(), std::abs(radius) * std::max({scale.x, scale.y, scale.z}));
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    Reshape();
}

void CapsuleCollider::Describe(Fields& f) {
    ConvexCollider::Describe(f);
    f("radius", radius);
    f("height", height);
    f("axis", axis);
}

WorldShape CapsuleCollider::BuildShape() const {
    // The matrix column is the object's chosen axis in world space, at unit length.
    return CapsuleAlong(glm::mat3_cast(GetTransform()->Rotation())[int(axis)]);
}

Convex CapsuleCollider::CapsuleAlong(Vector3 worldAxis) const {
    const Vector3 scale = AbsoluteScale();
    const int along = int(axis);
    // The larger of the two scales across the axis counts; for Y (1) these are Z (2) and X (0).
    const float worldRadius = std::abs(radius) * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    // From the centre to a cap's centre: at scale 1, height 2 and radius 0.5 give 0.5, while
    // height 0.5 gives 0, a sphere.
    const Vector3 toCap = worldAxis * std::max(0.f, height * scale[along] / 2 - worldRadius);
    return {Convex::Core::Segment, WorldCenter(), {toCap}, worldRadius};
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    Reshape();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    Reshape();
}

} // namespace Torvane
