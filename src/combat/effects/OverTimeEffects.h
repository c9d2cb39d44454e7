#pragma once

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectHolds.h"
#include "foundation/Timer.h"
#include "foundation/tuning/Leveling.h"

namespace Torvane {

class Health;
class MovementController;

// Damages or heals once a tick while it lasts. Merges stack it up to its cap.
class ContinuousImpactEffect : public EffectBase {
public:
    LevelingFloat impactPerTick;
    LevelingFloat tickInterval;
    LevelingInt maxStack;
    int stack = 1;
    float leveledTickInterval = 0;
    Impact impact{nullptr, 0};
    Ref<Health> health;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void OnMerge(EffectBase& existing) override;
    void Activate() override;

private:
    // Runs until the effect ends, which stops every routine of its own.
    Routine Ticking();
};

// The medkit's heal: its tick value and interval are its own, whatever the item puts on the source.
class MedkitHealEffect : public ContinuousImpactEffect {};

// Splits its impact into a number of ticks spread over its duration.
class PeriodicImpactEffect : public EffectBase {
public:
    Impact impact{nullptr, 0};
    RemoteSettableInt tickCount{"tick_count", 10};
    RemoteSettableFloat levelImpact{"level_impact", 0};
    RemoteSettableInt healthType{"health_type", 1};
    Ref<Health> health;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    // Ticks until the effect ends, which stops every routine of its own.
    virtual Routine UpdateImpact(float time);
};

// Sends its template impact at a fixed rate while it lasts.
class PeriodicalImpactEffect : public EffectBase {
public:
    Impact impact{nullptr, 0};
    RemoteSettableFloat levelImpact{"level_impact", 0};
    RemoteSettableFloat rateOfImpact{"rate_of_impact", 1};
    RemoteSettableFloat levelRateOfImpact{"level_rate_of_impact", 0};

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;

private:
    Routine Hitting();

    float leveledRate = 1;
};

// Slows the actor and hits it at a steady rate until its own timer runs out; a merge restarts that timer.
class PoisonEffect : public EffectBase {
public:
    RemoteSettableFloat impactValue{"impact", 3};
    RemoteSettableFloat deceleration{"deceleration", 0.15f};
    RemoteSettableFloat impactDelay{"impact_delay", 0.5f};
    Timer lifeTimer, damageTimer;
    Ref<MovementController> movementController;
    Ref<Health> health;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;
    void OnMerge(EffectBase& existing) override;
    virtual void Step();
    virtual void DealDamage();

private:
    void Update() override { Step(); }
    void StartLifeTimer(float seconds);

    SpeedModifierHold slowHold;
};

// Hits once, and harder at each merge up to its cap.
class StackDamageEffect : public EffectBase {
public:
    RemoteSettableFloat damage{"damage", -7};
    RemoteSettableFloat levelDamage{"level_damage", -1};
    RemoteSettableFloat additionalDamage{"additional_damage", -1};
    RemoteSettableFloat levelAddDamage{"level_additional_damage", -0.5f};
    RemoteSettableInt maxStack{"max_stack", 3};
    RemoteSettableInt levelMaxStack{"level_max_stack", 1};
    int stack = 0;

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

    int MaxStack() const { return maxStack + Level() * levelMaxStack; }
    bool IsMaxStack() const { return stack >= MaxStack(); }
    float Damage() const;

protected:
    void OnMerge(EffectBase& existing) override;
    void Activate() override;
    virtual void ApplyDamage();
};

// Heals the one who finished an enemy off, until damage or death stops it.
class FatalityHealEffect : public EffectBase {
public:
    Impact impact{nullptr, 0};
    float periodicity = 1;
    RemoteSettableBool stopTakingDamage{"stop_taking_damage", true};

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void Activate() override;
    void Deactivate() override;

private:
    Routine Healing();
    void OnImpactReceived(Ref<Health> target, const Impact& received, float applied);

    Ref<Health> health;
};

// Marks an actor as burning; what it does lies with those who look for it.
class ImmolationEffect : public EffectBase {
public:
    std::vector<StatDescription> GetStatsDescriptions() const override { return {}; }
};

// While it lasts, every damage the target takes heals the causer by as much.
class VampiricMark : public EffectBase {
public:
    Ref<Health> targetHealth;
    Ref<Health> ownerHealth;
    Impact healImpact{nullptr, 0};

    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;

private:
    void StealLife(Ref<Health> target, Impact& received);
};

} // namespace Torvane
