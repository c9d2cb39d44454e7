/*
 * Plants a standing actor's feet by casting a ray down from each foot during the animator's IK
 * pass and easing that foot's goal towards the hit. SetUp stores the configured weights and ray
 * length, then starts a routine that follows the player's moving state. The routine writes
 * canUseIK and the pass reads it: true means the actor is moving, so both feet are released.
 * Moving also collapses the weights and the ray, and standing still lets them grow back to the
 * stored values. SetUp needs the skin to have its controller already.
 */
#include "visuals/ik/FootIKSmooth.h"

#include "actors/BaseController.h"
#include "actors/movement/Movement.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/effects/IFootIkInteractive.h"
#include "engine/animation/Animator.h"
#include "engine/animation/IkRig.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "visuals/animation/AnimController.h"
#include "visuals/ik/AnimatorIK.h"
#include "visuals/skins/Skin.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(FootIKSmooth);

void FootIKSmooth::Describe(Fields& f) {
    f("footLeftPosition", footLeftPosition);
    f("footRightPosition", footRightPosition);
    f("offsetFootRay", offsetFootRay);
    f("offset", offset);
    f("RayMask", RayMask);
    f("speedIk", speedIk);
    f("timeDelay", timeDelay);
    f("maxDistance", maxDistance);
    f("IkActive", IkActive);
    f("WeightPositionRight", WeightPositionRight);
    f("WeightPositionLeft", WeightPositionLeft);
    f("WeightRotationRight", WeightRotationRight);
    f("workDelay", workDelay);
}

void FootIKSmooth::WhenCreated() {
    skin = FindComponent<Skin>();
    animator = FindComponent<Animator>();
    animatorIk = FindComponent<AnimatorIK>();
    if (animator) animator->IkPass.Add(this, &FootIKSmooth::OnIkPass);
}

// The pass was joined at creation, but the effect events only in SetUp, so a component destroyed
// before that has no receiver to leave.
void FootIKSmooth::WhenDestroyed() {
    if (animator) animator->IkPass.Remove(this, &FootIKSmooth::OnIkPass);
    if (!effectReceiver) return;
    effectReceiver->OnEffectAdded.Remove(this, &FootIKSmooth::OnEffectAdded);
    effectReceiver->OnEffectRemove.Remove(this, &FootIKSmooth::OnEffectRemove);
}

// The goals start at the feet's present places, so the first ease has no distance to cover from
// the world origin.
void FootIKSmooth::SetUp() {
    if (footLeftPosition) leftFootIkPosition = footLeftPosition->GetTransform()->Position();
    if (footRightPosition) rightFootIkPosition = footRightPosition->GetTransform()->Position();
    // Saved because the pass overwrites the public weights while the actor moves; these copies are
    // what they ease back to.
    originWeightLeftPosition = WeightPositionLeft;
    originWeightRightPosition = WeightPositionRight;
    const Ref<BaseController> controller = skin ? skin->controller : nullptr;
    if (!controller) return Log::Warning("Controller is null");
    movement = controller->FindComponent<Movement>();
    playerAnimController = controller->baseAnimController.As<PlayerAnimController>();
    if (!playerAnimController) return SetEnabled(false);
    originMaxDistance = maxDistance;
    Deploy();
    effectReceiver = controller->effectReceiver;
    if (!effectReceiver) return;
    effectReceiver->OnEffectAdded.Add(this, &FootIKSmooth::OnEffectAdded);
    effectReceiver->OnEffectRemove.Add(this, &FootIKSmooth::OnEffectRemove);
}

// Stopping the old routine first keeps a single writer of canUseIK. Calling this again also
// repeats the workDelay wait, during which the feet are released.
void FootIKSmooth::Deploy() {
    StopRoutine(tracking);
    tracking = StartRoutine(Track());
}

// Holds the feet free for workDelay, then loops between waiting for a start and waiting for a
// stop. canUseIK is true between the two, that is, while the actor moves.
Routine FootIKSmooth::Track() {
    canUseIK = false;
    IkActive = false;
    co_await Seconds(workDelay);
    IkActive = true;
    initialized = true;
    for (;;) {
        co_await Until([this] { return !playerAnimController || playerAnimController->IsMoving(); });
        // Early in the game a start never lets the feet go.
        while (Time::Now() < timeDelay && playerAnimController && playerAnimController->IsMoving())
            co_await NextFrame();
        // The loop above ends when timeDelay is reached or when the actor stops. With timeDelay 5,
        // a move from 4 to 4.5 seconds ends here and waits for the next start, while a move that
        // lasts past 5 goes on to release the feet.
        if (Time::Now() < timeDelay) continue;
        canUseIK = true;
        co_await Until([this] { return !playerAnimController || !playerAnimController->IsMoving(); });
        canUseIK = false;
    }
}

