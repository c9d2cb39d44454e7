/*
 * Applies damage or healing repeatedly while an effect lasts, through routines that wait between
 * hits, timers advanced by Step, or a fresh hit on each merge. Initialisation usually fixes the
 * amount per hit and activation starts the repetition. Merging changes the running instance, whose
 * loop picks up the new amount on its next pass. Two effects also listen to the target's health,
 * one to stop healing when hurt and one to pass damage on as healing, and both unsubscribe on
 * deactivation.
 */
#include "combat/effects/OverTimeEffects.h"

#include "actors/movement/MovementController.h"
#include "combat/effects/ImpactEffect.h"
#include "combat/health/Health.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(ContinuousImpactEffect);
REGISTER(MedkitHealEffect);
REGISTER(PeriodicImpactEffect);
REGISTER(PeriodicalImpactEffect);
REGISTER(PoisonEffect);
REGISTER(StackDamageEffect);
REGISTER(FatalityHealEffect);
REGISTER(ImmolationEffect);
REGISTER(VampiricMark);

void ContinuousImpactEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("impactPerTick", impactPerTick);
    f("tickInterval", tickInterval);
    f("maxStack", maxStack);
}

std::vector<const ActorComponentType*> ContinuousImpactEffect::NecessaryActorComponents() const {
    return Needs<Health>();
}

std::vector<StatDescription> ContinuousImpactEffect::GetStatsDescriptions() const {
    const float perTick = impactPerTick.baseValue;
    return {{"Duration", duration, levelDuration},
            {std::string(perTick > 0 ? "Heal" : "Damage") + " per tick", perTick, impactPerTick.valuePerLevel},
            {"Damage interval", tickInterval.baseValue, tickInterval.valuePerLevel}};
}

void ContinuousImpactEffect::InitComponents() {
    EffectBase::InitComponents();
    health = TargetPart<Health>();
    impact.impactSource = impactSource;
    SetImpactValue(impact, impactPerTick.GetLeveledValue(Level()) * impactSource->damageIncreaseCoefficient);
    leveledTickInterval = tickInterval.GetLeveledValue(Level());
}

// The cap is the running instance's, but the amount and power are the newcomer's. The total is set
// outright and not added to, so a newcomer of another level reprices the whole stack: -4 per tick
// at stack 2 and power 1.5 gives -12. At the cap the amount stays and the current duration is set
// to the newcomer's.
void ContinuousImpactEffect::OnMerge(EffectBase& existing) {
    EffectBase::OnMerge(existing);
    auto& running = static_cast<ContinuousImpactEffect&>(existing);
    if (running.stack >= running.maxStack.GetLeveledValue(running.Level())) {
        running.SetCurrentDuration(LeveledDuration());
        return;
    }
    ++running.stack;
    SetImpactValue(running.impact, impactPerTick.GetLeveledValue(Level()) * float(running.stack) *
                                       impactSource->damageIncreaseCoefficient);
}

void ContinuousImpactEffect::Activate() {
    StartRoutine(Ticking());
    EffectBase::Activate();
}

// The first tick comes before the first wait. The loop has no exit of its own and runs until the
// routine is stopped from outside.
Routine ContinuousImpactEffect::Ticking() {
    while (true) {
        if (health) health->ReceiveImpact(impact);
        // An interval of nothing would tick every frame at most, never faster.
        co_await Seconds(leveledTickInterval);
    }
}

void PeriodicImpactEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("impact", impact.value);
    f("tickCount", tickCount);
    f("levelImpact", levelImpact);
    f("healthType", healthType);
}

std::vector<const ActorComponentType*> PeriodicImpactEffect::NecessaryActorComponents() const {
    return Needs<Health>();
}

std::vector<StatDescription> PeriodicImpactEffect::GetStatsDescriptions() const {
    return {{impact.value.value > 0 ? "Heal" : "Damage", impact.value.value, levelImpact}};
}

// The template's amount is the total, shared among the ticks: -60 over 3 ticks at charge 0.5 makes
// -10 each.
void PeriodicImpactEffect::InitComponents() {
    EffectBase::InitComponents();
    health = TargetPart<Health>();
    impact.impactLevel = ImpactLevelOf(healthType);
    impact.impactSource = impactSource;
    // A tick count of none is read as one tick.
    const int ticks = std::max(1, int(tickCount));
    SetImpactValue(impact, Leveled(impact.value.value, levelImpact) / float(ticks) * impactSource->charge);
}

