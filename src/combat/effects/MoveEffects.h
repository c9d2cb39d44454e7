#pragma once

#include "combat/effects/EffectHolds.h"
#include "combat/effects/ImpactEffect.h"
#include "foundation/tuning/Leveling.h"

namespace Torvane {

class MovementController;

// Multiplies the actor's walking speed while it lasts.
class SpeedModifierEffect : public EffectBase {
public:
    LevelingFloat speedModifyCoefficient;
    Ref<MovementController> movementController;
    float leveledSpeedModifyCoefficient = 1;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;

private:
    SpeedModifierHold modifierHold;
};

// The same, on a passive item's owner.
class PassiveSpeedModifierEffect : public SpeedModifierEffect {
public:
    std::vector<StatDescription> GetStatsDescriptions() const override;
};

// Multiplies the speed of the jumps started while it lasts.
class JumpModifierEffect : public EffectBase {
public:
    LevelingFloat jumpCoefficient;
    Ref<MovementController> movementController;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void Activate() override;
    void Deactivate() override;

private:
    SpeedModifier Modifier() const;
};

// A slow that stacks when it merges, and freezes the actor once it reaches its cap.
class MoveDeceleration : public EffectBase {
public:
    RemoteSettableFloat deceleration{"deceleration", 0.25f};
    RemoteSettableFloat levelDeceleration{"level_deceleration", 0};
    RemoteSettableInt maxStack{"max_stack", 2};
    RemoteSettableInt levelMaxStack{"level_max_stack", 0};
    bool isRemoveOnMaxStack = true;
    std::vector<Ref<EffectBase>> stackEffects;
    int stack = 0;
    Ref<MovementController> movementController;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

    float Deceleration() const { return leveledDeceleration; }
    bool IsMaxStack() const { return stack >= leveledMaxStack; }

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;
    void OnMerge(EffectBase& existing) override;
    void IceBlock();

    float leveledDeceleration = 0;
    int leveledMaxStack = 0;

private:
    SpeedModifierHold modifierHold;
};

// A slow whose strength follows the charge.
class LerpMoveDeceleration : public MoveDeceleration {
protected:
    void InitComponents() override;
};

// A swamp's slow, which also hurts on entering and on each return while it lasts.
class SwampSlowingEffect : public ImpactEffect {
public:
    RemoteSettableFloat deceleration{"deceleration", 0.5f};
    RemoteSettableFloat levelDeceleration{"level_deceleration", 0};
    Ref<MovementController> movementController;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;
    void OnMerge(EffectBase& existing) override;
    virtual void ApplyDamage();

private:
    SpeedModifierHold modifierHold;
    float leveledDeceleration = 0;
};

// Holds the actor in place: no walking, no jumping and no new pushes, and the pushes that lift it are taken away.
class RootEffect : public EffectBase {
public:
    Ref<MovementController> movementController;
    MoveForceBlockerRef moveForceBlocker = MakeShared<MoveForceBlocker>();

    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void Activate() override;
    void Deactivate() override;

private:
    MoveBlockHold blockHold;
};

// Turns an effect back on the one who caused this one.
class ReverseEffect : public EffectBase {
public:
    Ref<EffectBase> reverseEffect;

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override { return {}; }

protected:
    void Activate() override;
};

} // namespace Torvane
