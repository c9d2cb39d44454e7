#pragma once

#include "combat/effects/EffectBase.h"

namespace Torvane {

class Health;

// An effect that damages (negative impact) or heals (positive) the target once, when it activates.
class ImpactEffect : public EffectBase {
public:
    Impact impact{nullptr, 0};
    RemoteSettableFloat levelImpact{"level_impact", 0};
    RemoteSettableInt healthType{"health_type", 1};
    RemoteSettableBool impactDependsFromCharge{"impact_from_charge", true};
    Ref<Health> health;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

    // The template's amount, before power, level and charge.
    float BaseImpact() const { return impact.value.value; }
    // (base × power + per level × level) × charge, for the effect's own source.
    float ScaledImpact(float baseAmount, float perLevel) const;

protected:
    void InitComponents() override;
    void Activate() override;
    // Hands the impact to the target's health, if it has one.
    void ApplyImpact(const Impact& applied) const;
};

// The bars that a template's "health_type" reaches: 1 is all of them, anything else the base bar alone.
ImpactLevel ImpactLevelOf(int healthType);
// Sets both the impact's default and its current value, so that modifiers start from it.
void SetImpactValue(Impact& impact, float value);
// The causer's health, if the causer is still in the match and has one.
Ref<Health> OwnerHealthOf(const ImpactSource& source);
// The impact's source, or the effect's own when the template gave it none.
ImpactSourceRef SourceOr(const Impact& impact, const ImpactSourceRef& fallback);

} // namespace Torvane
