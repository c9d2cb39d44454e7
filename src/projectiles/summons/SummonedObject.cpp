/*
 * Gives summons their shared life cycle and the helpers of their hunt. WhenCreated finds the
 * components, SetTarget resolves the prey, and initialisation arranges for a summon made before
 * the match has started to die when the game prepares to start. A subclass then hunts frame by
 * frame: HasLiveTarget decides whether to go on, Weave adds a swing to the velocity, and MoveTo
 * turns that velocity into a step.
 */
#include "projectiles/summons/SummonedObject.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleMover.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "net/replication/sync/AnimatorView.h"

#include <cmath>

namespace Torvane {

void SummonedObject::WhenCreated() {
    SpawnableObject::WhenCreated();
    animator = FindInChildren<Animator>();
    character = FindComponent<CapsuleMover>();
    health = FindComponent<Health>();
    animatorView = FindInChildren<AnimatorView>();
}

Ref<GameMode> SummonedObject::GetGameMode() const { return MatchGameMode(); }

void SummonedObject::SetTarget(int netId) {
    // An id of -1 stands for no target.
    target = netId == -1 ? nullptr : NetworkBehaviour::FindNetworkBehaviour<EffectReceiver>(netId);
}

void SummonedObject::OnNetworkObjectInitialize() {
    SpawnableObject::OnNetworkObjectInitialize();
    const Ref<GameMode> mode = GetGameMode();
    if (mode && !mode->IsGameStarted) {
        // Remembers the subscription, so that WhenDestroyed undoes it only if it is still in
        // place.
        waitsForStart = true;
        mode->onPrepareForGameStart.WaitEvent(this, &SummonedObject::PrepareForGameStart);
    }
}

void SummonedObject::WhenDestroyed() {
    if (!waitsForStart) return;
    if (const Ref<GameMode> mode = GetGameMode())
        mode->onPrepareForGameStart.StopWaitEvent(this, &SummonedObject::PrepareForGameStart);
}

void SummonedObject::PrepareForGameStart() {
    if (const Ref<GameMode> mode = GetGameMode())
        mode->onPrepareForGameStart.StopWaitEvent(this, &SummonedObject::PrepareForGameStart);
    waitsForStart = false;
    // The death travels with the health's own calls, so only the owner deals it.
    if (HasExecutionPermission()) KillSelf();
}

void SummonedObject::KillSelf() {
    // HasLiveTarget can call this frame after frame; the test keeps a dead summon from being
    // killed again.
    if (health && !health->IsDead()) health->ApplyDeadlyImpact(ImpactSource::Environment(*this));
}

bool SummonedObject::HasLiveTarget() {
    if (target) {
        const Ref<Health> targetHealth = target->GetActorComponent<Health>();
        // A target without Health counts as live, since there is nothing that could report its
        // death.
        if (!targetHealth || !targetHealth->IsDead()) return true;
    }
    KillSelf();
    return false;
}

void SummonedObject::MoveTo(Vector3 velocity) {
    if (character) character->Move(velocity * Time::Delta());
}

Vector3 SummonedObject::Weave(float horizontal, float frequency, float vertical) {
    const Ref<Transform> self = GetTransform();
    // At phase 0 the swing is all horizontal, a quarter turn later all vertical. The phase moves
    // on by frequency radians per call, so at 0.1 about 63 calls make a full turn.
    const Vector3 swing =
        self->Up() * (vertical * std::sin(dodgeRadians)) + self->Right() * (horizontal * std::cos(dodgeRadians));
    constexpr float FullTurn = 6.2831855f;
    dodgeRadians = std::fmod(dodgeRadians + frequency, FullTurn);
    return swing;
}

void SummonedObject::SetAnimatorTrigger(const char* name) {
    if (!animator) return;
    animator->SetTrigger(name);
    if (animatorView) animatorView->CacheTriggers();
}

void SummonedObject::OnModifyImpact(Ref<Health>, Impact& impact) {
    const Shared<ImpactOwner> owner = GetImpactOwner();
    // An impact without a source or an owner counts as a stranger's: it keeps its value and causes
    // the flinch.
    const Shared<ImpactOwner>& hitter = impact.impactSource ? impact.impactSource->impactOwner : nullptr;
    if (owner && hitter && hitter->NetId() == owner->NetId())
        impact.SetCurrentValue(0);
    else
        SetAnimatorTrigger("damage");
}

} // namespace Torvane
