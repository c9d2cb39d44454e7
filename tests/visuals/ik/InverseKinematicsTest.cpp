#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "match/MatchFixture.h"
#include "visuals/animation/AnimController.h"
#include "visuals/ik/AnimatorIK.h"
#include "visuals/ik/FootIKSmooth.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(AnimatorIkWeights, EaseTowardsTheirTargetsWithinTheLibrarysCaps) {
    TestWorld world;
    IKLibrary library;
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
    weights.SetToZero();
    EXPECT_NEAR(weights.RightHandIkWeight(), 0.9f, 0.01f) << "the hands let go at five times the frame";
    EXPECT_NEAR(weights.BodyIkWeight(), 0.99f, 0.001f) << "the body at half of it";
    weights.Reload();
    EXPECT_EQ(weights.RightHandIkWeight(), 0);
}

// The shipped player standing on the proving ground, as a copy whose movement arrives from its owner.
struct PlantedFeet : testing::Test {
    PlantedFeet() {
        Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
        player = Instantiate(Load<PlayerController>("actors/player"), Vector3(0, 0.5f, 0), Quaternion());
        for (const Ref<NetworkBehaviour>& part : player->FindComponents<NetworkBehaviour>())
            part->OnNetworkObjectInitialize();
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

} // namespace
} // namespace Torvane
