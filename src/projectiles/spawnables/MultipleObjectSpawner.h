#pragma once

#include "foundation/tuning/Leveling.h"
#include "projectiles/spawnables/SpawnableObject.h"

#include <unordered_set>

namespace Torvane {

class EffectReceiver;
class SpawnableObjectEnvironmentAimer;

// Places a row of local objects at the points of its aimer, all at once or one after another, and hands its effects
// to what each of them finds: to each target once, unless it may be hit by several.
class SpawnableMultipleObjectSpawner : public SpawnableObject {
public:
    Ref<LocalSpawnedObject> localObjectPrefab;
    Ref<SpawnableObjectEnvironmentAimer> environmentAimer;
    std::vector<Ref<EffectBase>> effectPrefabs;
    // Added to every point, in world axes.
    Vector3 spawnOffset{0};
    LevelingFloat radius;
    // At 0 or less everything is placed at once.
    LevelingFloat spawnDelay;
    // Leveled by the index in the row, not by the spell's level.
    LevelingFloat objectsScale;
    RemoteSettableBool canHitMultipleTimes{"can_hit_multiple_times", false};
    std::vector<Ref<LocalSpawnedObject>> localSpawnedObjects;
    std::unordered_set<Ref<EffectReceiver>> impactedTargets;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void Init(ImpactSourceRef source) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

    virtual float Radius() const { return radius.GetLeveledValue(Level()); }
    virtual void SpawnSpawnableObject();
    void InstantSpawn();
    void ApplyEffects(const std::vector<Ref<EffectReceiver>>& targets);

private:
    Routine DelayedSpawn();
    void Place(size_t index, Vector3 point);
    std::vector<Vector3> Points();
};

} // namespace Torvane
