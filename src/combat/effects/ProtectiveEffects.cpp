/*
 * Gives effects that stand between an actor and what hits it: some rewrite impacts on their way
 * into health, others strip or refuse effects, raise maximum health, or hold movement, casting and
 * interaction. Damage is a negative value and healing a positive one, so adding a hit to a
 * remaining durability spends it. Activate subscribes to events and takes holds, and Deactivate
 * has to undo both. The impact modifiers share one subscription made in their base, so a kind that
 * overrides Activate or Deactivate must still call the base version.
 */
#include "combat/effects/ProtectiveEffects.h"

#include "actors/interaction/InteractionHandler.h"
#include "actors/movement/MoveForce.h"
#include "actors/movement/MovementController.h"
#include "combat/effects/ImpactEffect.h"
#include "combat/health/Health.h"
#include "spells/controller/SpellController.h"

#include <algorithm>

namespace Torvane {

REGISTER(ProtectionShieldEffect);
REGISTER(KeshShield);
REGISTER(Invulnerability);
REGISTER(InvulnerabilityFreezePlease);
REGISTER(DurableInvulnerabilityEffect);
REGISTER(IncreaseReceivedImpactEffect);
REGISTER(ReflectionShieldEffect);
REGISTER(ImpactBlockEffect);
REGISTER(FireStormShieldEffect);
REGISTER(FireShieldEffect);
REGISTER(ImmunityEffects);
REGISTER(PassiveHpBoost);
REGISTER(PassiveShieldEffect);
REGISTER(PassiveShieldVfxSlot);

std::vector<const ActorComponentType*> ImpactModifierEffect::NecessaryActorComponents() const {
    return Needs<Health>();
}

std::vector<StatDescription> ImpactModifierEffect::GetStatsDescriptions() const { return {DurationStat()}; }

void ImpactModifierEffect::InitComponents() {
    EffectBase::InitComponents();
    health = TargetPart<Health>();
}

void ImpactModifierEffect::Activate() {
    if (health) {
        // The member pointer names a virtual method, so the event reaches the override of the
        // concrete kind.
        health->ModifyImpact.Add(this, &ImpactModifierEffect::ModifyImpact);
        modifying = true;
    }
    EffectBase::Activate();
}

// Makes a fresh token for each call. Deactivate below releases the hold, so kinds that call this
// need no clean-up of their own for it.
void ImpactModifierEffect::GrantImmunity() { immunityModifier.Take(effectReceiver, MakeShared<MoveForceBlocker>()); }

void ImpactModifierEffect::Deactivate() {
    // The flag keeps an instance that never subscribed, such as one merged away before activation,
    // from removing a handler it did not add.
    if (modifying && health) health->ModifyImpact.Remove(this, &ImpactModifierEffect::ModifyImpact);
    modifying = false;
    immunityModifier.Release();
}

void ProtectionShieldEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("deceleration", deceleration);
    f("durability", durability);
}

void ProtectionShieldEffect::Activate() {
    // Filled before either subscription, so the first hit already counts against a full
    // durability.
    currentDurability = durability;
    if (health) health->ImpactReceived.Add(this, &ProtectionShieldEffect::OnImpactReceived);
    ImpactModifierEffect::Activate();
}

// The factor is the share that gets through, so a lower one protects better: at 0.5 a hit of -40
// lands as -20.
void ProtectionShieldEffect::ModifyImpact(Ref<Health>, Impact& impact) {
    impact.SetCurrentValue(impact.CurrentValue() * deceleration);
}

// Counts what health really took, after scaling. With durability 50 and hits that land as -20, the
// shield stands at 30, then 10, then -10, and ends on the third.
void ProtectionShieldEffect::OnImpactReceived(Ref<Health>, const Impact&, float applied) {
    currentDurability += applied;
    if (currentDurability <= 0) DestroyEffect();
}

void ProtectionShieldEffect::Deactivate() {
    if (health) health->ImpactReceived.Remove(this, &ProtectionShieldEffect::OnImpactReceived);
    ImpactModifierEffect::Deactivate();
}

void KeshShield::Describe(Fields& f) {
    ProtectionShieldEffect::Describe(f);
    f("freezeMovement", freezeMovement);
    f("blockSpellCast", blockSpellCast);
}

