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

std::vector<const ActorComponentType*> ImpactEffect::NecessaryActorComponents() const {
    return {&ActorComponentType::Of<EffectReceiver>(), &ActorComponentType::Of<Health>()};
}

std::vector<StatDescription> ImpactEffect::GetStatsDescriptions() const {
    return {{BaseImpact() > 0 ? "Heal" : "Damage", BaseImpact(), levelImpact}};
}

float ImpactEffect::ScaledImpact(float baseAmount, float perLevel) const {
    float value = baseAmount * impactSource->damageIncreaseCoefficient + perLevel * float(Level());
    if (impactDependsFromCharge) value *= impactSource->charge;
    return value;
}

void ImpactEffect::InitComponents() {
    EffectBase::InitComponents();
    health = TargetPart<Health>();
    impact.impactLevel = healthType == 1 ? ImpactLevel::AllHealth : ImpactLevel::BaseHealth;
    impact.impactSource = impactSource;
    const float value = ScaledImpact(BaseImpact(), levelImpact);
    impact.value.modifiableValue.defaultValue = value;
    impact.SetCurrentValue(value);
}

void ImpactEffect::Activate() {
    ApplyImpact(impact);
    EffectBase::Activate();
}

void ImpactEffect::ApplyImpact(const Impact& applied) const {
    if (health) health->ReceiveImpact(applied);
}

} // namespace Torvane
