/*
 * Specialises the single hit by where its amount comes from and by whether it heals its causer.
 * Each initialiser runs its base first, which fills in source, level and health, and then
 * overwrites the amount that the base computed. Life stealing either follows directly after the
 * hit is sent or waits for the target's health to report what was applied.
 */
#include "combat/effects/ImpactVariants.h"

#include "combat/health/Health.h"
#include "engine/maths/Scalar.h"

#include <cmath>

namespace Torvane {

REGISTER(FireArrowImpactEffect);
REGISTER(FireFlowImpactEffect);
REGISTER(HitBoxEffect);
REGISTER(GrenadeImpactEffect);
REGISTER(LerpChargeImpactEffect);
REGISTER(VampiricImpactEffect);
REGISTER(LerpChargeVampiricImpactEffect);

// Charge and power scale the levelled total, and impactDependsFromCharge has no say here. A
// levelled -20 at charge 0.5 and power 1.5 becomes -15.
void FireArrowImpactEffect::InitComponents() {
    ImpactEffect::InitComponents();
    const float base = impactSource->GetParameter<float>(ImpactSourceParameter::ImpactValue);
    SetImpactValue(impact, Leveled(base, levelImpact) * impactSource->charge * impactSource->damageIncreaseCoefficient);
}

void RangedImpactEffect::Describe(Fields& f) {
    ImpactEffect::Describe(f);
    f("minImpact", minImpact);
    f("minLevelImpact", minLevelImpact);
    f("maxImpact", maxImpact);
}

std::vector<StatDescription> RangedImpactEffect::GetStatsDescriptions() const {
    return {{"Max Damage", maxImpact, levelImpact}};
}

// The most grows by the inherited levelImpact, the least by its own minLevelImpact. With levelled
// ends of -10 and -50, a t of 0.25 gives -20.
float RangedImpactEffect::Between(float t) const {
    return Lerp(Leveled(minImpact, minLevelImpact), Leveled(maxImpact, levelImpact), t);
}

void GrenadeImpactEffect::InitComponents() {
    RangedImpactEffect::InitComponents();
    SetImpactValue(impact, Between(impactSource->GetParameter<float>(ImpactSourceParameter::Power)));
}

void LerpChargeImpactEffect::InitComponents() {
    RangedImpactEffect::InitComponents();
    SetImpactValue(impact, Between(impactSource->charge) * impactSource->damageIncreaseCoefficient);
}

void LifeStealingImpactEffect::Describe(Fields& f) {
    ImpactEffect::Describe(f);
    f("vampiricCoefficient", vampiricCoefficient);
}

void LifeStealingImpactEffect::InitComponents() {
    ImpactEffect::InitComponents();
    vampiricImpact.impactSource = impactSource;
    SetImpactValue(vampiricImpact, 0);
    vampiricImpact.impactLevel = impact.impactLevel;
    leveledVampiricCoefficient = vampiricCoefficient.GetLeveledValue(Level());
    ownerHealth = OwnerHealthOf(*impactSource);
}

// The heal impact is reused, so its amount is set anew each time instead of building on the last
// one. The amount must be positive to heal.
void LifeStealingImpactEffect::StealLife(const Ref<Health>& damaged, float amount) {
    SetImpactValue(vampiricImpact, amount);
    if (damaged && damaged->canBeLifeStealed && ownerHealth) ownerHealth->ReceiveImpact(vampiricImpact);
}

// A hit of -40 with a coefficient of 0.25 heals the causer by 10.
void VampiricImpactEffect::Activate() {
    ImpactEffect::Activate();
    // The share of the damage sent, whatever the target's modifiers let through.
    StealLife(health, std::abs(impact.CurrentValue() * leveledVampiricCoefficient));
}

void LerpChargeVampiricImpactEffect::Describe(Fields& f) {
    LifeStealingImpactEffect::Describe(f);
    f("minImpact", minImpact);
    f("minLevelImpact", minLevelImpact);
    f("maxImpact", maxImpact);
    f("maxLevelImpact", maxLevelImpact);
}

std::vector<StatDescription> LerpChargeVampiricImpactEffect::GetStatsDescriptions() const {
    return {{"Max Damage", maxImpact, maxLevelImpact}, {"Min Damage", minImpact, minLevelImpact}};
}

void LerpChargeVampiricImpactEffect::InitComponents() {
    LifeStealingImpactEffect::InitComponents();
    SetImpactValue(impact,
                   Lerp(Leveled(minImpact, minLevelImpact), Leveled(maxImpact, maxLevelImpact), impactSource->charge));
    // The subscription has to exist before activation, because the hit is sent there and its
    // report would otherwise be missed. With no causer to heal there is nothing to listen for.
    if (ownerHealth && health) {
        health->ImpactReceived.Add(this, &LerpChargeVampiricImpactEffect::OnTargetImpact);
        listening = true;
    }
}

// The target reports impacts from everyone, so heals and hits from other sources are dropped.
// Sources are compared by value, so another hit with an equal source counts as well. If -50 was
// sent but -30 applied, a coefficient of 0.5 heals 15.
void LerpChargeVampiricImpactEffect::OnTargetImpact(Ref<Health> target, const Impact& received, float applied) {
    if (IsEnded() || received.IsHealImpact() || !received.impactSource || !(*received.impactSource == *impactSource))
        return;
    StealLife(target, std::abs(applied) * leveledVampiricCoefficient);
}

// Runs on deactivation and again on destruction; the flag makes the second call do nothing.
void LerpChargeVampiricImpactEffect::StopListening() {
    if (listening && health) health->ImpactReceived.Remove(this, &LerpChargeVampiricImpactEffect::OnTargetImpact);
    listening = false;
}

void LerpChargeVampiricImpactEffect::Deactivate() { StopListening(); }

// Listening starts at initialisation, so an instance that never activated stops too.
void LerpChargeVampiricImpactEffect::WhenDestroyed() {
    StopListening();
    LifeStealingImpactEffect::WhenDestroyed();
}

} // namespace Torvane