// Replaces the inherited list instead of extending it, which is why Health is named again.
std::vector<const ActorComponentType*> KeshShield::NecessaryActorComponents() const {
    return Needs<Health, MovementController, SpellController>();
}

void KeshShield::InitComponents() {
    ProtectionShieldEffect::InitComponents();
    // Overwrites whatever was set on the field before, so the blocker is the default one from here
    // on.
    spellBlocker = SpellBlockerId::Default;
    moveForceBlocker = MakeShared<MoveForceBlocker>();
    spellController = TargetPart<SpellController>();
    movementController = TargetPart<MovementController>();
}

void KeshShield::Activate() {
    // Both switches are read only here; changing them while the shield runs neither takes nor
    // drops a hold. Deactivate releases both holds whatever the switches say.
    if (blockSpellCast) castHold.Take(spellController, spellBlocker);
    if (freezeMovement) moveHold.Take(movementController, {.token = moveForceBlocker, .walking = true});
    ProtectionShieldEffect::Activate();
}

void KeshShield::Deactivate() {
    ProtectionShieldEffect::Deactivate();
    castHold.Release();
    moveHold.Release();
}

void Invulnerability::Activate() {
    GrantImmunity();
    ImpactModifierEffect::Activate();
}

void Invulnerability::ModifyImpact(Ref<Health>, Impact& impact) {
    if (!impact.IsHealImpact()) impact.SetCurrentValue(0);
}

void InvulnerabilityFreezePlease::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("factor", factor);
}

// Despite the name it neither blocks nor freezes. At the default 0.5 a hit of -10 becomes -5 and a
// heal of 10 becomes 5.
void InvulnerabilityFreezePlease::ModifyImpact(Ref<Health>, Impact& impact) {
    impact.SetCurrentValue(impact.CurrentValue() * factor);
}

void DurableInvulnerabilityEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("durability", durability);
    f("effectPrefabs", effectPrefabs);
}

// Shows the tuned durability alone; the source's coefficient, applied on activation, is not part
// of the figure.
std::vector<StatDescription> DurableInvulnerabilityEffect::GetStatsDescriptions() const {
    return {DurationStat(), {"Durability", durability.baseValue, durability.valuePerLevel}};
}

void DurableInvulnerabilityEffect::Activate() {
    // The source's damage bonus enlarges the shield too, so impactSource must be set before
    // activation.
    currentDurability = durability.GetLeveledValue(Level()) * impactSource->damageIncreaseCoefficient;
    GrantImmunity();
    ImpactModifierEffect::Activate();
}

// Runs on the incoming instance and refills the one already in place, using the newcomer's level
// and source. The remainder is replaced, not added to: 10 left and a fresh value of 50 give 50,
// not 60.
void DurableInvulnerabilityEffect::OnMerge(EffectBase& existing) {
    EffectBase::OnMerge(existing);
    static_cast<DurableInvulnerabilityEffect&>(existing).currentDurability =
        durability.GetLeveledValue(Level()) * impactSource->damageIncreaseCoefficient;
}

void DurableInvulnerabilityEffect::ModifyImpact(Ref<Health>, Impact& impact) {
    // Once ended, the shield must not absorb or strike back again, even if another hit arrives
    // before its handler is removed. Heals leave the durability alone.
    if (IsEnded() || impact.CurrentValue() > 0) return;
    currentDurability += impact.CurrentValue();
    if (currentDurability > 0) {
        impact.SetCurrentValue(0);
        const Shared<ImpactOwner> attacker = impact.impactSource ? impact.impactSource->impactOwner : nullptr;
        // Hits without a source, an owner or a receiver are still absorbed; there is just nobody
        // to answer.
        if (const Ref<EffectReceiver> receiver = attacker ? attacker->GetEffectReceiver() : nullptr)
            receiver->ReceiveEffects(effectPrefabs, impactSource);
        return;
    }
    // Passes on only what the durability could not cover. From 20 left, a hit of -35 gives -15,
    // which goes through. A hit of exactly -20 is swallowed whole, yet it ends the shield and
    // skips the answer to the attacker.
    impact.SetCurrentValue(std::min(currentDurability, 0.f));
    DestroyEffect();
}

void IncreaseReceivedImpactEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("receivedImpactCoefficient", receivedImpactCoefficient);
}

