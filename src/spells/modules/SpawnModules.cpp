/*
 * Turns the stages of a cast into things in the world: projectiles, spell-created objects and
 * summoned creatures. A stage call that passes its flag reaches a spawn step, which reads the cast
 * point and the aimers at that moment and hands template, point and impact source to the
 * projectile manager or the match spawner. A missing spell, manager or template ends the spawn
 * quietly. Variants hook in through virtual steps: which template comes next, or how a spawn
 * spreads over several points. Only the object-spawning modules remember what they made, so that a
 * later stage can take it back.
 */
#include "spells/modules/SpawnModules.h"

#include "actors/aim/AimControllers.h"
#include "combat/effects/EffectReceiver.h"
#include "engine/maths/Random.h"
#include "match/MatchHubs.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "projectiles/spawnables/NetworkSpawner.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "projectiles/summons/SummonedObject.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Spell.h"
#include "spells/direction/ProjectileSpawnDirectionFinder.h"

#include <algorithm>

namespace Torvane {

REGISTER(ProjectileSpawn);
REGISTER(CriticalProjectileSpawn);
REGISTER(ProjectilesArraySpawn);
REGISTER(ParabolicTrajectoryProjectileSpawn);
REGISTER(SpawnableObjectSpawn);
REGISTER(MultipleSpawnableObjectSpawn);
REGISTER(SummonSpawn);
REGISTER(MultipleSummonSpawn);

namespace {

// What a spell leaves in the world stands upright, facing the way that the caster's hand points: a hand is turned
// every which way as it casts, and its tilt would lean a wall or a totem, or sink half a pad into the ground. A hand
// that points straight up or down gives the caster's own heading.
Quaternion StandingRotation(const Ref<Transform>& snap, const Ref<Transform>& caster) {
    // The order is the preference: the caster's transform is asked only when the snap point is
    // missing or too close to vertical.
    for (const Ref<Transform>& facing : {snap, caster}) {
        if (!facing) continue;
        const Vector3 heading = ProjectOnPlane(facing->Forward(), Directions::Up);
        // For a forward of length 1, the flattened length is the cosine of its pitch, so 0.05
        // turns away directions within about 3 degrees of vertical. Normalizing so short a vector
        // would give a heading that jumps about with tiny movements.
        if (Magnitude(heading) > 0.05f) return LookRotation(Normalized(heading));
    }
    return Quaternion();
}

// Without a finder a shot flies the way that the spell object faces.
Vector3 ShotDirection(const Ref<ProjectileSpawnDirectionFinder>& finder, const ExecutionLogic& module) {
    return finder ? finder->CalculateProjectileDirection() : module.GetTransform()->Forward();
}

} // namespace

void ProjectileShotgunModule::Describe(Fields& f) {
    f("enabled", enabled);
    f("projectilesCount", projectilesCount);
}

void ProjectileSpawn::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    DescribeStages(f);
    f("shotgunModule", shotgunModule);
    f("targetAimer", targetAimer);
    f("projectilePrefab", projectilePrefab);
    f("directionFinder", directionFinder);
}

// The event comes after the whole volley. It is raised once per call, however many shots were
// asked for and even if none could be fired. A count of zero or less fires nothing.
void ProjectileSpawn::Execute() {
    SpawnProjectile(shotgunModule.enabled ? shotgunModule.projectilesCount : 1);
    InvokeLogicExecuted();
}

