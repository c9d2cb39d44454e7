#pragma once

#include "engine/physics/PhysicsListeners.h"
#include "foundation/tuning/Leveling.h"
#include "projectiles/spawnables/SpawnableObject.h"

namespace Torvane {

class EffectReceiver;
class Health;
class SphereTargetDetector;
class TargetDetectorModule;

// A spell-created object with a radius that grows with its level and, if so tuned, with its charge.
class RadialSpawnableObject : public SpawnableObject {
public:
    LevelingFloat radius;
    RemoteSettableBool radiusDependsOnCharge{"radius_depends_on_charge", false};

    void Describe(Fields& f) override;
    virtual float Radius() const;
};

// Hands its effects to the targets of its detector: once at its spawn, once at its end, or at every tick of its
// life. Only its owner hands them out.
class EffectApplierSpawnableObject : public RadialSpawnableObject {
public:
    std::vector<Ref<EffectBase>> effectPrefabs;
    Ref<TargetDetectorModule> targetDetectorModule;
    SpawnableObjectEventType damageEvent = SpawnableObjectEventType::Spawned;
    LevelingFloat tickDelay;
    RemoteSettableBool damageOnlyGroundedTarget{"damage_grounded", false};
    RoutineHandle damageCoroutine;
    bool transferLifetime = false;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void OnNetworkObjectInitialize() override;
    std::vector<StatDescription> GetStatsDescriptions() const override;
    virtual void ReceiveEffects(Ref<EffectReceiver> target);
    float LeveledTickDelay() const { return tickDelay.GetLeveledValue(Level()); }
    void ApplyEffects();

protected:
    void WhenDestroyed() override;

private:
    Routine ApplicationLoop();
    void OnDestroyedApply(Ref<SpawnableObject>);
    void OnDestroyedStop(Ref<SpawnableObject>);
};

// Gives the caster and its allies one set of effects and everybody else another.
class EffectTargetCategoryApplierSpawnableObject : public EffectApplierSpawnableObject {
public:
    std::vector<Ref<EffectBase>> enemyEffectPrefabs;

    void Describe(Fields& f) override;
    void ReceiveEffects(Ref<EffectReceiver> target) override;
    bool IsAlly(const EffectReceiver& target) const;
};

// Fits the axes of a visual to the diameter of its radial object when that is spawned.
class RadialSpawnableObjectScaler : public Component {
public:
    Ref<Transform> spawnableGameObject;
    bool applyToX = true, applyToY = false, applyToZ = true;
    Ref<RadialSpawnableObject> radialSpawnableObject;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnSpawned(Ref<SpawnableObject>);
};

// Fits a sphere detector to the scale of a local object, resting the sphere on the object's origin.
class LocalSpawnableObjectRadiusScaler : public Component {
public:
    Ref<Transform> targetTransform;
    Ref<SphereTargetDetector> sphereTargetDetector;

    void Describe(Fields& f) override;

protected:
    void WhenStarted() override;
};

// Gives its effects to an actor that touches it, on the peer that owns that actor.
class TrampolineSpawnableObject : public SpawnableObject, public TriggerListener {
public:
    std::vector<Ref<EffectBase>> effectBases;
    Event<> EffectApplied;

    void Describe(Fields& f) override;
    void WhenTriggerEntered(Ref<Collider> other) override;
};

// Fills up the health of whatever touches it. Only its owner hands the impact out.
class Antimatter : public SpawnableObject, public TriggerListener {
public:
    void OnNetworkObjectInitialize() override;
    void WhenTriggerEntered(Ref<Collider> other) override;

private:
    void Fill(const Ref<Health>& health) const;
};

} // namespace Torvane
