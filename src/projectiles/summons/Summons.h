#pragma once

#include "engine/physics/PhysicsListeners.h"
#include "foundation/Timer.h"
#include "foundation/tuning/Leveling.h"
#include "projectiles/summons/SummonedObject.h"

namespace Torvane {

class TargetDetectorModule;
class Transform;

// A bat that flies at its target, weaving, and strikes it with its effects at every attack delay while in reach.
class BatController : public SummonedObject {
public:
    RemoteSettableFloat speed{"speed", 0.25f};
    RemoteSettableFloat levelSpeed{"level_speed", 0.05f};
    RemoteSettableFloat attackDelay{"attack_delay", 2};
    RemoteSettableFloat levelAttackDelay{"level_attack_delay", -0.25f};
    RemoteSettableFloat attackRange{"attack_range", 3};
    RemoteSettableFloat levelAttackRange{"level_attack_range", 0.5f};
    // The three weave values share the key of the speed, so tuning "speed" sets them all.
    RemoteSettableFloat verticalDodge{"speed", 0.1f};
    RemoteSettableFloat horizontalDodge{"speed", 0};
    RemoteSettableFloat dodgeFrequency{"speed", 0.1f};
    RemoteSettableFloat flyAnimationSpeed{"fly_anim_speed", 2.5f};
    std::vector<Ref<EffectBase>> effectPrefabs;
    Timer attackTimer;

    void Describe(Fields& f) override;
    void OnNetworkObjectInitialize() override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

    float Speed() const { return speed.value + levelSpeed.value * float(Level()); }
    float AttackDelay() const { return attackDelay.value + levelAttackDelay.value * float(Level()); }
    float AttackRange() const { return attackRange.value + levelAttackRange.value * float(Level()); }

protected:
    void Update() override;
    void WhenDestroyed() override;

private:
    void Attack();
    void OnDied(Ref<Health> health, ImpactSourceRef killer);
    void LoseTarget(Ref<EffectReceiver> lost);
};

// A wolf that runs at its target and blows up beside it, or wherever it dies.
class WolfController : public SummonedObject, public MoverListener {
public:
    RemoteSettableFloat speed{"speed", 0.25f};
    RemoteSettableFloat explodeDelay{"explode_delay", 0.1f};
    RemoteSettableFloat explodeRadius{"attack_radius", 5};
    // Shown as its damage; the blast's effects deal what they deal.
    RemoteSettableFloat expolodeDamage{"explode_max_damage", -20};
    RemoteSettableFloat attackRange{"attack_range", 1};
    // The weave shares the key of the speed.
    RemoteSettableFloat horizontalDodge{"speed", 2};
    RemoteSettableFloat dodgeFrequency{"speed", 0.1f};
    RemoteSettableFloat runAnimationSpeed{"run_anim_speed", 3};
    std::vector<Ref<EffectBase>> effectPrefabs;
    RoutineHandle explodeCoroutine;

    void Describe(Fields& f) override;
    void Init(ImpactSourceRef source) override;
    void DestroySpawnableObject() override;
    std::vector<StatDescription> GetStatsDescriptions() const override;
    void ApplyImpact(Vector3 contactPoint);
    void WhenMoverTouched(const PhysicsHit& contact) override;
    void Explode();

protected:
    void Update() override;
    void WhenDestroyed() override;

private:
    Routine DelayedExplosion();
    void Unsubscribe();
    void OnSummonDeath(Ref<Health> health, ImpactSourceRef killer);
    void LoseTarget(Ref<EffectReceiver> lost);

    bool exploding = false;
};

// A spirit of flame that runs at its target and bursts on whatever its detector holds, also when its time is up.
class FireSpiritController : public SummonedObject {
public:
    RemoteSettableFloat attackRange{"attack_range", 1};
    RemoteSettableFloat explodeDelay{"explode_delay", 0.1f};
    RemoteSettableFloat horizontalDodge{"horizontal_dodge", 2};
    RemoteSettableFloat dodgeFrequency{"dodge_frequency", 0.1f};
    LevelingFloat speed;
    std::vector<Ref<EffectBase>> effectPrefabs;
    Ref<Transform> transform;
    Ref<TargetDetectorModule> targetDetectorModule;
    RoutineHandle explodeCoroutine;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void OnNetworkObjectInitialize() override;
    void DestroySpawnableObject() override;
    std::vector<StatDescription> GetStatsDescriptions() const override;
    float Speed() const { return speed.GetLeveledValue(Level()); }
    void ApplyImpact();

protected:
    void Update() override;

private:
    Routine DelayedExplosion();

    bool exploding = false, blasted = false;
};

} // namespace Torvane