void ProjectileSpawn::SpawnProjectile(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

// Direction, template and target are worked out again for each shot of a volley, so a finder may
// spread the shots and a subclass may change template between them.
void ProjectileSpawn::SpawnOne() {
    const Ref<ProjectileManager> manager = Projectile::GetProjectileManager();
    // This check stands before the template is picked: picking has side effects in subclasses, and
    // a shot that cannot be fired must not use up a turn of the array spawn.
    if (!spell || !manager) return;
    const Vector3 direction = ShotDirection(directionFinder, *this);
    const Ref<Projectile> prefab = ProjectilePrefabToSpawn();
    if (!prefab) return;
    const Ref<EffectReceiver> target = targetAimer ? targetAimer->GetTarget() : nullptr;
    manager->SpawnProjectile(prefab, spell->CastPoint(), LookRotation(direction), Vector3(1), spell->GetImpactSource(),
                             direction, target.Get());
}

void CriticalProjectileSpawn::Describe(Fields& f) {
    ProjectileSpawn::Describe(f);
    f("critProjectilePrefab", critProjectilePrefab);
    f("critChance", critChance);
}

// A draw below the chance picks the critical template: with a chance of 0.25, a draw of 0.1 is
// critical and 0.6 is not. Without a spell the chance is read at level 0. An unset critical
// template does not fall back to the plain one; the caller then skips that shot.
Ref<Projectile> CriticalProjectileSpawn::ProjectilePrefabToSpawn() {
    const int level = spell ? spell->Level() : 0;
    return Random::Value() < critChance.GetLeveledValue(level) ? critProjectilePrefab : projectilePrefab;
}

void ProjectilesArraySpawn::Describe(Fields& f) {
    ProjectileSpawn::Describe(f);
    f("projectilePrefabList", projectilePrefabList);
}

Ref<Projectile> ProjectilesArraySpawn::ProjectilePrefabToSpawn() {
    // An empty list has nothing to fire.
    if (projectilePrefabList.empty()) return nullptr;
    // The counter and the list are both public and may have changed since the last shot, so an
    // index out of range starts again from the first template.
    if (projectilesCounter < 0 || projectilesCounter >= int(projectilePrefabList.size())) projectilesCounter = 0;
    const Ref<Projectile> prefab = projectilePrefabList[projectilesCounter];
    // With three templates and a volley of five, the shots use 0, 1, 2, 0, 1, and the next cast
    // begins at 2.
    projectilesCounter = (projectilesCounter + 1) % int(projectilePrefabList.size());
    return prefab;
}

void ParabolicTrajectoryProjectileSpawn::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    f("environmentAimer", environmentAimer);
    DescribeStages(f);
    f("projectilePrefab", projectilePrefab);
    f("directionFinder", directionFinder);
}

// Unlike the straight shot, this passes the manager a landing point as well. Without an aimer that
// point is the cast point itself, so the throw ends where it begins.
void ParabolicTrajectoryProjectileSpawn::Execute() {
    if (!spell) return;
    const Ref<ProjectileManager> manager = Projectile::GetProjectileManager();
    const Ref<Projectile> prefab = ProjectilePrefabToSpawn();
    if (!manager || !prefab) return;
    const Vector3 endPoint = environmentAimer ? environmentAimer->GetPoint() : spell->CastPoint();
    const Vector3 direction = ShotDirection(directionFinder, *this);
    // The aim assist's focus, where the caster has one.
    Ref<ITargetable> target;
    Ref<PlayerAimController> aim;
    // The target stays null when the spell has no caster actor, the actor has no aim controller or
    // the controller has no aim helper. The throw is made all the same.
    if (const Ref<ActorEntity> caster = spell->ImpactOwnerActor(); caster && caster->TryGetActorComponent(aim))
        if (aim->consoleAimHelper) target = aim->consoleAimHelper->Target();
    manager->SpawnProjectile(prefab, spell->CastPoint(), LookRotation(direction), Vector3(1), spell->GetImpactSource(),
                             direction, endPoint, target.Get());
}

// The stage flags are listed by hand because this module does not derive from
// StagedExecutionLogic: it has a fourth flag, for the interrupt.
void SpawnableObjectSpawn::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    f("executeStart", executeStart);
    f("executeUpdate", executeUpdate);
    f("executeEnd", executeEnd);
    f("executeInterrupt", executeInterrupt);
    f("destroySpawnedSpawnableObjectOnExecutionLogicEnd", destroySpawnedSpawnableObjectOnExecutionLogicEnd);
    f("spawnableObjectPrefab", spawnableObjectPrefab);
    f("spawnOffset", spawnOffset);
    f("environmentAimer", environmentAimer);
}

void SpawnableObjectSpawn::OnExecutionStart() {
    if (!executeStart) return;
    SpawnSpawnableObject();
    InvokeLogicExecuted();
}

