/*
 * Delivers one impact to the target's health and supplies the helpers that other effects build
 * their amounts with. Initialisation finds the health, fills in the impact's source and level and
 * works out its amount; activation then sends it. Derived effects may overwrite that amount after
 * the base initialisation, as long as they do so before activation.
 */
#include "combat/effects/ImpactEffect.h"

#include "combat/health/Health.h"

namespace Torvane {

REGISTER(ImpactEffect);

void ImpactEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("impact", impact.value);
    f("levelImpact", levelImpact);
    f("healthType", healthType);
    f("impactDependsFromCharge", impactDependsFromCharge);
}

std::vector<const ActorComponentType*> ImpactEffect::NecessaryActorComponents() const { return Needs<Health>(); }

std::vector<StatDescription> ImpactEffect::GetStatsDescriptions() const {
    return {{BaseImpact() > 0 ? "Heal" : "Damage", BaseImpact(), levelImpact}};
}

// Power multiplies the base alone, while charge multiplies the level's part too. A base of -20 at
// power 1.5, with -2 per level at level 3 and charge 0.5, gives (-30 - 6) × 0.5 = -18, or -36 when
// charge is switched off.
float ImpactEffect::ScaledImpact(float baseAmount, float perLevel) const {
    float value = baseAmount * impactSource->damageIncreaseCoefficient + perLevel * float(Level());
    if (impactDependsFromCharge) value *= impactSource->charge;
    return value;
}

void ImpactEffect::InitComponents() {
    EffectBase::InitComponents();
    health = TargetPart<Health>();
    impact.impactLevel = ImpactLevelOf(healthType);
    impact.impactSource = impactSource;
    SetImpactValue(impact, ScaledImpact(BaseImpact(), levelImpact));
}

void ImpactEffect::Activate() {
    ApplyImpact(impact);
    EffectBase::Activate();
}

void ImpactEffect::ApplyImpact(const Impact& applied) const {
    if (health) health->ReceiveImpact(applied);
}

ImpactLevel ImpactLevelOf(int healthType) { return healthType == 1 ? ImpactLevel::AllHealth : ImpactLevel::BaseHealth; }

void SetImpactValue(Impact& impact, float value) {
    impact.value.modifiableValue.defaultValue = value;
    impact.SetCurrentValue(value);
}

ImpactSourceRef SourceOr(const Impact& impact, const ImpactSourceRef& fallback) {
    return impact.impactSource ? impact.impactSource : fallback;
}

Ref<Health> OwnerHealthOf(const ImpactSource& source) {
    const Ref<ActorEntity> owner = source.impactOwner ? source.impactOwner->Actor() : nullptr;
    Ref<Health> health;
    if (owner) owner->TryGetActorComponent(health);
    return health;
}

} // namespace Torvane