void FootIKSmooth::OnIkPass(int) {
    if (!initialized || !animator) return;
    IkRig& rig = animator->Ik();
    const auto release = [&](IkGoal goal) {
        rig.SetPositionWeight(goal, 0);
        rig.SetRotationWeight(goal, 0);
    };
    // Switched off, the pass clears the rig's weights but leaves the eased values alone. Moving,
    // it resets them too, so that the next stop eases in from nothing.
    if (!IkActive || canUseIK) {
        release(IkGoal::LeftFoot);
        release(IkGoal::RightFoot);
        if (!IkActive) return;
        WeightPositionLeft = WeightPositionRight = 0;
        leftFootWeight = rightFootWeight = 0;
        // Such a short ray rarely reaches the ground, so after a stop the feet catch it as the ray
        // grows back.
        maxDistance = 0.01f;
        // The targets go with the feet meanwhile: once the actor stands again, each foot is planted where it is,
        // not drawn back to where it stood before he moved.
        if (footLeftPosition) leftFootIkPosition = footLeftPosition->GetTransform()->Position();
        if (footRightPosition) rightFootIkPosition = footRightPosition->GetTransform()->Position();
        return;
    }
    // Each frame closes a share of the gap equal to the frame's seconds. From 0 towards 1 at 0.02
    // s, the weight becomes 0.02, then 0.0396, and it stops easing within 0.01 of the goal.
    const float t = Time::Delta();
    if (std::abs(WeightPositionLeft - originWeightLeftPosition) > 0.01f) {
        WeightPositionLeft = Lerp(WeightPositionLeft, originWeightLeftPosition, t);
        WeightPositionRight = Lerp(WeightPositionRight, originWeightRightPosition, t);
    }
    if (std::abs(maxDistance - originMaxDistance) > 0.01f) maxDistance = Lerp(maxDistance, originMaxDistance, t);
    const std::optional<float> right =
        PlaceFoot(IkGoal::RightFoot, footRightPosition, WeightPositionRight, rightFootWeight, rightFootIkPosition);
    const std::optional<float> left =
        PlaceFoot(IkGoal::LeftFoot, footLeftPosition, WeightPositionLeft, leftFootWeight, leftFootIkPosition);
    // On a slope the lower foot cannot reach the ground from where the body stands, so the body sinks to it.
    if (left && right) {
        // The 0 in the minimum means the body is never lifted. With offsets of -0.2 and 0.1 and
        // weights of 0.5 and 0.8, it sinks by 0.2 * 0.5 = 0.1, in step with the less planted foot.
        const float sink = std::min({*left, *right, 0.f}) * std::min(leftFootWeight, rightFootWeight);
        rig.SetBodyPosition(rig.BodyPosition() + Vector3(0, sink, 0));
    }
}

std::optional<float> FootIKSmooth::PlaceFoot(IkGoal goal, const Ref<SceneObject>& foot, float target, float& weight,
                                             Vector3& ikPosition) {
    if (!foot) return std::nullopt;
    IkRig& rig = animator->Ik();
    const Ray ray(foot->GetTransform()->Position() + offsetFootRay, Directions::Down);
    const std::optional<PhysicsHit> hit = Physics::CastRay(ray, maxDistance, {RayMask});
    // A miss drops the weight at once instead of easing it, and the empty result keeps the body
    // from sinking for this pass.
    if (!hit) {
        weight = 0;
        rig.SetPositionWeight(goal, 0);
        rig.SetRotationWeight(goal, 0);
        return std::nullopt;
    }
    const float t = Time::Delta() * speedIk;
    // The target is itself still easing after a stop, so the foot follows through two eases, this
    // one scaled by speedIk.
    if (std::abs(weight - target) > 0.01f) weight = Lerp(weight, target, t);
    rig.SetPositionWeight(goal, weight);
    rig.SetRotationWeight(goal, weight);
    ikPosition = Lerp(ikPosition, hit->point + offset, t);
    rig.SetPosition(goal, ikPosition);
    if (WeightRotationRight > 0) {
        // Flattening the forward direction onto the ground plane tilts the foot with the slope
        // while it keeps the object's heading.
        const Vector3 forward = ProjectOnPlane(GetTransform()->Forward(), hit->normal);
        rig.SetRotation(goal, LookRotation(forward, hit->normal));
    }
    return ikPosition.y - foot->GetTransform()->Position().y;
}

// The cast gives null for an effect without the interface, so such effects are not listed.
void FootIKSmooth::OnEffectAdded(Ref<EffectBase> effect) {
    if (const Ref<IFootIkInteractive> interactive = effect.As<IFootIkInteractive>();
        interactive && interactive->DisableIk())
        footIkList.push_back(effect);
}

void FootIKSmooth::OnEffectRemove(Ref<EffectBase> effect) { std::erase(footIkList, effect); }

} // namespace Torvane
