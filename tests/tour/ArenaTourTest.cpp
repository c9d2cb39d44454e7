#include "actors/aim/AimControllers.h"
#include "actors/player/PlayerController.h"
#include "engine/render/components/Camera.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "vfx/materials/ObstacleDissolver.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

Ref<PlayerController> Place(Vector3 position, float yaw) {
    const Ref<PlayerController> player =
        Instantiate(Load<PlayerController>("actors/player"), position, Euler(0, yaw, 0));
    player->OnNetworkObjectInitialize();
    return player;
}

// Two mages in blue's hamlet of the valley, seen from behind the first as its player sees the match.
TEST(Arena, FromBehindItsMageAPlayerSeesTheOtherOneAcrossTheHamlet) {
    TestGame game;
    OpenGraphics({1280, 720});
    Instantiate(Load<SceneObject>("maps/Mobile5x5/land"));
    const Ref<Camera> camera = Instantiate(Load<Camera>("camera/battle_camera"), Vector3(), Quaternion());
    const Ref<PlayerController> mine = Place({-2, 5, -56}, 0);
    // The plates over its own mage are put away, as the game puts them away over its own player.
    mine->Host()->Child("Labels")->SetActive(false);
    const Ref<PlayerController> other = Place({1, 5, -48}, 180);
    const Ref<PlayerAimController> aim = mine->GetPlayerAimController();
    ASSERT_TRUE(aim);
    aim->SetEnabled(true);
    aim->SetTargetRotation({0, 0});
    ASSERT_TRUE(game.StepUntil([&] { return mine->movementController && other->IsSkinLoaded(); }));
    game.Step(2);
    const Ref<Transform> view = mine->cameraSnapGroup->CurrentSnapPoint()->GetTransform();
    camera->GetTransform()->SetPose(view->Position(), view->Rotation());
    game.Step(0.1f);
    const Screenshot picture;
    picture.Save("tour_arena");
    // The other mage stands out against the hamlet behind him.
    const Color body = picture.AtWorld(other->GetTransform()->Position() + Vector3(0, 1.2f, 0));
    const Color beside = picture.AtWorld(other->GetTransform()->Position() + Vector3(2.5f, 1.2f, 0));
    EXPECT_GT(std::abs(Brightness(body) - Brightness(beside)) + std::abs(body.b - beside.b), 0.05f);
}

// A wall between a mage and its camera dissolves, and the mage shows through it.
TEST(Arena, AWallBetweenTheCameraAndItsMageDissolves) {
    TestGame game;
    OpenGraphics({1280, 720});
    Instantiate(Load<SceneObject>("maps/Mobile5x5/land"));
    const Ref<Camera> camera = Instantiate(Load<Camera>("camera/battle_camera"), Vector3(), Quaternion());
    const Ref<PlayerController> mine = Place({-2, 5, -56}, 0);
    // The plates over its own mage are put away, as the game puts them away over its own player.
    mine->Host()->Child("Labels")->SetActive(false);
    ASSERT_TRUE(game.StepUntil([&] { return mine->movementController && mine->IsSkinLoaded(); }));
    game.Step(1);
    const Vector3 feet = mine->GetTransform()->Position();
    const Ref<ObstacleDissolver> wall =
        Instantiate(Load<SceneObject>("props/wall"), feet + Vector3(1.6f, -0.2f, -1.6f), Quaternion())
            ->FindComponent<ObstacleDissolver>();
    ASSERT_TRUE(wall);
    const Ref<Transform> view = mine->cameraSnapGroup->CurrentSnapPoint()->GetTransform();
    camera->GetTransform()->SetPose(view->Position(), view->Rotation());
    ASSERT_TRUE(game.StepUntil([&] { return wall->State() == DissolveState::FadeOut; }, 1));
    game.Step(0.2f);
    Screenshot().Save("tour_dissolve");
    EXPECT_TRUE(game.StepUntil([&] { return wall->State() == DissolveState::Invisible; }, 2));
}

} // namespace
} // namespace Torvane