void SpawnableObjectSpawn::OnExecutionUpdate() {
    if (!executeUpdate) return;
    SpawnSpawnableObject();
    InvokeLogicExecuted();
}

void SpawnableObjectSpawn::OnExecutionEnd() {
    if (executeEnd) {
        SpawnSpawnableObject();
        InvokeLogicExecuted();
    }
    // Runs after the spawn above, so with both flags set the object made at this very stage is
    // taken back together with the earlier ones.
    if (destroySpawnedSpawnableObjectOnExecutionLogicEnd) DestroySpawnedObjects();
}

void SpawnableObjectSpawn::OnExecutionInterrupt() {
    if (executeInterrupt) {
        SpawnSpawnableObject();
        InvokeLogicExecuted();
    }
    if (destroySpawnedSpawnableObjectOnExecutionLogicEnd) DestroySpawnedObjects();
}

// A cancel never spawns and raises no event; it only takes back what earlier stages made.
void SpawnableObjectSpawn::OnExecutionCancel() {
    if (destroySpawnedSpawnableObjectOnExecutionLogicEnd) DestroySpawnedObjects();
}

// The single spawn falls back to the cast point without an aimer. The stage methods call this
// through the virtual table, so a subclass can replace the placing and keep the flags.
void SpawnableObjectSpawn::SpawnSpawnableObject() {
    if (!spell) return;
    const Vector3 point = (environmentAimer ? environmentAimer->GetPoint() : spell->CastPoint()) + spawnOffset;
    Spawn(point, EulerAngles(StandingRotation(spell->SnapPointTransform(), GetTransform())), Vector3(1));
}

// The shared last step for one object or many. What it makes is listed, and the actor's destroyed
// event takes it off the list again, whoever destroys it.
void SpawnableObjectSpawn::Spawn(Vector3 point, Vector3 rotation, Vector3 scale) {
    const Ref<NetworkSpawner> spawner = MatchSpawner();
    if (!spawner || !spawnableObjectPrefab || !spell) return;
    const Ref<SpawnableObject> spawned =
        spawner->SpawnObject(spawnableObjectPrefab, spell->GetImpactSource(), point, rotation, scale);
    if (!spawned) return;
    spawnedObjects.push_back(spawned);
    if (const Ref<ActorEntity> actor = spawned->Actor())
        actor->Destroyed.Add(this, &SpawnableObjectSpawn::OnSpawnableObjectDestroy);
}

void SpawnableObjectSpawn::DestroySpawnedObjects() {
    // Works on a copy, because destroying an object can raise the event whose handler erases from
    // spawnedObjects, which would invalidate a loop over the list itself. The list is not cleared
    // here; that handler empties it.
    const std::vector<Ref<SpawnableObject>> spawned = spawnedObjects;
    for (const Ref<SpawnableObject>& object : spawned)
        if (object) object->DestroySpawnableObject();
}

void SpawnableObjectSpawn::OnSpawnableObjectDestroy(Ref<ActorEntity> actor) {
    if (actor) actor->Destroyed.RemoveAll(this);
    // Also sweeps out references that have become empty, not just the object whose actor is going.
    std::erase_if(spawnedObjects,
                  [&](const Ref<SpawnableObject>& object) { return !object || object->Actor() == actor; });
}

// Drops the subscriptions, so that an actor that outlives this module does not call back into it.
// The objects themselves are left standing.
void SpawnableObjectSpawn::WhenDestroyed() {
    ExecutionLogic::WhenDestroyed();
    for (const Ref<SpawnableObject>& object : spawnedObjects)
        if (object)
            if (const Ref<ActorEntity> actor = object->Actor()) actor->Destroyed.RemoveAll(this);
    spawnedObjects.clear();
}

void MultipleSpawnableObjectSpawn::Describe(Fields& f) {
    SpawnableObjectSpawn::Describe(f);
    f("spawnDelay", spawnDelay);
    f("objectsScale", objectsScale);
}

