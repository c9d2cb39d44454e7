/*
 * Hands a projectile's effects to the receivers its contact reaches: either the one behind the
 * collider hit, or those in a sphere around the contact point. Init stores the projectile and has
 * to come before an impact, since the effects and the impact source are read from it. Each kind
 * filters its receivers, hands over the effects and may then note the receiver in a shared list.
 * Unless multiple hits are allowed, that list blocks repeats until ResetImpactApplier clears it.
 */
#include "projectiles/projectiles/ImpactApplier.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/targets/TargetFinder.h"
#include "engine/physics/colliders/Collider.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileKinds.h"

#include <algorithm>

namespace Torvane {

REGISTER(SingleTargetImpactApplier);
REGISTER(VampiricImpactApplier);
REGISTER(AoeImpactApplier);
REGISTER(ExplosiveAoEImpactApplier);

void ImpactApplier::Describe(Fields& f) {
    f("canHitMultipleTimes", canHitMultipleTimes);
    f("projectile", projectile);
}

bool ImpactApplier::WasImpacted(const Ref<EffectReceiver>& receiver) const {
    return std::find(impactedTargets.begin(), impactedTargets.end(), receiver) != impactedTargets.end();
}

void ImpactApplier::HandEffects(EffectReceiver& receiver) const {
    for (const Ref<EffectBase>& effect : projectile->effectsOnImpact)
        receiver.ReceiveEffect(effect, projectile->impactSource);
}

void SingleTargetImpactApplier::ApplyImpact(Vector3, Ref<Collider> collider) {
    if (!collider) return;
    const Ref<EffectReceiver> receiver = collider->FindInParents<EffectReceiver>();
    if (!receiver) return;
    const Shared<ImpactOwner> owner = projectile->GetImpactOwner();
    if (owner && receiver->NetId() == owner->NetId()) return;
    // A penetrating projectile can meet the same receiver in several sweeps; without this check
    // the effects would land again each time.
    if (!canHitMultipleTimes && WasImpacted(receiver)) return;
    HandEffects(*receiver);
    if (!canHitMultipleTimes) impactedTargets.push_back(receiver);
}

void VampiricImpactApplier::Init(Ref<Projectile> owner) {
    ImpactApplier::Init(owner);
    vampiricProjectile = owner.As<VampiricProjectile>();
}

void VampiricImpactApplier::ApplyImpact(Vector3, Ref<Collider> collider) {
    if (!collider) return;
    const Ref<EffectReceiver> receiver = collider->FindInParents<EffectReceiver>();
    if (!receiver) return;
    if (!canHitMultipleTimes && WasImpacted(receiver)) return;
    HandEffects(*receiver);
    const Shared<ImpactOwner> owner = projectile->GetImpactOwner();
    const Ref<ActorEntity> casterActor = owner ? owner->Actor() : nullptr;
    // The target has its effects by now, so a missing owner, actor or receiver on the caster's
    // side costs only the caster effects.
    if (const Ref<EffectReceiver> caster = casterActor ? casterActor->GetActorComponent<EffectReceiver>() : nullptr;
        caster && vampiricProjectile)
        for (const Ref<EffectBase>& effect : vampiricProjectile->casterEffects)
            caster->ReceiveEffect(effect, projectile->impactSource);
    if (!canHitMultipleTimes) impactedTargets.push_back(receiver);
}

void AoeImpactApplier::Describe(Fields& f) {
    ImpactApplier::Describe(f);
    f("canImpactOwner", canImpactOwner);
    f("aoeRadius", aoeRadius);
}

std::vector<Ref<EffectReceiver>> AoeImpactApplier::FindTargets(Vector3 contactPoint) const {
    TargetFinderQuery query(projectile->GetImpactOwner());
    query.includeOwner = canImpactOwner;
    return TargetFinder::OverlapSphere(query, contactPoint, aoeRadius);
}

// The collider is not used, so a detonation, which passes null, affects the area just as a direct
// contact does.
void AoeImpactApplier::ApplyImpact(Vector3 contactPoint, Ref<Collider>) {
    for (const Ref<EffectReceiver>& target : FindTargets(contactPoint)) {
        if (!target || (!canHitMultipleTimes && WasImpacted(target))) continue;
        HandEffects(*target);
        if (!WasImpacted(target)) impactedTargets.push_back(target);
    }
}

void ExplosiveAoEImpactApplier::ApplyImpact(Vector3 contactPoint, Ref<Collider>) {
    const float radius = aoeRadius;
    for (const Ref<EffectReceiver>& target : FindTargets(contactPoint)) {
        if (!target || (!canHitMultipleTimes && WasImpacted(target))) continue;
        // With a radius of 3, a target 1.5 away gets 1 - 2.25 / 9 = 0.75. The value goes into the
        // projectile's impact source before the effects are handed over with that same source, and
        // the next target overwrites it.
        const float power = 1 - SqrMagnitude(contactPoint - target->GetTransform()->Position()) / (radius * radius);
        projectile->impactSource->AddOrUpdateParameter(ImpactSourceParameter::Power, power);
        HandEffects(*target);
        if (!canHitMultipleTimes) impactedTargets.push_back(target);
    }
}

} // namespace Torvane
