#include "combat/effects/ImpactVariants.h"

#include "combat/effects/OverTimeEffects.h"
#include "combat/health/Health.h"
#include "engine/maths/Scalar.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(FireArrowImpactEffect);
REGISTER(FireFlowImpactEffect);
REGISTER(HitBoxEffect);
REGISTER(GrenadeImpactEffect);
REGISTER(LerpChargeImpactEffect);
REGISTER(VampiricImpactEffect);
REGISTER(LerpChargeVampiricImpactEffect);

namespace {

float Lerp01(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.f, 1.f); }

} // namespace

Ref<Health> OwnerHealthOf(const ImpactSource& source) {
    const Ref<ActorEntity> owner = source.impactOwner ? source.impactOwner->Actor() : nullptr;
    Ref<Health> health;
    if (owner) owner->TryGetActorComponent(health);
    return health;
}

void FireArrowImpactEffect::InitComponents() {
    ImpactEffect::InitComponents();
    const float base = impactSource->GetParameter<float>(ImpactSourceParameter::ImpactValue);
    SetImpactValue(impact, (base + levelImpact * float(Level())) * impactSource->charge *
                               impactSource->damageIncreaseCoefficient);
}

void GrenadeImpactEffect::Describe(Fields& f) {
    ImpactEffect::Describe(f);
    f("maxImpact", maxImpact);
    f("minImpact", minImpact);
    f("minLevelImpact", minLevelImpact);
}

std::vector<StatDescription> GrenadeImpactEffect::GetStatsDescriptions() const {
    return {{"Max Damage", maxImpact, levelImpact}};
}

void GrenadeImpactEffect::InitComponents() {
    ImpactEffect::InitComponents();
    const float level = float(Level());
    const float power = impactSource->GetParameter<float>(ImpactSourceParameter::Power);
    SetImpactValue(impact, Lerp01(minImpact + minLevelImpact * level, maxImpact + levelImpact * level, power));
}

void LerpChargeImpactEffect::Describe(Fields& f) {
    ImpactEffect::Describe(f);
    f("minImpact", minImpact);
    f("minLevelImpact", minLevelImpact);
    f("maxImpact", maxImpact);
}

std::vector<StatDescription> LerpChargeImpactEffect::GetStatsDescriptions() const {
    return {{"Max Damage", maxImpact, levelImpact}};
}

void LerpChargeImpactEffect::InitComponents() {
    ImpactEffect::InitComponents();
    const float level = float(Level());
    SetImpactValue(impact,
                   Lerp01(minImpact + minLevelImpact * level, maxImpact + levelImpact * level, impactSource->charge) *
                       impactSource->damageIncreaseCoefficient);
}

void VampiricImpactEffect::Describe(Fields& f) {
    ImpactEffect::Describe(f);
    f("vampiricCoefficient", vampiricCoefficient);
}

void VampiricImpactEffect::InitComponents() {
    ImpactEffect::InitComponents();
    vampiricImpact.impactSource = impactSource;
    SetImpactValue(vampiricImpact, 0);
    vampiricImpact.impactLevel = impact.impactLevel;
    leveledVampiricCoefficient = vampiricCoefficient.GetLeveledValue(Level());
    ownerHealth = OwnerHealthOf(*impactSource);
}

void VampiricImpactEffect::Activate() {
    ImpactEffect::Activate();
    SetImpactValue(vampiricImpact, std::abs(impact.CurrentValue() * leveledVampiricCoefficient));
    if (health && health->canBeLifeStealed && ownerHealth) ownerHealth->ReceiveImpact(vampiricImpact);
}

void LerpChargeVampiricImpactEffect::Describe(Fields& f) {
    ImpactEffect::Describe(f);
    f("minImpact", minImpact);
    f("minLevelImpact", minLevelImpact);
    f("maxImpact", maxImpact);
    f("maxLevelImpact", maxLevelImpact);
    f("vampiricCoefficient", vampiricCoefficient);
}

std::vector<StatDescription> LerpChargeVampiricImpactEffect::GetStatsDescriptions() const {
    return {{"Max Damage", maxImpact, maxLevelImpact}, {"Min Damage", minImpact, minLevelImpact}};
}

void LerpChargeVampiricImpactEffect::InitComponents() {
    ImpactEffect::InitComponents();
    const float level = float(Level());
    SetImpactValue(
        impact, Lerp01(minImpact + minLevelImpact * level, maxImpact + maxLevelImpact * level, impactSource->charge));
    vampiricImpact.impactSource = impactSource;
    SetImpactValue(vampiricImpact, 0);
    vampiricImpact.impactLevel = impact.impactLevel;
    leveledVampiricCoefficient = vampiricCoefficient.GetLeveledValue(Level());
    ownerHealth = OwnerHealthOf(*impactSource);
    if (ownerHealth && health) {
        health->ImpactReceived.Add(this, &LerpChargeVampiricImpactEffect::OnTargetImpact);
        listening = true;
    }
}

void LerpChargeVampiricImpactEffect::OnTargetImpact(Ref<Health> target, const Impact& received, float applied) {
    if (IsEnded() || received.IsHealImpact() || !received.impactSource || !(*received.impactSource == *impactSource))
        return;
    SetImpactValue(vampiricImpact, std::abs(applied) * leveledVampiricCoefficient);
    if (target->canBeLifeStealed && ownerHealth) ownerHealth->ReceiveImpact(vampiricImpact);
}

void LerpChargeVampiricImpactEffect::StopListening() {
    if (listening && health) health->ImpactReceived.Remove(this, &LerpChargeVampiricImpactEffect::OnTargetImpact);
    listening = false;
}

void LerpChargeVampiricImpactEffect::Deactivate() { StopListening(); }

// Listening starts at initialisation, so an instance that never activated stops too.
void LerpChargeVampiricImpactEffect::WhenDestroyed() {
    StopListening();
    ImpactEffect::WhenDestroyed();
}

} // namespace Torvane
