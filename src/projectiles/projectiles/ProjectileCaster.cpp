/*
 * Sweeps a box or a sphere ahead of a projectile and reports the first foreign collider it meets.
 * WhenCreated works out the levelled size and keeps it beside the scaled copy, so each
 * UpdateCastScale starts from the same base and scales do not pile up. Cast sweeps the scaled
 * shape into the caster's own buffer, which its next sweep reuses, and leaves the choice of hit to
 * Pick.
 */
#include "projectiles/projectiles/ProjectileCaster.h"

#include "debug/DebugGizmos.h"
#include "engine/maths/Color.h"
#include "engine/physics/colliders/Collider.h"
#include "projectiles/projectiles/Projectile.h"

#include <algorithm>

namespace Torvane {

REGISTER(BoxCaster);
REGISTER(SphereCaster);

namespace {
const Color DebugColor{1, 0, 1, 1};
}

void ProjectileCaster::Describe(Fields& f) {
    f("offset", offset);
    f("layerMask", layerMask);
    f("projectile", projectile);
}

void ProjectileCaster::OnValidate() {
    if (!projectile) projectile = FindComponent<Projectile>();
}

CastResult ProjectileCaster::Pick(std::span<PhysicsHit> hits) const {
    const Vector3 position = projectile->GetTransform()->Position();
    const auto& own = projectile->CachedColliders();
    // The buffer runs from far to near, so the last entry is the first met.
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
        if (!own.empty() && std::find(own.begin(), own.end(), hit->collider) != own.end()) continue;
        // A point of exactly zero is taken as no point. The projectile's position stands in for
        // it, so a later comparison by distance sees 0 instead of the distance to the world's
        // origin.
        return {true, hit->collider, hit->point == Vector3(0) ? position : hit->point};
    }
    return {false, nullptr, position};
}

void BoxCaster::Describe(Fields& f) {
    ProjectileCaster::Describe(f);
    f("length", length);
    f("width", width);
    f("height", height);
}

void BoxCaster::WhenCreated() {
    const int level = projectile ? projectile->Level() : 0;
    // Half sizes are stored: width 2, height 1 and length 4 become (1, 0.5, 2), with the length
    // along the local z axis.
    leveledHalfBoxSize =
        Vector3(width.GetLeveledValue(level), height.GetLeveledValue(level), length.GetLeveledValue(level)) / 2.f;
    scaledLeveledHalfBoxSize = leveledHalfBoxSize;
}

CastResult BoxCaster::Cast(float raycastLength, Vector3 direction) {
    const Ref<Transform> transform = projectile->GetTransform();
    const Vector3 origin = transform->Position() + offset;
    const Quaternion rotation = transform->Rotation();
    const auto hits = Physics::SweepInto(Convex::Box(origin, scaledLeveledHalfBoxSize, rotation), direction,
                                         raycastLength, hitBuffer, QueryFilter(layerMask, TriggerMode::Ignore));
    if (Projectile::drawGizmos) {
        // The drawn box covers the whole sweep: a half length of 1 and a sweep of 1 give a half
        // length of 1.5 centred 0.5 ahead, reaching from -1 to 2.
        const Vector3 half = scaledLeveledHalfBoxSize + Vector3(0, 0, raycastLength / 2);
        DebugGizmos::DrawBox(origin + Normalized(direction) * (raycastLength / 2), half, rotation, DebugColor);
    }
    return Pick(hits);
}

void SphereCaster::Describe(Fields& f) {
    ProjectileCaster::Describe(f);
    f("radius", radius);
}

void SphereCaster::WhenCreated() {
    leveledRadius = radius.GetLeveledValue(projectile ? projectile->Level() : 0);
    scaledLeveledRadius = leveledRadius;
}

CastResult SphereCaster::Cast(float raycastLength, Vector3 direction) {
    const Vector3 origin = projectile->GetTransform()->Position() + offset;
    const auto hits = Physics::SweepInto(Convex::Sphere(origin, scaledLeveledRadius), direction, raycastLength,
                                         hitBuffer, QueryFilter(layerMask, TriggerMode::Ignore));
    // A sphere moved along a line fills a capsule, so this shows the swept volume.
    if (Projectile::drawGizmos)
        DebugGizmos::DrawCapsule(origin, origin + Normalized(direction) * raycastLength, DebugColor,
                                 scaledLeveledRadius);
    return Pick(hits);
}

} // namespace Torvane
