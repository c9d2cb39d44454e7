/*
 * Drives three summoned hunters, whose Update acts only on the peer with execution permission: it
 * closes in on the target with a weave, then attacks once within reach. The bat stays alive and
 * strikes by a timer, while the wolf and the fire spirit start a short fuse and end themselves
 * with it. The wolf deals its blast from the fuse routine, the spirit from DestroySpawnableObject.
 * Bat and wolf attach handlers to the target while being set up, so SetTarget has to come first,
 * and they detach them when they go.
 */
#include "projectiles/summons/Summons.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/TargetFinder.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/colliders/Collider.h"
#include "foundation/ids/Layer.h"
#include "spells/targets/TargetDetectorModule.h"

#include <numbers>

namespace Torvane {

REGISTER(BatController);
REGISTER(WolfController);
REGISTER(FireSpiritController);

namespace {

float AnimationForward(const Ref<CapsuleMover>& character, float animationSpeed) {
    // This is the squared length, so slow movement counts for less: a velocity of 0.5 gives 0.25,
    // and with an animation speed of 2.5 the result is 0.625. From a velocity of 1 upward the
    // result stays at the animation speed.
    const float speed = character ? SqrMagnitude(character->Velocity()) : 0.f;
    return Clamp01(speed) * animationSpeed;
}

std::vector<StatDescription> LifetimeAndEffects(float lifeTime, const std::vector<Ref<EffectBase>>& effects) {
    std::vector<StatDescription> descriptions{{"Duration", lifeTime, 0}};
    for (const Ref<EffectBase>& effect : effects)
        if (effect) std::ranges::copy(effect->GetStatsDescriptions(), std::back_inserter(descriptions));
    return descriptions;
}

} // namespace

// --- Bat ---

void BatController::Describe(Fields& f) {
    SummonedObject::Describe(f);
    f("speed", speed);
    f("levelSpeed", levelSpeed);
    f("attackDelay", attackDelay);
    f("levelAttackDelay", levelAttackDelay);
    f("attackRange", attackRange);
    f("levelAttackRange", levelAttackRange);
    f("verticalDodge", verticalDodge);
    f("horizontalDodge", horizontalDodge);
    f("dodgeFrequency", dodgeFrequency);
    f("flyAnimationSpeed", flyAnimationSpeed);
    f("effectPrefabs", effectPrefabs);
}

void BatController::OnNetworkObjectInitialize() {
    SummonedObject::OnNetworkObjectInitialize();
    if (IsMine()) Host()->SetLayer(Layer::IgnoreRaycast);
    if (HasExecutionPermission()) {
        // Leaving here also skips the timer setup, which is harmless while the target stays empty:
        // Update returns at HasLiveTarget before it reaches the timer.
        if (!target) return; // it kills itself on its first hunt step
        target->LoseTargetableAbility.Add(this, &BatController::LoseTarget);
    }
    // A delay tuned to 0 or below would strike every frame and divide by zero.
    const float delay = std::max(AttackDelay(), Time::FixedStep);
    // With the default tuning, level 4 gives 2 - 0.25 * 4 = 1 second between strikes; level 8
    // would give 0 and gets the fixed step instead.
    attackTimer = Timer(delay, [this] { Attack(); });
    dodgeRadians = 0;
    // The inverse of the delay keeps the animation in pace with the strikes: a delay of 2 seconds
    // gives 0.5.
    if (animator) animator->SetFloat("attack_speed", 1 / delay);
    if (health) {
        health->ModifyImpact.Add(this, &SummonedObject::OnModifyImpact);
        health->Died.Add(this, &BatController::OnDied);
    }
}

void BatController::Update() {
    if (!IsNetworkObjectInitialized() || !HasExecutionPermission()) return;
    if (health && health->IsDead()) {
        MoveTo(Vector3(0));
        return;
    }
    if (!HasLiveTarget()) return;
    if (animator) animator->SetFloat("forward", AnimationForward(character, flyAnimationSpeed));
    const Ref<Transform> self = GetTransform();
    const Vector3 targetPosition = target->GetTransform()->Position();
    if (Distance(self->Position(), targetPosition) > AttackRange()) {
        self->LookAt(targetPosition);
        // No gravity is added, unlike for the two runners, so the bat keeps its height apart from
        // the climb towards its target and the vertical weave.
        MoveTo(self->Forward() * Speed() + Weave(horizontalDodge, dodgeFrequency, verticalDodge));
    } else if (attackTimer.Enabled()) {
        attackTimer.Update();
    } else {
        // Attack switches the timer off after each strike, and the next frame in reach switches it
        // on here for the following one.
        attackTimer.SetEnabled(true);
    }
}

void BatController::Attack() {
    SetAnimatorTrigger("attack");
    attackTimer.SetEnabled(false);
    if (!target) return;
    for (const Ref<EffectBase>& effect : effectPrefabs) target->ReceiveEffect(effect, impactSource);
}

void BatController::OnDied(Ref<Health>, ImpactSourceRef) { SetAnimatorTrigger("die"); }

void BatController::LoseTarget(Ref<EffectReceiver> lost) {
    // Only the subscription ends. The target stays set, so the hunt goes on, whereas the wolf
    // answers the same event with its blast.
    if (lost) lost->LoseTargetableAbility.Remove(this, &BatController::LoseTarget);
}

void BatController::WhenDestroyed() {
    // The target can outlive the bat, and its event must not call into a destroyed object.
    if (target) target->LoseTargetableAbility.Remove(this, &BatController::LoseTarget);
    SummonedObject::WhenDestroyed();
}

std::vector<StatDescription> BatController::GetStatsDescriptions() const {
    return LifetimeAndEffects(lifeTime, effectPrefabs);
}

// --- Wolf ---

void WolfController::Describe(Fields& f) {
    SummonedObject::Describe(f);
    f("speed", speed);
    f("explodeDelay", explodeDelay);
    f("explodeRadius", explodeRadius);
    f("expolodeDamage", expolodeDamage);
    f("attackRange", attackRange);
    f("horizontalDodge", horizontalDodge);
    f("dodgeFrequency", dodgeFrequency);
    f("runAnimationSpeed", runAnimationSpeed);
    f("effectPrefabs", effectPrefabs);
}

void WolfController::Init(ImpactSourceRef source) {
    SummonedObject::Init(std::move(source));
    if (!HasExecutionPermission()) return;
    // Subscribes only if the target is already set at this point; one set later would not be
    // listened to.
    if (target) target->LoseTargetableAbility.Add(this, &WolfController::LoseTarget);
    dodgeRadians = 0;
    if (health) {
        health->ModifyImpact.Add(this, &SummonedObject::OnModifyImpact);
        health->Died.Add(this, &WolfController::OnSummonDeath);
    }
}

void WolfController::Update() {
    if (!IsNetworkObjectInitialized() || !HasExecutionPermission()) return;
    if (health && health->IsDead()) {
        // A dead wolf stands still while the fuse lit by its death runs out.
        MoveTo(Vector3(0));
        return;
    }
    if (!HasLiveTarget()) return;
    const Ref<Transform> self = GetTransform();
    const Vector3 targetPosition = target->GetTransform()->Position();
    // Once the fuse burns, the wolf no longer gives chase, even if the target moves out of range.
    if (Distance(self->Position(), targetPosition) > attackRange && !exploding) {
        if (animator) animator->SetFloat("forward", AnimationForward(character, runAnimationSpeed));
        self->LookAt(targetPosition);
        // Gravity goes in as a velocity, so it pulls the wolf down at a steady rate and does not
        // build up from frame to frame.
        MoveTo(self->Forward() * float(speed) + Physics::Gravity + Weave(horizontalDodge, dodgeFrequency));
    } else {
        MoveTo(Vector3(0));
        if (!exploding) Explode();
    }
}

// Touching the target lights the fuse even when the distance between their positions is still
// above attackRange, as it can be with a wide target. The collider may sit on a child object,
// hence the search through its parents.
void WolfController::WhenMoverTouched(const PhysicsHit& contact) {
    if (!IsNetworkObjectInitialized() || !HasExecutionPermission() || !target || !contact.collider) return;
    const Ref<EffectReceiver> touched = contact.collider->FindInParents<EffectReceiver>();
    if (touched && touched->NetId() == target->NetId()) Explode();
}

void WolfController::OnSummonDeath(Ref<Health>, ImpactSourceRef) {
    SetAnimatorTrigger("die");
    Explode();
}

void WolfController::LoseTarget(Ref<EffectReceiver>) {
    SetAnimatorTrigger("die");
    Explode();
}

void WolfController::Explode() {
    // Reach, touch, death and a lost target all lead here, possibly in the same frame. The flag is
    // never cleared, so only the first of them starts the routine.
    if (!HasExecutionPermission() || exploding) return;
    exploding = true;
    explodeCoroutine = StartRoutine(DelayedExplosion());
}

Routine WolfController::DelayedExplosion() {
    SetAnimatorTrigger("attack");
    const Ref<Transform> self = GetTransform();
    // LookAt may have tilted the wolf up or down towards its target; keeping only the yaw sets it
    // upright for the blast.
    self->SetRotation(Euler(0, EulerAngles(self->Rotation()).y, 0));
    float t = explodeDelay;
    // With frames of 0.03 seconds the default 0.1 falls to 0.07, 0.04, 0.01 and -0.02, so the
    // blast comes after four frames. A delay of 0 or less skips the wait.
    while (t > 0) {
        t -= Time::Delta();
        co_await NextFrame();
    }
    // The blast is centred one unit above the wolf's position, and it has to come before the wolf
    // is destroyed.
    ApplyImpact(self->Position() + Vector3(0, 1, 0));
    DestroySpawnableObject();
}

void WolfController::ApplyImpact(Vector3 contactPoint) {
    const TargetFinderQuery query(GetImpactOwner());
    // Each receiver found gets the full list of effects; its distance from the centre plays no
    // part here.
    for (const Ref<EffectReceiver>& receiver : TargetFinder::OverlapSphere(query, contactPoint, explodeRadius))
        if (receiver) receiver->ReceiveEffects(effectPrefabs, impactSource);
}

// Runs from both DestroySpawnableObject and WhenDestroyed, and also on peers that never
// subscribed, so Remove has to cope with a handler that is not there.
void WolfController::Unsubscribe() {
    if (target) target->LoseTargetableAbility.Remove(this, &WolfController::LoseTarget);
    if (health) {
        health->ModifyImpact.Remove(this, &SummonedObject::OnModifyImpact);
        health->Died.Remove(this, &WolfController::OnSummonDeath);
    }
}

void WolfController::DestroySpawnableObject() {
    // Detaching first keeps a death or a lost target during the teardown from lighting the fuse.
    Unsubscribe();
    SummonedObject::DestroySpawnableObject();
}

void WolfController::WhenDestroyed() {
    Unsubscribe();
    SummonedObject::WhenDestroyed();
}

std::vector<StatDescription> WolfController::GetStatsDescriptions() const {
    return {StatDescription{"Duration", lifeTime, 0}, StatDescription{"Damage", expolodeDamage, 0}};
}

// --- Fire spirit ---

void FireSpiritController::Describe(Fields& f) {
    SummonedObject::Describe(f);
    f("attackRange", attackRange);
    f("explodeDelay", explodeDelay);
    f("horizontalDodge", horizontalDodge);
    f("dodgeFrequency", dodgeFrequency);
    f("speed", speed);
    f("effectPrefabs", effectPrefabs);
    f("transform", transform);
    f("targetDetectorModule", targetDetectorModule);
}

void FireSpiritController::OnValidate() {
    SummonedObject::OnValidate();
    // Fills in only what is empty, so references that were set by hand stay.
    if (!transform) transform = GetTransform();
    if (!targetDetectorModule) targetDetectorModule = FindComponent<TargetDetectorModule>();
}

void FireSpiritController::OnNetworkObjectInitialize() {
    SummonedObject::OnNetworkObjectInitialize();
    if (IsMine()) Host()->SetLayer(Layer::IgnoreRaycast);
}

void FireSpiritController::Update() {
    if (!IsNetworkObjectInitialized() || !HasExecutionPermission()) return;
    // The target is tested before the fuse, so a spirit whose target dies while the fuse burns
    // still kills itself.
    if (!HasLiveTarget() || exploding) return;
    const Ref<Transform> self = GetTransform();
    if (Distance(self->Position(), target->GetTransform()->Position()) > attackRange) {
        // The range is measured to the target's position, but the spirit heads for the point that
        // GetTargetPosition gives.
        self->LookAt(target->GetTargetPosition());
        MoveTo(self->Forward() * Speed() + Physics::Gravity + Weave(horizontalDodge, dodgeFrequency));
    } else {
        MoveTo(Vector3(0));
        exploding = true;
        explodeCoroutine = StartRoutine(DelayedExplosion());
    }
}

Routine FireSpiritController::DelayedExplosion() {
    float t = explodeDelay;
    while (t > 0) {
        t -= Time::Delta();
        co_await NextFrame();
    }
    // The fuse deals nothing itself: the burst is part of DestroySpawnableObject, so running out
    // of time has the same effect as reaching the target.
    DestroySpawnableObject();
}

void FireSpiritController::DestroySpawnableObject() {
    // The life timer and the burst may both end it within one frame; it bursts once.
    if (blasted) return;
    // Set before the effects go out, so a call that comes back here while they are dealt returns
    // at once.
    blasted = true;
    // The burst comes before the base class destroys the object, while the detector can still be
    // asked for its targets.
    if (HasExecutionPermission()) ApplyImpact();
    SummonedObject::DestroySpawnableObject();
}

void FireSpiritController::ApplyImpact() {
    // Without a detector the spirit still ends, but its burst reaches nobody.
    if (!targetDetectorModule) return;
    for (const Ref<EffectReceiver>& receiver : targetDetectorModule->GetTargets())
        if (receiver) receiver->ReceiveEffects(effectPrefabs, impactSource);
}

std::vector<StatDescription> FireSpiritController::GetStatsDescriptions() const {
    return LifetimeAndEffects(lifeTime, effectPrefabs);
}

} // namespace Torvane
