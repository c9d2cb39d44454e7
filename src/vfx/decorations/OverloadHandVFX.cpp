/*
 * Puts one copy of an effect in each of an actor's hands and lets other code show or hide the
 * pair. Creation happens at start if the hands are already there, or else when the snap controller
 * reports its points ready. ShowEffects works on the copies made so far, so it changes nothing
 * before CreateEffects has run.
 */
#include "vfx/decorations/OverloadHandVFX.h"

#include "actors/BaseController.h"
#include "combat/effects/EffectReceiver.h"
#include "engine/content/Fields.h"
#include "visuals/skins/SnapPoint.h"

namespace Torvane {

REGISTER(OverloadHandVFX);

namespace {

// The actor's hands are found through its effect receiver; its snap controller says when its body has brought them.
Ref<SnapController> SnapsOf(const Ref<BaseController>& actor) {
    return actor && actor->effectReceiver ? actor->FindComponent<SnapController>() : nullptr;
}

} // namespace

void OverloadHandVFX::Describe(Fields& f) {
    f("baseController", baseController);
    f("overloadHandEffectPrefab", overloadHandEffectPrefab);
}

void OverloadHandVFX::DescribeOperations(Operations& op) { op("ShowEffects", &OverloadHandVFX::ShowEffects); }

void OverloadHandVFX::WhenStarted() {
    const Ref<SnapController> snaps = SnapsOf(baseController);
    // The left hand stands for both: a point equal to the controller's own transform means that
    // the body has not arrived.
    if (!snaps || !overloadHandEffectPrefab) return;
    // The hands come with the body, which may load after the actor: until then the points fall back to the actor.
    if (snaps->GetSpanPointTransform(SnapPointType::LeftHand) == snaps->GetTransform()) {
        waitingForHands = true;
        snaps->OnSnapPointsInited.Add(this, &OverloadHandVFX::CreateEffects);
        return;
    }
    CreateEffects();
}

void OverloadHandVFX::WhenDestroyed() {
    // The controller is looked up afresh, not stored, so the actor may already be gone by now; the
    // flag limits the removal to a subscription still pending.
    if (const Ref<SnapController> snaps = SnapsOf(baseController); snaps && waitingForHands)
        snaps->OnSnapPointsInited.Remove(this, &OverloadHandVFX::CreateEffects);
}

void OverloadHandVFX::CreateEffects() {
    const Ref<SnapController> snaps = SnapsOf(baseController);
    // Reached either directly from WhenStarted or through the event. In the second case it
    // unsubscribes first, so that a later report cannot add a second pair.
    if (waitingForHands) {
        waitingForHands = false;
        snaps->OnSnapPointsInited.Remove(this, &OverloadHandVFX::CreateEffects);
    }
    for (const SnapPointType hand : {SnapPointType::LeftHand, SnapPointType::RightHand}) {
        const Ref<Transform> point = baseController->effectReceiver->GetSpanPointTransform(hand);
        const Ref<SceneObject> effect = Instantiate(overloadHandEffectPrefab, point->Host());
        // Centres the copy on the hand, whatever position the prefab carried.
        effect->GetTransform()->SetLocalPosition({});
        effects.push_back(effect);
    }
    // The copies start hidden until ShowEffects is called with true.
    ShowEffects(false);
}

void OverloadHandVFX::ShowEffects(bool state) {
    for (const Ref<SceneObject>& effect : effects)
        if (effect && effect->IsActiveSelf() != state) effect->SetActive(state);
}

void OverloadHandVFX::ShowOverloadState(float, float) {}

} // namespace Torvane
