/*
 * Bends a projectile's heading towards a target. Init copies the spawn direction and picks the
 * target, either the projectile's own or one found by a sweep; it must run first, because the
 * later steps use the projectile unchecked. UpdateDirection then turns the heading step by step,
 * until the target is gone or the heading has strayed too far.
 */
#include "projectiles/projectiles/Aimer.h"

#include "combat/effects/EffectReceiver.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileCaster.h"

namespace Torvane {

REGISTER(NonTargetAimer);
REGISTER(TargetAimer);
REGISTER(AutoTargetAimer);

void Aimer::Init(Ref<Projectile> owner) {
    projectile = owner;
    direction = owner->startDirection;
}

void Aimer::ChangeDirection(Vector3 newDirection) { direction = Normalized(newDirection); }

void TargetAimer::Describe(Fields& f) {
    Aimer::Describe(f);
    f("aimingSpeed", aimingSpeed);
    f("maxAngleDeviation", maxAngleDeviation);
}

void TargetAimer::Init(Ref<Projectile> owner) {
    Aimer::Init(owner);
    angleDeviation = 0;
    Follow(owner->target);
}

void TargetAimer::Follow(Ref<ITargetable> newTarget) {
    target = newTarget;
    // A target that is no EffectReceiver gets no handler, and stays until ResetAimer.
    if (const Ref<EffectReceiver> receiver = target.As<EffectReceiver>())
        receiver->LoseTargetableAbility.Add(this, &TargetAimer::LoseTarget);
}

void TargetAimer::UpdateDirection(float deltaTime) {
    // The deviation dates from the last turn, so one turn may overshoot: with a limit of 5, 4.9
    // still turns, perhaps to 6, and then the heading holds.
    if (!target || angleDeviation > maxAngleDeviation) return;
    targetDirection = GetTargetDirection();
    // With speed 2 and a deltaTime of 0.02 the blend goes 0.04 of the way. Blending changes the
    // length, hence the normalising.
    direction = Normalized(Lerp(direction, targetDirection, aimingSpeed * deltaTime));
    angleDeviation = Angle(projectile->startDirection, direction);
}

Vector3 TargetAimer::GetTargetDirection() {
    return Normalized(target->GetTargetPosition() - projectile->GetTransform()->Position());
}

void TargetAimer::LoseTarget(Ref<EffectReceiver> targetable) {
    if (targetable) targetable->LoseTargetableAbility.Remove(this, &TargetAimer::LoseTarget);
    target = nullptr;
}

void TargetAimer::ResetAimer() {
    if (!target) return;
    LoseTarget(target.As<EffectReceiver>());
    target = nullptr;
}

void AutoTargetAimer::Describe(Fields& f) {
    TargetAimer::Describe(f);
    f("aimRayRange", aimRayRange);
    f("aimRayRadius", aimRayRadius);
}

void AutoTargetAimer::Init(Ref<Projectile> owner) {
    TargetAimer::Init(owner);
    TryFindTarget();
}

void AutoTargetAimer::TryFindTarget() {
    // Drops the target that TargetAimer::Init took from the projectile, even if the sweep then
    // finds none.
    ResetAimer();
    const Vector3 from = projectile->GetTransform()->Position();
    const LayerMask mask = projectile->impactCaster ? projectile->impactCaster->layerMask : LayerMask::All();
    const auto hit = Physics::Sweep(Convex::Sphere(from, aimRayRadius), direction, aimRayRange,
                                    QueryFilter(mask, TriggerMode::Ignore));
    if (!hit || !hit->collider) return;
    const Ref<ITargetable> found = hit->collider->FindComponent<ITargetable>();
    const Shared<ImpactOwner> owner = projectile->GetImpactOwner();
    // The impact owner is refused by net id, as the sweep starts at the projectile and may touch
    // it.
    if (found && (!owner || found->SnapableNetId() != owner->NetId())) target = found;
}

} // namespace Torvane
