/*
 * Deals its effects, round after round, to the actors inside a trigger. Entering lists an actor in
 * `targets` and starts the one shared routine if it is idle; leaving or dying takes the actor off,
 * and the last one off stops the routine. A listed actor with a health also carries a subscription
 * to its Died event, so the list and the subscriptions must change together.
 */
#include "combat/targets/HitBox.h"

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/physics/colliders/Collider.h"
#include "shell/BattleManager.h"

#include <algorithm>

namespace Torvane {

REGISTER(HitBox);

void HitBox::Describe(Fields& f) {
    f("hitDelay", hitDelay);
    f("effects", effects);
}

void HitBox::WhenCreated() { hitCollider = FindComponent<Collider>(); }

void HitBox::WhenTriggerEntered(Ref<Collider> other) {
    const Ref<EffectReceiver> receiver = EffectReceiver::Of(other);
    // An actor already listed is skipped if another of its colliders enters, or it would be hit
    // twice a round and subscribed twice.
    if (!receiver || !receiver->HasExecutionPermission() || std::ranges::find(targets, receiver) != targets.end())
        return;
    // An actor without a health has no life to lose, and stands in the box like any other.
    Ref<Health> health;
    const bool hasHealth = receiver->TryGetActorComponent(health);
    if (hasHealth && !health->IsAlive()) return;
    targets.push_back(receiver);
    if (hasHealth) health->Died.Add(this, &HitBox::OnTargetDied);
    // A latecomer joins the wait in progress: with a delay of 1, actors entering at 0 and at 0.9
    // are both hit at 1.
    if (!applying.IsRunning()) applying = StartRoutine(Applying());
}

void HitBox::WhenTriggerExited(Ref<Collider> other) {
    const Ref<EffectReceiver> receiver = EffectReceiver::Of(other);
    if (receiver && receiver->HasExecutionPermission()) RemoveTarget(receiver);
}

void HitBox::OnTargetDied(Ref<Health> died, ImpactSourceRef) {
    Ref<EffectReceiver> receiver;
    if (died && died->TryGetActorComponent(receiver)) RemoveTarget(receiver);
}

void HitBox::RemoveTarget(const Ref<EffectReceiver>& receiver) {
    const auto found = std::ranges::find(targets, receiver);
    if (found == targets.end()) return;
    targets.erase(found);
    Ref<Health> health;
    if (receiver->TryGetActorComponent(health)) health->Died.Remove(this, &HitBox::OnTargetDied);
    if (targets.empty()) StopRoutine(applying);
}

Routine HitBox::Applying() {
    while (!targets.empty()) {
        co_await Seconds(hitDelay);
        // When an effect kills a target, OnTargetDied erases from `targets`; the copy keeps the
        // loop valid, and the second search skips whoever has gone since.
        const std::vector<Ref<EffectReceiver>> present = targets;
        for (const Ref<EffectReceiver>& target : present)
            if (target && std::ranges::find(targets, target) != targets.end())
                target->ReceiveEffects(effects, BattleManager::EnvironmentImpactSource());
    }
}

void HitBox::WhenDestroyed() {
    for (const Ref<EffectReceiver>& target : targets) {
        Ref<Health> health;
        if (target && target->TryGetActorComponent(health)) health->Died.Remove(this, &HitBox::OnTargetDied);
    }
    StopRoutine(applying);
    targets.clear();
}

} // namespace Torvane