void IncreaseReceivedImpactEffect::ModifyImpact(Ref<Health>, Impact& impact) {
    if (!impact.IsHealImpact()) impact.SetCurrentValue(impact.CurrentValue() * receivedImpactCoefficient);
}

void ReflectionShieldEffect::ModifyImpact(Ref<Health>, Impact& impact) {
    const ImpactSourceRef& source = impact.impactSource;
    // Hits with no source have nobody to go back to, so they land unchanged like the two exempt
    // types.
    if (!source || source->type == ImpactSourceType::Environment || source->type == ImpactSourceType::Fatality) return;
    if (const Ref<Health> attacker = OwnerHealthOf(*source))
        attacker->ReceiveImpact(Impact(impactSource, impact.CurrentValue()));
    // Must come after the reflection, which reads the same value. The hit is cancelled even when
    // no attacker's health was found.
    impact.SetCurrentValue(0);
}

void ImpactBlockEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("blockHealImpact", blockHealImpact);
}

void ImpactBlockEffect::ModifyImpact(Ref<Health>, Impact& impact) {
    if (!impact.IsHealImpact() || blockHealImpact) impact.SetCurrentValue(0);
}

FireStormShieldEffect::FireStormShieldEffect() : interactionBlocker(MakeShared<MoveForceBlocker>()) {}

void FireStormShieldEffect::Describe(Fields& f) {
    ImpactBlockEffect::Describe(f);
    f("spellBlockerId", spellBlockerId);
}

std::vector<const ActorComponentType*> FireStormShieldEffect::NecessaryActorComponents() const {
    return Needs<Health, SpellController, InteractionHandler>();
}

void FireStormShieldEffect::InitComponents() {
    ImpactBlockEffect::InitComponents();
    spellController = TargetPart<SpellController>();
    interactionHandler = TargetPart<InteractionHandler>();
}

void FireStormShieldEffect::Activate() {
    ImpactBlockEffect::Activate();
    // Uses the one token made in the constructor, so repeated activations of an instance share it.
    interactionHold.Take(interactionHandler, interactionBlocker);
    castHold.Take(spellController, spellBlockerId);
    GrantImmunity();
}

void FireStormShieldEffect::Deactivate() {
    interactionHold.Release();
    castHold.Release();
    ImpactBlockEffect::Deactivate();
}

void FireShieldEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("penetratingSpells", penetratingSpells);
}

std::vector<StatDescription> FireShieldEffect::GetStatsDescriptions() const { return {DurationStat()}; }

void FireShieldEffect::Activate() {
    effectReceiver->OnEffectAdded.Add(this, &FireShieldEffect::OnEffectAdded);
    EffectBase::Activate();
}

// Effects without a source are left in place, as are those whose source id is on the piercing
// list. typeid on the dereferenced effect yields its concrete class, so the removal targets that
// kind and not EffectBase.
void FireShieldEffect::OnEffectAdded(Ref<EffectBase> added) {
    if (!added || !added->impactSource || std::ranges::count(penetratingSpells, added->impactSource->impactDataId))
        return;
    effectReceiver->RemoveEffect(typeid(*added), true);
}

void FireShieldEffect::Deactivate() { effectReceiver->OnEffectAdded.Remove(this, &FireShieldEffect::OnEffectAdded); }

std::vector<StatDescription> ImmunityEffects::GetStatsDescriptions() const { return {DurationStat()}; }

void ImmunityEffects::Activate() {
    immunityModifier.Take(effectReceiver, MakeShared<MoveForceBlocker>());
    EffectBase::Activate();
}

void ImmunityEffects::Deactivate() { immunityModifier.Release(); }

void PassiveHpBoost::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("hpBoost", hpBoost);
}

std::vector<const ActorComponentType*> PassiveHpBoost::NecessaryActorComponents() const { return Needs<Health>(); }

std::vector<StatDescription> PassiveHpBoost::GetStatsDescriptions() const {
    return {{"HP Boost", hpBoost.baseValue, hpBoost.valuePerLevel}};
}

void PassiveHpBoost::Activate() {
    EffectBase::Activate();
    health = TargetPart<Health>();
    if (!health) return;
    // Remembered so that Deactivate takes off exactly what was added, even if the level has
    // changed since.
    raisedBy = hpBoost.GetLeveledValue(Level());
    health->healthBar.OverrideMaxHealthPoints(health->healthBar.MaxHealthPoints() + raisedBy);
}

