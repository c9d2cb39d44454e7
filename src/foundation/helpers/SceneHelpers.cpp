/*
 * Finds the middle of a terrain and the end spheres of a capsule.
 */
#include "foundation/helpers/SceneHelpers.h"

#include "engine/physics/colliders/ConvexColliders.h"
#include "engine/physics/colliders/Terrain.h"
#include "foundation/helpers/VectorUtility.h"

namespace Torvane {

Vector3 GetCenter(const Terrain& terrain) {
    return terrain.Position() + VectorUtility::ToVector3xz(terrain.Size()) / 2.f;
}

Vector3 ColliderUtils::ColliderOffset(const CapsuleCollider& collider) {
    if (!IsDefined(collider.Axis())) throw std::out_of_range("Direction out of bounds!");
    Vector3 offset;
    // The axis serves as the index of the component. Height 4 and radius 0.5 give 1.5; a height
    // below twice the radius gives zero, as for a sphere.
    offset[int(collider.Axis())] = std::max(0.f, collider.Height() / 2 - collider.Radius());
    return offset;
}

} // namespace Torvane
