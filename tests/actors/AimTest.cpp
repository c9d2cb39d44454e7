/*
 * Loads the player content into a game and checks its aim: how a requested rotation is normalised,
 * when input moves it, and how the body and the camera's rig follow. In a target rotation x is the
 * pitch and y the yaw. The target can be read right after a call, while the body needs game time
 * to turn, so the tests that look at the body enable the controller and step the game.
 */
#include "actors/aim/AimControllers.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct PlayerAim : testing::Test {
    TestGame game;
    Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
    Ref<PlayerAimController> aim = player->GetPlayerAimController();
};

TEST_F(PlayerAim, ARotationIsWrappedOffsetByTheAimAndHeldWithinTheLimits) {
    // Pitch is shifted by -28 and held within -70 and 50: 100 becomes 72, then 50. The sum is not
    // wrapped again: -170 becomes -198 and ends at -70, where a wrapped 162 would end at 50. Yaw
    // is just wrapped, 200 to -160.
    const struct {
        Vector2 set, target;
    } cases[] = {{{0, 0}, {-28, 0}},
                 {{0, 200}, {-28, -160}},
                 {{-80, 10}, {-70, 10}},
                 {{-170, 0}, {-70, 0}},
                 {{100, 0}, {50, 0}}};
    for (const auto& c : cases) {
        aim->SetTargetRotation(c.set);
        EXPECT_NEAR(aim->TargetRotation().x, c.target.x, 1e-3f) << c.set.x << " " << c.set.y;
        EXPECT_NEAR(aim->TargetRotation().y, c.target.y, 1e-3f) << c.set.x << " " << c.set.y;
    }
}

TEST_F(PlayerAim, ATurnCountsOnlyInBattleAndAtMostItsLargestStep) {
    aim->SetSensitivity(2);
    aim->SetTargetRotation({0, 0});
    InputManager::SwitchLayer(InputLayerId::UI);
    aim->UpdateTargetDirectionInput(5, 0);
    EXPECT_FALSE(aim->IsInputReceived());
    EXPECT_FLOAT_EQ(aim->TargetRotation().y, 0);
    InputManager::SwitchLayer(InputLayerId::Battle);
    // At a sensitivity of 2 this asks for 80 degrees, and the step is cut to 30.
    aim->UpdateTargetDirectionInput(40, 0);
    EXPECT_TRUE(aim->IsInputReceived());
    EXPECT_FLOAT_EQ(aim->TargetRotation().y, 30);
    // Times 2 this would be 0.001 degrees, more than the comparison forgives at 30, so an input
    // this small has to be dropped.
    aim->UpdateTargetDirectionInput(0.0005f, 0);
    EXPECT_FLOAT_EQ(aim->TargetRotation().y, 30);
    // The pitch stands at -28 from the offset; -4 times 2 adds -8.
    aim->UpdateTargetDirectionInput(0, -4);
    EXPECT_FLOAT_EQ(aim->TargetRotation().x, -36);
}

// The camera's rig hangs under the body: turned to a heading, the view looks that way over the body's back, and
// does not turn on by the body's own turn.
TEST_F(PlayerAim, TheViewLooksAlongTheAimWhileTheBodyTurnsAndOnceItFacesIt) {
    aim->SetEnabled(true);
    const Ref<Transform> rig = player->Host()->Child("CameraRig")->GetTransform();
    for (const float yaw : {90.f, -150.f}) {
        aim->SetTargetRotation({0, yaw});
        const Vector3 heading = Euler(0, yaw, 0) * Vector3(0, 0, 1);
        game.Step(0.05f);
        // The factor (1, 0, 1) removes the pitch, so just the heading is compared. This early
        // check covers the view while the body is still turning.
        EXPECT_NEAR(Dot(Normalized(rig->Forward() * Vector3(1, 0, 1)), heading), 1, 1e-3f) << yaw;
        game.Step(2);
        EXPECT_NEAR(Dot(player->GetTransform()->Forward(), heading), 1, 1e-3f) << yaw;
        EXPECT_NEAR(Dot(Normalized(rig->Forward() * Vector3(1, 0, 1)), heading), 1, 1e-3f) << yaw;
    }
}

TEST_F(PlayerAim, TheBodyFollowsAForcedYawUntilItsTimeIsUp) {
    aim->SetEnabled(true);
    aim->RotatePlayerOnTargetAngle(90, 0.5f);
    game.Step(0.4f);
    // At 0.4 of the 0.5 seconds the body faces +x, which is yaw 90. The tolerance allows about 18
    // degrees.
    EXPECT_NEAR(player->GetTransform()->Forward().x, 1, 0.05f);
    game.Step(1);
    // The aim itself was never turned, so once the time is up the body goes back to +z.
    EXPECT_NEAR(player->GetTransform()->Forward().z, 1, 0.05f);
}

// Once the body faces its heading it rests: nothing turns it, or tells of a turn, any more.
TEST_F(PlayerAim, ATurnedBodyComesToRestOnItsHeading) {
    aim->SetEnabled(true);
    int turns = 0;
    aim->OnPlayerRotate.Add([&] { ++turns; });
    aim->StartForceRotate(73);
    game.Step(3);
    // Shows that the event is raised at all; otherwise the zero below would prove nothing.
    EXPECT_GT(turns, 0);
    turns = 0;
    game.Step(1);
    EXPECT_EQ(turns, 0);
    EXPECT_NEAR(EulerAngles(player->GetTransform()->Rotation()).y, 73, 1e-3f);
}

} // namespace
} // namespace Torvane
