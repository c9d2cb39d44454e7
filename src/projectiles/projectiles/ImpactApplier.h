#pragma once

#include "combat/effects/EffectVfxSlot.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class Collider;
class EffectReceiver;
class Projectile;
class VampiricProjectile;

// Turns a projectile's resolved contact into its effects on targets. Called only where the projectile executes.
class ImpactApplier : public Component {
public:
    RemoteSettableBool canHitMultipleTimes{"can_hit_multiple_times", true};
    // Those already affected in this flight.
    std::vector<Ref<EffectReceiver>> impactedTargets;
    Ref<Projectile> projectile;

    void Describe(Fields& f) override;
    virtual void Init(Ref<Projectile> owner) { projectile = owner; }
    // The collider is null for a detonation.
    virtual void ApplyImpact(Vector3 contactPoint, Ref<Collider> collider) = 0;
    virtual void ResetImpactApplier() { impactedTargets.clear(); }

protected:
    bool WasImpacted(const Ref<EffectReceiver>& receiver) const;
    void HandEffects(EffectReceiver& receiver) const;
};

// Affects the actor that owns the contact collider.
class SingleTargetImpactApplier : public ImpactApplier {
public:
    void ApplyImpact(Vector3 contactPoint, Ref<Collider> collider) override;
};

// Affects the actor hit, and hands the caster the projectile's caster effects for each one.
class VampiricImpactApplier : public SingleTargetImpactApplier {
public:
    Ref<VampiricProjectile> vampiricProjectile;

    void Init(Ref<Projectile> owner) override;
    void ApplyImpact(Vector3 contactPoint, Ref<Collider> collider) override;
};

// Affects every actor in a sphere around the contact. Its radius is passed to the visual effects that ask for one.
class AoeImpactApplier : public ImpactApplier, public IRadiusParamTransfer {
public:
    RemoteSettableBool canImpactOwner{"can_impact_owner", false};
    RemoteSettableFloat aoeRadius{"aoe_radius", 3};

    void Describe(Fields& f) override;
    void ApplyImpact(Vector3 contactPoint, Ref<Collider> collider) override;
    float Radius() const override { return aoeRadius; }

protected:
    std::vector<Ref<EffectReceiver>> FindTargets(Vector3 contactPoint) const;
};

// As the area kind, with a power that falls from 1 at the centre to 0 at the radius, by squared distance.
class ExplosiveAoEImpactApplier : public AoeImpactApplier {
public:
    void ApplyImpact(Vector3 contactPoint, Ref<Collider> collider) override;
};

} // namespace Torvane
