/*
 * Eases the weights of hand and body IK over time and feeds them to the animator's rig. SetUp
 * comes first: it supplies the limits and target objects and starts a routine that moves the
 * weights at the end of each frame, towards the wanted ranges while IK is active and towards zero
 * otherwise. OnIkPass only reads the weights, so a new range takes hold gradually.
 */
#include "visuals/ik/AnimatorIK.h"

#include "engine/animation/Animator.h"
#include "engine/animation/IkRig.h"
#include "engine/content/Fields.h"

#include <cmath>

namespace Torvane {

REGISTER(IKLibrary);
REGISTER(AnimatorIK);

void IkWeights::Describe(Fields& f) {
    f("leftFootWeightPosition", leftFootWeightPosition);
    f("leftFootWeightRotation", leftFootWeightRotation);
    f("rightFootWeightPosition", rightFootWeightPosition);
    f("rightFootWeightRotation", rightFootWeightRotation);
    f("leftHandWeightPosition", leftHandWeightPosition);
    f("leftHandWeightRotation", leftHandWeightRotation);
    f("rightHandWeightPosition", rightHandWeightPosition);
    f("rightHandWeightRotation", rightHandWeightRotation);
    f("lookAtWeight", lookAtWeight);
}

void IkTransfornContainer::Describe(Fields& f) {
    f("bodyObj", bodyObj);
    f("leftFootObj", leftFootObj);
    f("rightFootObj", rightFootObj);
    f("leftHandObj", leftHandObj);
    f("rightHandObj", rightHandObj);
    f("lookAtObj", lookAtObj);
}

void AnimatorIkWeightController::Calibrate(float left, float right, float body) {
    Step(left, right, body, speedLerp, speedLerp);
}

void AnimatorIkWeightController::SetToZero() { Step(0, 0, 0, zeroIkRange, zeroBodyIkRange); }

// Drops the weights at once, whereas SetToZero eases them down over several frames.
void AnimatorIkWeightController::Reload() { leftHandIkWeight = rightHandIkWeight = bodyIkWeight = 0; }

void AnimatorIkWeightController::Step(float left, float right, float body, float handRate, float bodyRate) {
    const float t = Time::Delta();
    const auto ease = [](float& weight, float target, float factor) {
        // Each step covers a share of the gap that is left: from 0 towards 1 with a factor of 0.1,
        // the weight becomes 0.1, then 0.19. Within Precision it stops, so it may rest just beside
        // the target.
        if (std::abs(weight - target) > Precision) weight = Lerp(weight, target, factor);
    };
    if (!disableHand) {
        ease(leftHandIkWeight, left, t * handRate);
        ease(rightHandIkWeight, right, t * handRate);
    }
    if (!disableBody) ease(bodyIkWeight, body, t * bodyRate);
    // The clamps also apply to disabled parts. The library sets the ceiling for each hand: with a
    // limit of 0.6 and a target of 1, the weight climbs to 0.6 and is held there.
    leftHandIkWeight = Clamp(leftHandIkWeight, 0.f, ikLibrary ? ikLibrary->leftHandWeightPosition : 1.f);
    rightHandIkWeight = Clamp(rightHandIkWeight, 0.f, ikLibrary ? ikLibrary->rightHandWeightPosition : 1.f);
    bodyIkWeight = Clamp01(bodyIkWeight);
}

void AnimatorIK::Describe(Fields& f) {
    f("animator", animator);
    f("headWeight", headWeight);
    f("ikActive", ikActive);
    f("leftHandIkRange", leftHandIkRange);
    f("rightHandIkRange", rightHandIkRange);
    f("bodyIkRange", bodyIkRange);
    f("ikClampWeight", ikClampWeight);
}

void AnimatorIK::WhenCreated() {
    if (animator) animator->IkPass.Add(this, &AnimatorIK::OnIkPass);
}

void AnimatorIK::WhenDestroyed() {
    if (animator) animator->IkPass.Remove(this, &AnimatorIK::OnIkPass);
}

void AnimatorIK::SetUp(Ref<IKLibrary> library, const IkTransfornContainer& container) {
    ikLibrary = library;
    ikTransfornContainer = container;
    animatorIkWeightController = AnimatorIkWeightController(ikLibrary);
    // Comes before the flag is set, so that on a first set-up WhenEnabled returns early and does
    // not clear ikActive and the ranges.
    SetEnabled(true);
    initialized = true;
    // Two loops at once would ease the weights twice a frame.
    StopRoutine(weightRoutine);
    weightRoutine = StartRoutine(UpdateWeights());
}

// Enabled again after its set-up, it starts over with its IK off until something switches it on.
void AnimatorIK::WhenEnabled() {
    if (!initialized) return;
    animatorIkWeightController.Reload();
    debugBlock = false;
    ikActive = false;
    leftHandIkRange = rightHandIkRange = bodyIkRange = 0;
    StopRoutine(weightRoutine);
    weightRoutine = StartRoutine(UpdateWeights());
    if (animator) animator->Rebind();
}

void AnimatorIK::WhenDisabled() { debugBlock = true; }

Routine AnimatorIK::UpdateWeights() {
    for (;;) {
        // The wait comes first, so a newly started routine leaves the weights alone until the
        // frame ends.
        co_await EndOfFrame();
        if (ikActive)
            animatorIkWeightController.Calibrate(leftHandIkRange, rightHandIkRange, bodyIkRange);
        else
            animatorIkWeightController.SetToZero();
    }
}

void AnimatorIK::OnIkPass(int) {
    if (!initialized || debugBlock || !animator) return;
    IkRig& rig = animator->Ik();
    // Looking stops at once, and the hand goals are not updated. The routine still eases the
    // stored weights down, so IK switched on again soon resumes from wherever they have got to.
    if (!ikActive) return rig.SetLookWeights({0, 0, 0, 0, 0});
    const float lookAtWeight = ikLibrary ? ikLibrary->lookAtWeight : 1;
    rig.SetLookWeights({lookAtWeight, animatorIkWeightController.BodyIkWeight(), headWeight, 1, ikClampWeight});
    if (ikTransfornContainer.lookAtObj) rig.SetLookPosition(ikTransfornContainer.lookAtObj->GetTransform()->Position());
    rig.SetPositionWeight(IkGoal::LeftHand, animatorIkWeightController.LeftHandIkWeight());
    rig.SetPositionWeight(IkGoal::RightHand, animatorIkWeightController.RightHandIkWeight());
    // The hand weights are set even without a target object; only the goal's position is then left
    // alone.
    if (ikTransfornContainer.leftHandObj)
        rig.SetPosition(IkGoal::LeftHand, ikTransfornContainer.leftHandObj->GetTransform()->Position());
    if (ikTransfornContainer.rightHandObj)
        rig.SetPosition(IkGoal::RightHand, ikTransfornContainer.rightHandObj->GetTransform()->Position());
}

} // namespace Torvane
