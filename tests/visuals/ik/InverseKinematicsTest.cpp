/*
 * Checks three ways of bending an animated body to targets: the weight controller on its own, the
 * smoothing that plants the shipped player's feet, and the limb driver that pulls a hand to an
 * object. The tests advance simulated time and then read weights, ray lengths or bone positions.
 * The feet tests share a fixture that stops at half a second, while foot placement is still off,
 * so they have to step further before they can expect planted feet.
 */
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/IkRig.h"
#include "match/MatchFixture.h"
#include "support/NetworkParts.h"
#include "visuals/animation/AnimController.h"
#include "visuals/ik/AnimatorIK.h"
#include "visuals/ik/FootIKSmooth.h"
#include "visuals/ik/IkManager.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(AnimatorIkWeights, EaseTowardsTheirTargetsWithinTheLibrarysCaps) {
    TestWorld world;
    IKLibrary library;
    // The cap is below the target of 1 given to Calibrate, so the left hand must stop at 0.4 while
    // the right hand, whose cap stays at its default, goes on to 1.
    library.leftHandWeightPosition = 0.4f;
    AnimatorIkWeightController weights(&library);
    for (int frame = 0; frame < 200; ++frame) {
        world.Step(Time::FixedStep);
        weights.Calibrate(1, 1, 3);
    }
    EXPECT_FLOAT_EQ(weights.LeftHandIkWeight(), 0.4f);
    EXPECT_NEAR(weights.RightHandIkWeight(), 1, AnimatorIkWeightController::Precision);
    EXPECT_FLOAT_EQ(weights.BodyIkWeight(), 1);
    world.Step(Time::FixedStep);
    // One step of 0.02 s moves the hands by 5 * 0.02 = 0.1, from 1 to 0.9, and the body by 0.5 *
    // 0.02 = 0.01, to 0.99. Reload below skips the easing and drops the weight to 0 at once.
    weights.SetToZero();
    EXPECT_NEAR(weights.RightHandIkWeight(), 0.9f, 0.01f) << "the hands let go at five times the frame";
    EXPECT_NEAR(weights.BodyIkWeight(), 0.99f, 0.001f) << "the body at half of it";
    weights.Reload();
    EXPECT_EQ(weights.RightHandIkWeight(), 0);
}

// The shipped player standing on the proving ground, as a copy whose movement arrives from its owner.
struct PlantedFeet : testing::Test {
    PlantedFeet() {
        player = PlaceShippedPlayer();
        game.Step(0.5f);
        feet = player->skin->footIkSmooth;
    }

    TestGame game;
    Ref<PlayerController> player;
    Ref<FootIKSmooth> feet;
};

TEST_F(PlantedFeet, StandingFeetEaseOntoTheGroundAndLetGoAtOnceWhenTheActorMoves) {
    ASSERT_TRUE(feet && feet->IkActive == false) << "off for its first seconds";
    game.Step(3);
    ASSERT_TRUE(feet->IsInitialized());
    const float early = feet->LeftFootWeight();
    game.Step(2.5f);
    EXPECT_GT(feet->LeftFootWeight(), early);
    EXPECT_GT(feet->RightFootWeight(), 0.8f);

    // The jump makes the actor count as moving: the foot weight drops to 0 and the ray shrinks to
    // 0.01. CanUseIK reads true during the jump, and the wait below takes its turning false as the
    // sign that the feet may be planted again.
    player->movementController->Jump();
    game.Step(0.1f);
    ASSERT_TRUE(player->baseAnimController.As<PlayerAnimController>()->IsMoving());
    EXPECT_TRUE(feet->CanUseIK());
    EXPECT_EQ(feet->LeftFootWeight(), 0);
    EXPECT_FLOAT_EQ(feet->MaxDistance(), 0.01f);
    ASSERT_TRUE(game.StepUntil([&] { return !feet->CanUseIK(); }, 5));
    game.Step(0.5f);
    EXPECT_GT(feet->MaxDistance(), 0.2f) << "the ray grows back";
    EXPECT_LT(feet->MaxDistance(), 1.2f) << "smoothly";
}

// Carried off while his feet are free, the mage is planted again where he stands, not drawn back to where he stood.
TEST_F(PlantedFeet, AfterAMoveTheFeetArePlantedWhereTheyStandNotWhereTheyStood) {
    game.Step(6);
    const Ref<Transform> foot = player->skin->Host()->Child("Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot")->GetTransform();
    // Only the horizontal gap counts, so the height of the jump does not enter the measure.
    const auto apart = [&] {
        const Vector3 between = foot->Position() - player->GetTransform()->Position();
        return Magnitude(Vector3(between.x, 0, between.z));
    };
    const float standing = apart();
    player->movementController->Jump();
    game.Step(0.1f);
    ASSERT_TRUE(feet->CanUseIK());
    player->GetTransform()->SetPosition(player->GetTransform()->Position() + Vector3(0, 0, 6));
    ASSERT_TRUE(game.StepUntil([&] { return !feet->CanUseIK(); }, 5));
    float farthest = 0;
    // The gap is sampled at every fixed step, because a foot pulled towards the old spot, 6 units
    // back, could have returned by the end of the three seconds.
    for (float t = 0; t < 3; t += Time::FixedStep) {
        game.Step(Time::FixedStep);
        farthest = std::max(farthest, apart());
    }
    EXPECT_LT(farthest, standing + 0.1f);
    EXPECT_GT(feet->LeftFootWeight(), 0.7f) << "and back on the ground";
}

// A mage's animator with the self-contained limb driver: off, its objects follow the pose; on, the hand follows
// its object.
TEST(SelfContainedIk, ItsObjectsFollowThePoseUntilItIsOnAndThenTheHandFollowsItsObject) {
    MatchFixture match;
    const Ref<PlayerController> mage = match.AddPlayer();
    match.game.Step(0.1f);
    const Ref<Animator> animator = mage->skin->animator;
    const Ref<SceneObject> hand = match.game.Spawn("{}"), look = match.game.Spawn("{}");
    const Ref<IK> ik = animator->Host()->AddComponent<IK>([&](IK& added) {
        added.leftHandObj = hand;
        added.lookAtObj = look;
    });
    match.game.Step(0.1f);
    const Ref<Transform> bone =
        mage->skin->Host()->Child("Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand")->GetTransform();
    EXPECT_LT(Distance(hand->GetTransform()->Position(), bone->Position()), 0.05f) << "the object is where the hand is";
    const IkRig& rig = animator->Ik();
    EXPECT_LT(Distance(look->GetTransform()->Position(), rig.BodyPosition() + rig.BodyRotation() * Vector3(0, 0.5f, 1)),
              1e-4f);

    // The new place is about 0.32 from the hand, well over the 0.05 allowed below, so the check
    // cannot pass unless the hand moves.
    const Vector3 reach = bone->Position() + Vector3(0, 0.25f, 0.2f);
    ik->ikActive = true;
    hand->GetTransform()->SetPosition(reach);
    match.game.Step(0.1f);
    EXPECT_LT(Distance(bone->Position(), reach), 0.05f) << "the hand reaches for its object";
    EXPECT_EQ(hand->GetTransform()->Position(), reach) << "which the pose no longer moves";
}

} // namespace
} // namespace Torvane
