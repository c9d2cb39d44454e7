#pragma once

#include "engine/core/Shared.h"
#include "foundation/tuning/Leveling.h"
#include "spells/modules/ExecutionLogic.h"

#include <vector>

namespace Torvane {

class ActorEntity;
class EffectReceiver;
class Projectile;
class ProjectileSpawnDirectionFinder;
class SpawnableObject;
class SpellEnvironmentAimer;
class SpellTargetAimer;
class SummonedObject;

// Several shots at once, each aimed on its own.
struct ProjectileShotgunModule {
    bool enabled = false;
    int projectilesCount = 1;

    void Describe(Fields& f);
};

// Fires projectiles from the spell's cast point in the directions that its finder gives, at its aimer's target.
class ProjectileSpawn : public StagedExecutionLogic {
public:
    ProjectileShotgunModule shotgunModule;
    Ref<SpellTargetAimer> targetAimer;
    Ref<Projectile> projectilePrefab;
    Ref<ProjectileSpawnDirectionFinder> directionFinder;

    void Describe(Fields& f) override;

    // The template of the next shot.
    virtual Ref<Projectile> ProjectilePrefabToSpawn() { return projectilePrefab; }
    void SpawnProjectile(int count);

private:
    void Execute() override;
    void SpawnOne();
};

// Now and then fires its stronger template instead, drawn for each shot.
class CriticalProjectileSpawn : public ProjectileSpawn {
public:
    Ref<Projectile> critProjectilePrefab;
    LevelingFloat critChance;

    void Describe(Fields& f) override;
    Ref<Projectile> ProjectilePrefabToSpawn() override;
};

// Fires its templates in turn, shot after shot and cast after cast.
class ProjectilesArraySpawn : public ProjectileSpawn {
public:
    std::vector<Ref<Projectile>> projectilePrefabList;
    int projectilesCounter = 0;

    void Describe(Fields& f) override;
    Ref<Projectile> ProjectilePrefabToSpawn() override;
};

// Throws one projectile in an arc onto the point that its aimer picks.
class ParabolicTrajectoryProjectileSpawn : public StagedExecutionLogic {
public:
    Ref<SpellEnvironmentAimer> environmentAimer;
    Ref<Projectile> projectilePrefab;
    Ref<ProjectileSpawnDirectionFinder> directionFinder;

    void Describe(Fields& f) override;

    virtual Ref<Projectile> ProjectilePrefabToSpawn() { return projectilePrefab; }

private:
    // It marks nothing as executed: a throw can still be cancelled.
    void Execute() override;
};

// Puts a spell-created object at its aimer's point; it may take back what it made when the stage ends.
class SpawnableObjectSpawn : public ExecutionLogic {
public:
    bool executeStart = false, executeUpdate = false, executeEnd = true, executeInterrupt = false;
    bool destroySpawnedSpawnableObjectOnExecutionLogicEnd = false;
    Ref<SpawnableObject> spawnableObjectPrefab;
    // In world axes.
    Vector3 spawnOffset{0};
    Ref<SpellEnvironmentAimer> environmentAimer;
    // Insertion-ordered; what is destroyed elsewhere leaves by itself.
    std::vector<Ref<SpawnableObject>> spawnedObjects;

    void Describe(Fields& f) override;
    void OnExecutionStart() override;
    void OnExecutionUpdate() override;
    void OnExecutionEnd() override;
    void OnExecutionInterrupt() override;
    void OnExecutionCancel() override;

    virtual void SpawnSpawnableObject();

protected:
    void WhenDestroyed() override;
    void Spawn(Vector3 point, Vector3 rotation, Vector3 scale);
    void DestroySpawnedObjects();

private:
    void OnSpawnableObjectDestroy(Ref<ActorEntity> actor);
};

// One object at each of its aimer's points, at once or one after another; each later one is larger. Its end and
// interrupt spawn when their flags are clear.
class MultipleSpawnableObjectSpawn : public SpawnableObjectSpawn {
public:
    LevelingFloat spawnDelay;
    // Read at the point's index, not at the spell's level.
    LevelingFloat objectsScale;

    void Describe(Fields& f) override;
    void OnExecutionEnd() override;
    void OnExecutionInterrupt() override;
    void SpawnSpawnableObject() override;

protected:
    void WhenDestroyed() override;

private:
    void SpawnAt(Vector3 point, int index);
    Routine SpawnDelayed(float delay);
};

// Calls up a creature at its aimer's point to hunt its target aimer's receiver.
class SummonSpawn : public StagedExecutionLogic {
public:
    Ref<SummonedObject> summonPrefab;
    Ref<SpellTargetAimer> targetAimer;
    Ref<SpellEnvironmentAimer> environmentAimer;

    void Describe(Fields& f) override;

    virtual void SpawnSummon();

protected:
    void Summon(Vector3 point, const Ref<EffectReceiver>& target);

private:
    void Execute() override;
};

// A pack: one creature at each of the aimer's points, all after the same target.
class MultipleSummonSpawn : public SummonSpawn {
public:
    void SpawnSummon() override;
};

} // namespace Torvane