// Its flags read the other way round from those of the single spawn.
void MultipleSpawnableObjectSpawn::OnExecutionEnd() {
    // Clears the earlier objects before spawning, the reverse of the single spawn's order, so what
    // this stage makes at once survives it.
    if (destroySpawnedSpawnableObjectOnExecutionLogicEnd) DestroySpawnedObjects();
    // With the inherited defaults, executeEnd true and executeInterrupt false, a normal end spawns
    // nothing and an interrupt does. The start and update flags keep their usual sense.
    if (executeEnd) return;
    SpawnSpawnableObject();
    InvokeLogicExecuted();
}

void MultipleSpawnableObjectSpawn::OnExecutionInterrupt() {
    if (destroySpawnedSpawnableObjectOnExecutionLogicEnd) DestroySpawnedObjects();
    if (executeInterrupt) return;
    SpawnSpawnableObject();
    InvokeLogicExecuted();
}

// The points come only from the aimer: without one nothing is spawned, where the single spawn
// would use the cast point. With a delay this returns at once, so the caller raises its event
// while objects are still to come.
void MultipleSpawnableObjectSpawn::SpawnSpawnableObject() {
    if (!spell) return;
    const float delay = spawnDelay.GetLeveledValue(spell->Level());
    if (delay > 0) {
        StartRoutine(SpawnDelayed(delay));
        return;
    }
    const std::vector<Vector3> points = environmentAimer ? environmentAimer->GetPoints() : std::vector<Vector3>{};
    for (int i = 0; i < int(points.size()); ++i) SpawnAt(points[i], i);
}

void MultipleSpawnableObjectSpawn::SpawnAt(Vector3 point, int index) {
    Spawn(point + spawnOffset, GetTransform()->EulerAngles(), Vector3(1) * objectsScale.GetLeveledValue(index));
}

// The points are read once, so later aiming does not move the rest of the row. Four points with a
// delay of 0.2 appear 0, 0.2, 0.4 and 0.6 seconds after the routine starts running.
Routine MultipleSpawnableObjectSpawn::SpawnDelayed(float delay) {
    const std::vector<Vector3> points = environmentAimer ? environmentAimer->GetPoints() : std::vector<Vector3>{};
    for (int i = 0; i < int(points.size()); ++i) {
        SpawnAt(points[i], i);
        co_await Seconds(delay);
    }
}

void MultipleSpawnableObjectSpawn::WhenDestroyed() {
    SpawnableObjectSpawn::WhenDestroyed();
    // A delayed row may be half done. Its routine uses this module's fields after each wait, so it
    // must not resume once the module is gone.
    StopAllRoutines();
}

void SummonSpawn::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    DescribeStages(f);
    f("summonPrefab", summonPrefab);
    f("targetAimer", targetAimer);
    f("environmentAimer", environmentAimer);
}

void SummonSpawn::Execute() {
    SpawnSummon();
    InvokeLogicExecuted();
}

// The step that the pack variant replaces; Execute and its event stay the same for both. The
// target may be null, and the creature is summoned regardless.
void SummonSpawn::SpawnSummon() {
    if (!spell) return;
    const Ref<EffectReceiver> target = targetAimer ? targetAimer->GetTarget() : nullptr;
    Summon(environmentAimer ? environmentAimer->GetPoint() : spell->CastPoint(), target);
}

void SummonSpawn::Summon(Vector3 point, const Ref<EffectReceiver>& target) {
    const Ref<NetworkSpawner> spawner = MatchSpawner();
    if (!spawner || !summonPrefab || !spell) return;
    spawner->SpawnSummon(summonPrefab, spell->GetImpactSource(), point, GetTransform()->EulerAngles(), Vector3(1),
                         target.Get());
}

void MultipleSummonSpawn::SpawnSummon() {
    if (!spell) return;
    // Read once before the loop, so that the whole pack gets the same target even if the aimer's
    // choice would change in between.
    const Ref<EffectReceiver> target = targetAimer ? targetAimer->GetTarget() : nullptr;
    if (!environmentAimer) return;
    for (const Vector3& point : environmentAimer->GetPoints()) Summon(point, target);
}

} // namespace Torvane
