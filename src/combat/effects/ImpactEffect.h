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

} // namespace Torvane
