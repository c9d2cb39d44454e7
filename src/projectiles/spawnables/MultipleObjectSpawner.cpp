/*
 * Places a pooled object at each point an aimer gives, all at once or one after another, and
 * applies effects to the targets that each object's detector finds. Init starts the spawning,
 * Points prepares one slot per point, and Place fills a slot, sets the object up and passes its
 * targets to ApplyEffects. The record of targets already hit is shared by all the placed objects.
 */
#include "projectiles/spawnables/MultipleObjectSpawner.h"

#include "combat/effects/EffectReceiver.h"
#include "engine/core/Log.h"
#include "shell/pools/ObjectsPoolManager.h"
#include "spells/aiming/EnvironmentAimers.h"
#include "spells/targets/TargetDetectorModule.h"

namespace Torvane {

REGISTER(SpawnableMultipleObjectSpawner);

void SpawnableMultipleObjectSpawner::Describe(Fields& f) {
    SpawnableObject::Describe(f);
    f("localObjectPrefab", localObjectPrefab);
    f("environmentAimer", environmentAimer);
    f("effectPrefabs", effectPrefabs);
    f("spawnOffset", spawnOffset);
    f("radius", radius);
    f("spawnDelay", spawnDelay);
    f("objectsScale", objectsScale);
    f("canHitMultipleTimes", canHitMultipleTimes);
}

void SpawnableMultipleObjectSpawner::OnValidate() {
    SpawnableObject::OnValidate();
    if (!environmentAimer) environmentAimer = FindComponent<SpawnableObjectEnvironmentAimer>();
}

void SpawnableMultipleObjectSpawner::Init(ImpactSourceRef source) {
    SpawnableObject::Init(std::move(source));
    SpawnSpawnableObject();
}

void SpawnableMultipleObjectSpawner::SpawnSpawnableObject() {
    if (spawnDelay.GetLeveledValue(Level()) <= 0)
        InstantSpawn();
    else
        StartRoutine(DelayedSpawn());
}

// Has to run before Place, which writes into localSpawnedObjects by index: the list is reset here
// to one empty slot per point. Without an aimer the result is empty and nothing is placed.
std::vector<Vector3> SpawnableMultipleObjectSpawner::Points() {
    if (!environmentAimer) {
        Log::Error("[SpawnableMultipleObjectSpawner] {0} has no aimer to give it points", Name());
        return {};
    }
    std::vector<Vector3> points = environmentAimer->GetPoints();
    localSpawnedObjects.assign(points.size(), nullptr);
    return points;
}

void SpawnableMultipleObjectSpawner::InstantSpawn() {
    const std::vector<Vector3> points = Points();
    for (size_t i = 0; i < points.size(); ++i) Place(i, points[i]);
}

Routine SpawnableMultipleObjectSpawner::DelayedSpawn() {
    const float delay = spawnDelay.GetLeveledValue(Level());
    // The points are taken once, before the first wait, so later changes to the aimer don't move
    // the objects still to come.
    const std::vector<Vector3> points = Points();
    for (size_t i = 0; i < points.size(); ++i) {
        Place(i, points[i]);
        // The wait follows each object, so the first appears at once. It counts whole frames: 0.25
        // seconds at 0.1 a frame goes 0.15, 0.05, -0.05 and takes three frames, and the overshoot
        // isn't carried over to the next wait.
        for (float left = delay; left > 0; left -= Time::Delta()) co_await NextFrame();
    }
}

void SpawnableMultipleObjectSpawner::Place(size_t index, Vector3 point) {
    const Ref<ObjectsPoolManager> pool = GetObjectsPoolManager();
    if (!pool || !localObjectPrefab) return;
    const Ref<LocalSpawnedObject> placed =
        pool->InstantiateObject(localObjectPrefab, point + spawnOffset, GetTransform()->Rotation(), nullptr);
    if (!placed) return;
    localSpawnedObjects[index] = placed;
    // The index is passed where a level is expected, so the scale depends on the object's place in
    // the list and not on the spawner's level.
    placed->GetTransform()->SetLocalScale(Vector3(objectsScale.GetLeveledValue(int(index))));
    placed->Init(impactSource);
    if (placed->targetDetector) ApplyEffects(placed->targetDetector->GetTargets());
}

void SpawnableMultipleObjectSpawner::ApplyEffects(const std::vector<Ref<EffectReceiver>>& targets) {
    if (!HasExecutionPermission()) return;
    for (const Ref<EffectReceiver>& target : targets) {
        if (!target) continue;
        // The insertion fails for a target already in the set, so one found by two objects is hit
        // once. With canHitMultipleTimes the set is left alone and each object that finds the
        // target hits it.
        if (!canHitMultipleTimes && !impactedTargets.insert(target).second) continue;
        target->ReceiveEffects(effectPrefabs, impactSource);
    }
}

std::vector<StatDescription> SpawnableMultipleObjectSpawner::GetStatsDescriptions() const {
    std::vector<StatDescription> descriptions;
    for (const Ref<EffectBase>& effect : effectPrefabs)
        if (effect) std::ranges::copy(effect->GetStatsDescriptions(), std::back_inserter(descriptions));
    return descriptions;
}

} // namespace Torvane
