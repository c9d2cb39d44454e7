/*
 * Casts a ray from above the actor's feet, slanted towards its step, and remembers the name and
 * point of the surface it meets. A hit on the terrain material also raises TerrainSwap.
 */
#include "visuals/actors/GroundMaterialChecker.h"

#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/Terrain.h"

namespace Torvane {

REGISTER(GroundMaterialChecker);

void GroundMaterialChecker::Describe(Fields& f) {
    f("upOffset", upOffset);
    f("layerMask", layerMask);
}

std::string GroundMaterialChecker::CurrentMaterial(Vector2 direction, float rayCastLength) {
    // A direction of (0, 1) gives a slope of 45 degrees forwards; (0, 0) looks straight down.
    const Ray ray(GetTransform()->Position() + upOffset,
                  Normalized(Directions::Down + Vector3(direction.x, 0, direction.y)));
    const std::optional<PhysicsHit> hit = Physics::CastRay(ray, rayCastLength, {layerMask, TriggerMode::Ignore});
    if (!hit || !hit->collider) return currentMaterialName;
    currentMaterialName = hit->collider->MaterialName();
    raycastPosition = hit->point;
    if (currentMaterialName == TargetMaterialName) TerrainSwap(hit->collider->FindComponent<Terrain>());
    return currentMaterialName;
}

} // namespace Torvane
