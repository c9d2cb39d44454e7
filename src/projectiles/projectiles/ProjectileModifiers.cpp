/*
 * Adds behaviour to projectiles from outside their class. Companion components refer to one
 * projectile: OnValidate finds it if none is set, WhenCreated subscribes to its events and
 * WhenDestroyed unsubscribes, so one subscription serves every flight of a pooled copy. The
 * reflector is instead handed projectiles and turns them through ProjectileManager. HearProjectile
 * and StopHearingProjectile let the effect and spawning components follow one chosen event.
 */
#include "projectiles/projectiles/ProjectileModifiers.h"

#include "combat/effects/EffectVfxSlot.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "foundation/helpers/VectorUtility.h"
#include "match/MatchHubs.h"
#include "projectiles/projectiles/Aimer.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "projectiles/spawnables/NetworkSpawner.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "vfx/particles/ParticleSystemDurationController.h"

namespace Torvane {

REGISTER(ProjectileReflector);
REGISTER(ProjectileScaler);
REGISTER(ProjectileVfxSlot);
REGISTER(SpawnableObjectSpawnProjectileModule);

void HearProjectile(Projectile& projectile, ProjectileEventType type, Component* listener,
                    std::function<void(Vector3)> heard) {
    // Reads the position when the event fires, not when the handler is added.
    const auto where = [heard](Ref<Projectile> fired) { heard(fired->GetTransform()->Position()); };
    switch (type) {
    case ProjectileEventType::Spawned: projectile.Spawned.Add(listener, where); break;
    case ProjectileEventType::Destroyed: projectile.Destroyed.Add(listener, where); break;
    case ProjectileEventType::Contacted:
        // `where` holds its own copy of `heard`, so this one can be moved.
        projectile.Contacted.Add(listener, [heard = std::move(heard)](Vector3 point, Ref<Collider>) { heard(point); });
        break;
    }
}

void StopHearingProjectile(Projectile& projectile, Component* listener) {
    // Clears all three events, so the caller need not say which type it was added for.
    projectile.Spawned.RemoveAll(listener);
    projectile.Contacted.RemoveAll(listener);
    projectile.Destroyed.RemoveAll(listener);
}

Shared<ImpactOwner> ProjectileManipulator::GetImpactOwner() const {
    return impactSource ? impactSource->impactOwner : nullptr;
}

Shared<ImpactData> ProjectileManipulator::GetImpactData() const {
    return impactSource ? impactSource->GetImpactData() : nullptr;
}

void ProjectileReflector::Describe(Fields& f) {
    f("randomOffset", randomOffset);
    f("particleSystemDurationController", particleSystemDurationController);
}

void ProjectileReflector::HandleProjectile(Ref<Projectile> projectile) {
    const Shared<ImpactOwner> shooter = projectile->GetImpactOwner();
    const Shared<ImpactOwner> owner = GetImpactOwner();
    // The owner's own projectiles pass unturned. If either side has no owner, the projectile is
    // still turned.
    if (shooter && owner && shooter->NetId() == owner->NetId()) return;
    randomOffset.y = Clamp(randomOffset.y, 0.f, 1.f);
    // With a zero offset, a projectile flying along (0, 0, 1) goes back along (0, 0, -1). The
    // random part is drawn once here and ChangeDirection sends the finished direction, so the
    // other peers get the same one.
    const Vector3 direction = -projectile->Direction() + VectorUtility::RandomVector(randomOffset);
    if (const Ref<ProjectileManager> manager = Projectile::GetProjectileManager())
        manager->ChangeDirection(projectile->instanceId, direction, impactSource);
}

void ProjectileReflector::SetDuration(float duration) {
    if (particleSystemDurationController) particleSystemDurationController->SetDuration(duration);
}

void ProjectileScaler::Describe(Fields& f) {
    f("scaleUpdateInterval", scaleUpdateInterval);
    f("scaleUpdateStep", scaleUpdateStep);
    f("projectile", projectile);
}

void ProjectileScaler::OnValidate() {
    if (!projectile) projectile = FindComponent<Projectile>();
}

void ProjectileScaler::WhenCreated() {
    if (projectile) projectile->Spawned.Add(this, &ProjectileScaler::OnSpawned);
}

void ProjectileScaler::WhenDestroyed() {
    if (projectile) projectile->Spawned.Remove(this, &ProjectileScaler::OnSpawned);
}

// Every flight starts again from the first interval, with the level of that flight's source: the pool enables a copy
// before the manager gives it its source, so the level is only known once it is spawned.
void ProjectileScaler::OnSpawned(Ref<Projectile>) {
    const int level = projectile ? projectile->Level() : 0;
    leveledScaleInterval = scaleUpdateInterval.GetLeveledValue(level);
    leveledScaleStep = Vector3(1) * scaleUpdateStep.GetLeveledValue(level);
    updateIntervalTimeLeft = leveledScaleInterval;
}

void ProjectileScaler::FixedUpdate() {
    if (!projectile || !projectile->isInitialized) return;
    updateIntervalTimeLeft -= Time::Delta();
    if (updateIntervalTimeLeft > 0) return;
    // Restarts from the full interval and drops the overshoot, with at most one step per tick. An
    // interval of 0.05 with ticks of 0.02 runs 0.03, 0.01, -0.01, so the projectile grows every
    // 0.06.
    updateIntervalTimeLeft = leveledScaleInterval;
    // Adds to the current scale instead of multiplying it: from 1, a step of 0.1 gives 1.1, then
    // 1.2.
    projectile->UpdateScale(projectile->GetTransform()->LocalScale() + leveledScaleStep);
}

void ProjectileVfxSlot::Describe(Fields& f) {
    f("vfxSlot", vfxSlot);
    f("eventType", eventType);
    f("radius", radius);
    f("radiusSource", radiusSource);
    f("projectile", projectile);
}

void ProjectileVfxSlot::OnValidate() {
    if (!projectile) projectile = FindComponent<Projectile>();
}

void ProjectileVfxSlot::WhenCreated() {
    if (projectile) HearProjectile(*projectile, eventType, this, [this](Vector3 position) { Trigger(position); });
}

void ProjectileVfxSlot::WhenDestroyed() {
    // The handler captures `this`, so it has to be gone before the component is.
    if (projectile) StopHearingProjectile(*projectile, this);
}

void ProjectileVfxSlot::Trigger(Vector3 position) {
    // The list is kept between triggers; without the clear, each one would add another radius.
    vfxParameters.clear();
    if (radius) AddRadiusParameter(vfxParameters, radiusSource);
    vfxSlot.Trigger(position, Quaternion(1, 0, 0, 0), Vector3(1), vfxParameters);
}

void SpawnableObjectSpawnProjectileModule::Describe(Fields& f) {
    f("spawnableObjectPrefab", spawnableObjectPrefab);
    f("projectile", projectile);
    f("projectileEvent", projectileEvent);
}

void SpawnableObjectSpawnProjectileModule::OnValidate() {
    if (!projectile) projectile = FindComponent<Projectile>();
}

void SpawnableObjectSpawnProjectileModule::WhenCreated() {
    if (projectile) HearProjectile(*projectile, projectileEvent, this, [this](Vector3 position) { Spawn(position); });
}

void SpawnableObjectSpawnProjectileModule::WhenDestroyed() {
    if (projectile) StopHearingProjectile(*projectile, this);
}

void SpawnableObjectSpawnProjectileModule::Spawn(Vector3 position) {
    // Each peer has its own copy of the projectile with its own events, so without this test each
    // would spawn an object. The pointer needs no test, as the handler is only added when
    // projectile is set.
    if (!projectile->HasExecutionPermission()) return;
    if (const Ref<NetworkSpawner> spawner = MatchSpawner())
        spawner->SpawnObject(spawnableObjectPrefab, projectile->impactSource, position, Vector3(0), Vector3(1));
}

} // namespace Torvane
