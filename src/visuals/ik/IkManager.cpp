/*
 * Connects scene objects to IK in two separate ways. IkManager waits for the local player to spawn
 * and then for its own actor's skin to load, and passes its library and container to that skin's
 * AnimatorIK. IK works alone inside its animator's IK pass: switched on, it copies the objects'
 * poses into the rig, and switched off, it copies the rig's poses back to the objects.
 */
#include "visuals/ik/IkManager.h"

#include "actors/BaseController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/IkRig.h"
#include "engine/content/Fields.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "visuals/skins/Skin.h"

namespace Torvane {

REGISTER(IkManager);
REGISTER(IK);

void IkManager::Describe(Fields& f) {
    f("playerController", playerController);
    f("ikLibrary", ikLibrary);
    f("ikTransfornContainer", ikTransfornContainer);
}

void IkManager::WhenStarted() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &IkManager::OnLocalPlayerSpawned);
}

// Destruction can come at either stage of the wait, so both are cancelled; the player manager is
// looked up again and may be gone by now.
void IkManager::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &IkManager::OnLocalPlayerSpawned);
    if (playerController) playerController->onSkinLoaded.StopWaitEvent(this, &IkManager::OnSkinLoaded);
}

// The spawned player serves only as a signal; the skin awaited is that of the playerController
// assigned to this component.
void IkManager::OnLocalPlayerSpawned(Ref<PlayerController>) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &IkManager::OnLocalPlayerSpawned);
    if (playerController) playerController->onSkinLoaded.WaitEvent(this, &IkManager::OnSkinLoaded);
}

// Runs only from playerController's own event, hence no null check on it. Leaving the event first
// limits the set-up to one skin.
void IkManager::OnSkinLoaded(Ref<Skin> skin) {
    playerController->onSkinLoaded.StopWaitEvent(this, &IkManager::OnSkinLoaded);
    if (skin && skin->animatorIk) skin->animatorIk->SetUp(ikLibrary, ikTransfornContainer);
}

// Both bases have their own Describe, so each is called by name to list its fields beside
// ikActive.
void IK::Describe(Fields& f) {
    f("ikActive", ikActive);
    IkTransfornContainer::Describe(f);
    IkWeights::Describe(f);
}

void IK::WhenStarted() {
    avatar = FindComponent<Animator>();
    if (avatar) avatar->IkPass.Add(this, &IK::OnIkPass);
}

void IK::WhenDestroyed() {
    if (avatar) avatar->IkPass.Remove(this, &IK::OnIkPass);
}

void IK::OnIkPass(int) {
    if (!avatar) return;
    IkRig& rig = avatar->Ik();
    // Holds references to the object fields, so it is meant to live no longer than the pass.
    // Rebuilding the table each time lets changed weights and objects take effect on the next
    // pass.
    struct Limb {
        IkGoal goal;
        const Ref<SceneObject>& object;
        float position, rotation;
    };
    const Limb limbs[] = {{IkGoal::LeftFoot, leftFootObj, leftFootWeightPosition, leftFootWeightRotation},
                          {IkGoal::RightFoot, rightFootObj, rightFootWeightPosition, rightFootWeightRotation},
                          {IkGoal::LeftHand, leftHandObj, leftHandWeightPosition, leftHandWeightRotation},
                          {IkGoal::RightHand, rightHandObj, rightHandWeightPosition, rightHandWeightRotation}};
    if (ikActive) {
        for (const Limb& limb : limbs) {
            rig.SetPositionWeight(limb.goal, limb.position);
            rig.SetRotationWeight(limb.goal, limb.rotation);
        }
        rig.SetLookWeights({lookAtWeight, 0.3f, 0.6f, 1, 0.5f});
        if (bodyObj) {
            rig.SetBodyPosition(bodyObj->GetTransform()->Position());
            rig.SetBodyRotation(bodyObj->GetTransform()->Rotation());
        }
        for (const Limb& limb : limbs)
            if (limb.object) {
                rig.SetPosition(limb.goal, limb.object->GetTransform()->Position());
                rig.SetRotation(limb.goal, limb.object->GetTransform()->Rotation());
            }
        if (lookAtObj) rig.SetLookPosition(lookAtObj->GetTransform()->Position());
        return;
    }
    // With no weight on the goals the animation plays unbent, and the objects follow it below.
    // Switching on later therefore starts from the current pose.
    for (const Limb& limb : limbs) {
        rig.SetPositionWeight(limb.goal, 0);
        rig.SetRotationWeight(limb.goal, 0);
    }
    rig.SetLookWeights({0, 0, 0, 0, 0});
    if (bodyObj) {
        bodyObj->GetTransform()->SetPosition(rig.BodyPosition());
        bodyObj->GetTransform()->SetRotation(rig.BodyRotation());
    }
    for (const Limb& limb : limbs)
        if (limb.object) {
            limb.object->GetTransform()->SetPosition(rig.Position(limb.goal));
            limb.object->GetTransform()->SetRotation(rig.Rotation(limb.goal));
        }
    // The gaze has no pose to read back, so its object goes half a unit up and one unit ahead in
    // the body's own frame. A body at (0, 1, 0) without rotation puts it at (0, 1.5, 1).
    if (lookAtObj)
        lookAtObj->GetTransform()->SetPosition(rig.BodyPosition() + rig.BodyRotation() * Vector3(0, 0.5f, 1));
}

} // namespace Torvane
