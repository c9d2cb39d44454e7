#pragma once

#include "combat/effects/ImpactEffect.h"
#include "foundation/tuning/Leveling.h"

namespace Torvane {

// An arrow's hit: the amount comes from the source's ImpactValue parameter.
class FireArrowImpactEffect : public ImpactEffect {
protected:
    void InitComponents() override;
};

// Kinds of their own, so that merging, removal and shields tell them apart.
class FireFlowImpactEffect : public ImpactEffect {};
class HitBoxEffect : public ImpactEffect {};

// A hit between a least and a most amount, by how far its source went: a blast's power or a charge.
class RangedImpactEffect : public ImpactEffect {
public:
    RemoteSettableFloat minImpact;
    RemoteSettableFloat minLevelImpact{"min_level_impact", 0};
    RemoteSettableFloat maxImpact;

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    RangedImpactEffect(float least, float most) : minImpact{"min_impact", least}, maxImpact{"max_impact", most} {}
    // The amount at `t`, from the least at 0 to the most at 1, each with what the level adds.
    float Between(float t) const;
};

// From the least at the blast's edge to the most at its centre, by the source's Power parameter.
class GrenadeImpactEffect : public RangedImpactEffect {
public:
    GrenadeImpactEffect() : RangedImpactEffect(0, 0) {}

protected:
    void InitComponents() override;
};

// From the least at no charge to the most at full charge.
class LerpChargeImpactEffect : public RangedImpactEffect {
public:
    LerpChargeImpactEffect() : RangedImpactEffect(5, 10) {}

protected:
    void InitComponents() override;
};

// The part shared by the hits that heal their causer: the share, the causer's health and the heal that it is sent.
class LifeStealingImpactEffect : public ImpactEffect {
public:
    LevelingFloat vampiricCoefficient;
    float leveledVampiricCoefficient = 0;
    Ref<Health> ownerHealth;
    Impact vampiricImpact{nullptr, 0};

    void Describe(Fields& f) override;

protected:
    void InitComponents() override;
    // Heals the causer by `amount`, where the damaged actor lets life be stolen from it and the causer has a health.
    void StealLife(const Ref<Health>& damaged, float amount);
};

// A hit that heals its causer by a share of the damage sent.
class VampiricImpactEffect : public LifeStealingImpactEffect {
protected:
    void Activate() override;
};

// A charged hit that heals its causer by a share of the damage that the target really took.
class LerpChargeVampiricImpactEffect : public LifeStealingImpactEffect {
public:
    RemoteSettableFloat minImpact{"min_impact", 5};
    RemoteSettableFloat minLevelImpact{"min_level_impact", 0};
    RemoteSettableFloat maxImpact{"max_impact", 10};
    RemoteSettableFloat maxLevelImpact{"max_level_impact", 0};

    void Describe(Fields& f) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Deactivate() override;
    void WhenDestroyed() override;

private:
    void OnTargetImpact(Ref<Health> target, const Impact& received, float applied);
    void StopListening();

    bool listening = false;
};

} // namespace Torvane