void PeriodicImpactEffect::Activate() {
    // The same lower bound of one tick as in InitComponents, so that the wait matches the share
    // and nothing is divided by zero. Six seconds with 3 ticks wait 2 seconds each.
    StartRoutine(UpdateImpact(InitialDuration() / float(std::max(1, int(tickCount)))));
    EffectBase::Activate();
}

Routine PeriodicImpactEffect::UpdateImpact(float time) {
    while (true) {
        if (health) health->ReceiveImpact(impact);
        co_await Seconds(time);
        // Tested after the wait, so at least one tick is dealt however short the duration.
        if (!(CurrentDuration() < LeveledDuration())) co_return;
    }
}

void PeriodicalImpactEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("impact", impact.value);
    f("levelImpact", levelImpact);
    f("rateOfImpact", rateOfImpact);
    f("levelRateOfImpact", levelRateOfImpact);
}

std::vector<StatDescription> PeriodicalImpactEffect::GetStatsDescriptions() const {
    return {{"Damage", impact.value.value, levelImpact}, {"Damage Rate", rateOfImpact, levelRateOfImpact}};
}

void PeriodicalImpactEffect::InitComponents() {
    EffectBase::InitComponents();
    // A source already set on the impact is kept; the effect's own only fills the gap.
    impact.impactSource = SourceOr(impact, impactSource);
    SetImpactValue(impact, Leveled(impact.value.value, levelImpact));
    leveledRate = Leveled(rateOfImpact, levelRateOfImpact);
}

void PeriodicalImpactEffect::Activate() {
    EffectBase::Activate();
    StartRoutine(Hitting());
}

// The rate is a wait in seconds, so a larger one hits less often. One frame's time is taken off
// it: 0.5 with a frame of 0.02 waits 0.48. The health is looked up for each hit and a target
// without one is passed over.
Routine PeriodicalImpactEffect::Hitting() {
    while (!IsEnded()) {
        if (const Ref<Health> health = TargetPart<Health>()) health->ReceiveImpact(impact);
        co_await Seconds(leveledRate - Time::Delta());
    }
}

void PoisonEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("impactValue", impactValue);
    f("deceleration", deceleration);
    f("impactDelay", impactDelay);
}

std::vector<const ActorComponentType*> PoisonEffect::NecessaryActorComponents() const {
    return Needs<Health, MovementController>();
}

std::vector<StatDescription> PoisonEffect::GetStatsDescriptions() const {
    return {{"Poison damage", impactValue, 0}, DurationStat()};
}

void PoisonEffect::InitComponents() {
    EffectBase::InitComponents();
    movementController = TargetPart<MovementController>();
    health = TargetPart<Health>();
}

// Replaces the timer, so a call while one is running starts the count afresh.
void PoisonEffect::StartLifeTimer(float seconds) {
    lifeTimer = Timer(seconds, [this] { DestroyEffect(); });
    lifeTimer.SetEnabled(true);
}

void PoisonEffect::Activate() {
    slowHold.Take(movementController, ScalingModifier(this, "poison", SlowFactor(deceleration)));
    StartLifeTimer(InitialDuration());
    // Damage starts after one impactDelay, not at activation.
    damageTimer = Timer(impactDelay, [this] { DealDamage(); });
    damageTimer.SetEnabled(true);
    EffectBase::Activate();
}

// The life timer goes first, so no damage is dealt in the frame in which it ends the effect.
void PoisonEffect::Step() {
    if (!IsActivated() || IsEnded() || !lifeTimer.Enabled()) return;
    lifeTimer.Update();
    if (!IsEnded()) damageTimer.Update();
}

void PoisonEffect::DealDamage() {
    // A new impact is built each time, so changes that modifiers made to the last one do not carry
    // over.
    if (health) health->ReceiveImpact(Impact(impactSource, impactValue));
}

// Only the life is restarted. The damage timer keeps its progress, so frequent merging cannot put
// the next damage off.
void PoisonEffect::OnMerge(EffectBase& existing) {
    EffectBase::OnMerge(existing);
    static_cast<PoisonEffect&>(existing).StartLifeTimer(LeveledDuration());
}

void PoisonEffect::Deactivate() { slowHold.Release(); }

void StackDamageEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("damage", damage);
    f("levelDamage", levelDamage);
    f("additionalDamage", additionalDamage);
    f("levelAddDamage", levelAddDamage);
    f("maxStack", maxStack);
    f("levelMaxStack", levelMaxStack);
}

std::vector<StatDescription> StackDamageEffect::GetStatsDescriptions() const {
    return {{"Damage", damage, levelDamage}};
}

// With a levelled damage of -10 and a levelled addition of -3, stack 0 deals -10 and stack 2 deals
// -16.
float StackDamageEffect::Damage() const {
    return Leveled(damage, levelDamage) + Leveled(additionalDamage, levelAddDamage) * float(stack);
}

void StackDamageEffect::Activate() {
    stack = 0;
    ApplyDamage();
}

void StackDamageEffect::ApplyDamage() {
    if (const Ref<Health> health = TargetPart<Health>()) health->ReceiveImpact(Impact(impactSource, Damage()));
}

// The stack rises before the hit, so the merge that raises it already deals the larger amount. At
// the cap the growth stops, but each merge still hits and sets the duration.
void StackDamageEffect::OnMerge(EffectBase& existing) {
    auto& running = static_cast<StackDamageEffect&>(existing);
    if (!running.IsMaxStack()) ++running.stack;
    running.SetCurrentDuration(LeveledDuration());
    running.ApplyDamage();
}

void FatalityHealEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("impact", impact.value);
    f("periodicity", periodicity);
    f("stopTakingDamage", stopTakingDamage);
}

std::vector<StatDescription> FatalityHealEffect::GetStatsDescriptions() const {
    return {{"Heal Value", impact.value.value, 0}};
}

void FatalityHealEffect::Activate() {
    health = TargetPart<Health>();
    if (stopTakingDamage && health) {
        health->ImpactReceived.Add(this, &FatalityHealEffect::OnImpactReceived);
        // The handler is registered under this object, which lets Deactivate remove the lambda
        // without naming it.
        health->Died.Add(this, [this] { DestroyEffect(); });
    }
    StartRoutine(Healing());
    EffectBase::Activate();
}

// The effect's own heals arrive here too and must not end it; neither does a hit that applied
// nothing.
void FatalityHealEffect::OnImpactReceived(Ref<Health>, const Impact&, float applied) {
    if (applied < 0) DestroyEffect();
}

Routine FatalityHealEffect::Healing() {
    // The whole heal is spread over the duration; without one it comes at once.
    const float share = InitialDuration() > 0 ? impact.value.value / InitialDuration() : impact.value.value;
    while (!IsEnded()) {
        // The wait comes first, so the first share arrives after one periodicity.
        co_await Seconds(periodicity);
        if (health) health->ReceiveImpact(Impact(SourceOr(impact, impactSource), share));
    }
}

void FatalityHealEffect::Deactivate() {
    if (!health) return;
    health->ImpactReceived.RemoveAll(this);
    health->Died.RemoveAll(this);
}

std::vector<const ActorComponentType*> VampiricMark::NecessaryActorComponents() const { return Needs<Health>(); }

std::vector<StatDescription> VampiricMark::GetStatsDescriptions() const {
    return {{"Duration", duration, levelDuration}};
}

void VampiricMark::InitComponents() {
    EffectBase::InitComponents();
    targetHealth = TargetPart<Health>();
    ownerHealth = OwnerHealthOf(*impactSource);
    healImpact.impactSource = impactSource;
}

void VampiricMark::Activate() {
    EffectBase::Activate();
    // A mark whose causer has no health to heal ends at once, before it subscribes to the target.
    if (!ownerHealth) {
        DestroyEffect();
        return;
    }
    if (targetHealth) targetHealth->ModifyImpact.Add(this, &VampiricMark::StealLife);
}

// The mark's causer is healed by the full amount of a hit, whoever dealt it: -30 from anyone heals
// 30. The amount is read as it stands when this handler runs, so changes by handlers that run
// later are not counted. The impact itself is left unchanged.
void VampiricMark::StealLife(Ref<Health> target, Impact& received) {
    if (received.IsHealImpact()) return;
    SetImpactValue(healImpact, std::abs(received.CurrentValue()));
    if (target->canBeLifeStealed && ownerHealth) ownerHealth->ReceiveImpact(healImpact);
}

void VampiricMark::Deactivate() {
    if (targetHealth) targetHealth->ModifyImpact.RemoveAll(this);
}

} // namespace Torvane