void PassiveHpBoost::Deactivate() {
    // Subtracts from the current maximum instead of restoring a saved one, which keeps other
    // changes made meanwhile: 100 raised by 25, then by 10 elsewhere, drops from 135 to 110.
    if (health) health->healthBar.OverrideMaxHealthPoints(health->healthBar.MaxHealthPoints() - raisedBy);
    raisedBy = 0;
}

void PassiveShieldEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("protectionAmount", protectionAmount);
    f("delayRecovery", delayRecovery);
    f("stepTime", stepTime);
    f("recoveryAmountPerStep", recoveryAmountPerStep);
}

std::vector<StatDescription> PassiveShieldEffect::GetStatsDescriptions() const {
    return {{"Protection Amount", protectionAmount.baseValue, protectionAmount.valuePerLevel}};
}

void PassiveShieldEffect::InitComponents() {
    ImpactModifierEffect::InitComponents();
    // Levelled values are worked out once here, so a later level change does not reach a running
    // shield.
    const int level = Level();
    leveledProtectionAmount = protectionAmount.GetLeveledValue(level);
    leveledDelayRecovery = delayRecovery.GetLeveledValue(level);
    leveledStepTime = stepTime.GetLeveledValue(level);
    leveledRecoveryAmountPerStep = recoveryAmountPerStep.GetLeveledValue(level);
}

void PassiveShieldEffect::Activate() {
    currentProtectionAmount = leveledProtectionAmount;
    ImpactModifierEffect::Activate();
}

void PassiveShieldEffect::ModifyImpact(Ref<Health>, Impact& impact) {
    if (impact.IsHealImpact()) return;
    // Any hit restarts the wait and the step, even one that the shield swallows whole.
    currentDelayRecovery = 0;
    currentStepTime = 0;
    // With 30 left, a hit of -20 gives 10: nothing lands and 10 remains. A following -25 gives
    // -15, which lands, and the shield is at 0.
    const float value = impact.CurrentValue() + currentProtectionAmount;
    impact.SetCurrentValue(std::min(value, 0.f));
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    currentProtectionAmount = std::clamp(value, 0.f, std::max(0.f, leveledProtectionAmount));
    if (impact.CurrentValue() == 0) DamageBlocked();
}

void PassiveShieldEffect::Update() {
    if (!IsActivated() || IsEnded()) return;
    const float delta = Time::Delta();
    if (currentDelayRecovery < leveledDelayRecovery) {
        // Clamping lands exactly on the delay, so the test above fails from the next frame on and
        // recovery can begin.
        currentDelayRecovery = std::clamp(currentDelayRecovery + delta, 0.f, leveledDelayRecovery);
        return;
    }
    // Close enough to full counts as full, which spares further steps over rounding.
    if (std::abs(leveledProtectionAmount - currentProtectionAmount) < 0.01f) return;
    currentStepTime += delta;
    if (currentStepTime < leveledStepTime) return;
    // Surplus time is dropped, so a long frame restores one step at most.
    currentStepTime = 0;
    if (currentProtectionAmount < leveledProtectionAmount)
        currentProtectionAmount =
            std::clamp(currentProtectionAmount + leveledRecoveryAmountPerStep, 0.f, leveledProtectionAmount);
}

void PassiveShieldVfxSlot::Describe(Fields& f) {
    f("vfxSlot", vfxSlot);
    f("passiveShieldEffect", passiveShieldEffect);
}

void PassiveShieldVfxSlot::OnValidate() {
    if (!passiveShieldEffect) passiveShieldEffect = FindComponent<PassiveShieldEffect>();
}

void PassiveShieldVfxSlot::WhenCreated() {
    if (passiveShieldEffect) passiveShieldEffect->DamageBlocked.Add(this, &PassiveShieldVfxSlot::OnDamageBlocked);
}

// Drops the subscription made in WhenCreated, so the effect does not call into a destroyed
// component.
void PassiveShieldVfxSlot::WhenDestroyed() {
    if (passiveShieldEffect) passiveShieldEffect->DamageBlocked.RemoveAll(this);
}

void PassiveShieldVfxSlot::OnDamageBlocked() {
    if (passiveShieldEffect && passiveShieldEffect->effectReceiver)
        vfxSlot.Trigger(*passiveShieldEffect->effectReceiver);
}

} // namespace Torvane
