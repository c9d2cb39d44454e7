#include "projectiles/projectiles/ProjectileModifiers.h"

#include "combat/effects/EffectVfxSlot.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "foundation/helpers/VectorUtility.h"
#include "projectiles/projectiles/Aimer.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "projectiles/spawnables/NetworkSpawner.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "shell/BattleManager.h"
#include "vfx/particles/ParticleSystemDurationController.h"

namespace Torvane {

REGISTER(ProjectileReflector);
REGISTER(ProjectileScaler);
REGISTER(ProjectileVfxSlot);
REGISTER(SpawnableObjectSpawnProjectileModule);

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
    if (shooter && owner && shooter->NetId() == owner->NetId()) return;
    randomOffset.y = Clamp(randomOffset.y, 0.f, 1.f);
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
    updateIntervalTimeLeft = leveledScaleInterval;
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
    if (!projectile) return;
    if (eventType == ProjectileEventType::Spawned) projectile->Spawned.Add(this, &ProjectileVfxSlot::OnProjectileEvent);
    if (eventType == ProjectileEventType::Destroyed)
        projectile->Destroyed.Add(this, &ProjectileVfxSlot::OnProjectileEvent);
    if (eventType == ProjectileEventType::Contacted) projectile->Contacted.Add(this, &ProjectileVfxSlot::OnContacted);
}

void ProjectileVfxSlot::WhenDestroyed() {
    if (!projectile) return;
    projectile->Spawned.Remove(this, &ProjectileVfxSlot::OnProjectileEvent);
    projectile->Destroyed.Remove(this, &ProjectileVfxSlot::OnProjectileEvent);
    projectile->Contacted.Remove(this, &ProjectileVfxSlot::OnContacted);
}

void ProjectileVfxSlot::OnProjectileEvent(Ref<Projectile> fired) { Trigger(fired->GetTransform()->Position()); }
void ProjectileVfxSlot::OnContacted(Vector3 point, Ref<Collider>) { Trigger(point); }

void ProjectileVfxSlot::Trigger(Vector3 position) {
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
    if (!projectile) return;
    if (projectileEvent == ProjectileEventType::Spawned)
        projectile->Spawned.Add(this, &SpawnableObjectSpawnProjectileModule::OnProjectileEvent);
    if (projectileEvent == ProjectileEventType::Destroyed)
        projectile->Destroyed.Add(this, &SpawnableObjectSpawnProjectileModule::OnProjectileEvent);
    if (projectileEvent == ProjectileEventType::Contacted)
        projectile->Contacted.Add(this, &SpawnableObjectSpawnProjectileModule::OnContacted);
}

void SpawnableObjectSpawnProjectileModule::WhenDestroyed() {
    if (!projectile) return;
    projectile->Spawned.Remove(this, &SpawnableObjectSpawnProjectileModule::OnProjectileEvent);
    projectile->Destroyed.Remove(this, &SpawnableObjectSpawnProjectileModule::OnProjectileEvent);
    projectile->Contacted.Remove(this, &SpawnableObjectSpawnProjectileModule::OnContacted);
}

void SpawnableObjectSpawnProjectileModule::OnProjectileEvent(Ref<Projectile> fired) {
    Spawn(fired->GetTransform()->Position());
}

void SpawnableObjectSpawnProjectileModule::OnContacted(Vector3 point, Ref<Collider>) { Spawn(point); }

void SpawnableObjectSpawnProjectileModule::Spawn(Vector3 position) {
    if (!projectile->HasExecutionPermission()) return;
    const Ref<BattleManager> battle = BattleManager::instance;
    if (battle && battle->networkSpawner)
        battle->networkSpawner->SpawnObject(spawnableObjectPrefab, projectile->impactSource, position, Vector3(0),
                                            Vector3(1));
}

} // namespace Torvane
