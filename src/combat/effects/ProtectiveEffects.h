#pragma once

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectHolds.h"
#include "foundation/tuning/Leveling.h"
#include "spells/blockers/SpellBlocker.h"
#include "vfx/effects/VfxManager.h"

namespace Torvane {

class Health;
class InteractionHandler;
class MovementController;
class SpellController;
struct MoveForceBlocker;

// The base of the effects that change what the target's health takes: the modifier is added on activation and taken
// off again only by an instance that added it.
class ImpactModifierEffect : public EffectBase {
public:
    Ref<Health> health;

    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;
    virtual void ModifyImpact(Ref<Health> target, Impact& impact) = 0;
    // Its own immunity token, which kinds that grant immunity hold while they run.
    void GrantImmunity();

private:
    ImmunityHold immunityModifier;
    bool modifying = false;
};

// Scales every impact, and breaks once the damage that it let through has used up its durability.
class ProtectionShieldEffect : public ImpactModifierEffect {
public:
    RemoteSettableFloat deceleration{"factor", 0.5f};
    RemoteSettableFloat durability{"durability", 50};
    float currentDurability = 0;

    void Describe(Fields& f) override;

protected:
    void Activate() override;
    void Deactivate() override;
    void ModifyImpact(Ref<Health> target, Impact& impact) override;

private:
    void OnImpactReceived(Ref<Health> target, const Impact& impact, float applied);
};

// A protection shield that may also hold its bearer still and keep it from casting. A second one changes nothing.
class KeshShield : public ProtectionShieldEffect {
public:
    RemoteSettableBool freezeMovement{"freeze_movement", true};
    RemoteSettableBool blockSpellCast{"block_spell_cast", false};
    SpellBlockerId spellBlocker = SpellBlockerId::Default;
    Shared<MoveForceBlocker> moveForceBlocker;
    Ref<SpellController> spellController;
    Ref<MovementController> movementController;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;
    void OnMerge(EffectBase&) override {}

private:
    CastBlockHold castHold;
    MoveBlockHold moveHold;
};

// Takes no damage and no negative effect; heals pass.
class Invulnerability : public ImpactModifierEffect {
protected:
    void Activate() override;
    void ModifyImpact(Ref<Health> target, Impact& impact) override;
};

// Scales every impact, heals too.
class InvulnerabilityFreezePlease : public ImpactModifierEffect {
public:
    RemoteSettableFloat factor{"factor", 0.5f};

    void Describe(Fields& f) override;

protected:
    void ModifyImpact(Ref<Health> target, Impact& impact) override;
};

// Absorbs damage up to its durability and answers each absorbed attacker with its effects.
class DurableInvulnerabilityEffect : public ImpactModifierEffect {
public:
    LevelingFloat durability;
    std::vector<Ref<EffectBase>> effectPrefabs;
    float currentDurability = 0;

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void Activate() override;
    void OnMerge(EffectBase& existing) override;
    void ModifyImpact(Ref<Health> target, Impact& impact) override;
};

// Makes the target take more damage.
class IncreaseReceivedImpactEffect : public ImpactModifierEffect {
public:
    RemoteSettableFloat receivedImpactCoefficient{"received_impact_coefficient", 2};

    void Describe(Fields& f) override;

protected:
    void ModifyImpact(Ref<Health> target, Impact& impact) override;
};

// Sends what players cause back to them; the environment and finishing moves pass.
class ReflectionShieldEffect : public ImpactModifierEffect {
protected:
    void ModifyImpact(Ref<Health> target, Impact& impact) override;
};

// Blocks damage, and heals as well if told to.
class ImpactBlockEffect : public ImpactModifierEffect {
public:
    RemoteSettableBool blockHealImpact{"block_heal_impact", false};

    void Describe(Fields& f) override;

protected:
    void ModifyImpact(Ref<Health> target, Impact& impact) override;
};

// Blocks damage and negative effects, and keeps its bearer from casting and interacting meanwhile.
class FireStormShieldEffect : public ImpactBlockEffect {
public:
    SpellBlockerId spellBlockerId = SpellBlockerId::Default;
    Ref<SpellController> spellController;
    Ref<InteractionHandler> interactionHandler;
    Shared<MoveForceBlocker> interactionBlocker;

    FireStormShieldEffect();
    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;

private:
    InteractionBlockHold interactionHold;
    CastBlockHold castHold;
};

// Removes each newly added effect, with all those of its kind, unless it comes from a spell that pierces it.
class FireShieldEffect : public EffectBase {
public:
    std::vector<ImpactDataId> penetratingSpells;

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void Activate() override;
    void Deactivate() override;

private:
    void OnEffectAdded(Ref<EffectBase> added);
};

// Refuses negative effects while it lasts.
class ImmunityEffects : public EffectBase {
public:
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void Activate() override;
    void Deactivate() override;

private:
    ImmunityHold immunityModifier;
};

// Raises the base bar's maximum while it lasts.
class PassiveHpBoost : public EffectBase {
public:
    LevelingFloat hpBoost;
    Ref<Health> health;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void Activate() override;
    void Deactivate() override;

private:
    float raisedBy = 0;
};

// Absorbs damage up to an amount that comes back step by step once the actor has been left alone for a while.
class PassiveShieldEffect : public ImpactModifierEffect {
public:
    Event<> DamageBlocked;
    LevelingFloat protectionAmount, delayRecovery, stepTime, recoveryAmountPerStep;
    float leveledProtectionAmount = 0, leveledDelayRecovery = 0, leveledStepTime = 0, leveledRecoveryAmountPerStep = 0;
    float currentProtectionAmount = 0, currentDelayRecovery = 0, currentStepTime = 0;

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void ModifyImpact(Ref<Health> target, Impact& impact) override;

private:
    void Update() override;
};

// Shows the passive shield's visual each time it swallows a hit whole.
class PassiveShieldVfxSlot : public Component {
public:
    VfxSlot vfxSlot;
    Ref<PassiveShieldEffect> passiveShieldEffect;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnDamageBlocked();
};

} // namespace Torvane
