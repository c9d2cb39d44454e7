#include "visuals/camera/CamStates.h"
#include "engine/render/components/Camera.h"
#include "support/TestGame.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct PlayerView : testing::Test {
    PlayerView() { game.Step(0.1f); }

    TestGame game;
    Ref<CameraController> controller =
        Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(1, 2, 3), Quaternion());
    Ref<SceneObject> actor = game.Spawn(R"({"position": [10, 0, 0], "children": {
        "Head": {"position": [0, 1.7, 0]},
        "Behind": {"position": [0, 2, -4], "rotation": [20, 0, 0], "components": {
            "CameraSnapPoint": {"cameraMode": "ThirdPerson", "target": "../Head", "baseCamState": ".",
                "layerMask": ["Player", "Default"]},
            "PlayerCamState": {"cameraSnapPoint": "."}}}}})");
    Ref<CameraSnapPoint> point = actor->Child("Behind")->FindComponent<CameraSnapPoint>();
    Ref<Transform> camera = controller->GetCamera()->GetTransform();
};

TEST_F(PlayerView, GlidesFromTheTargetIntoThePointAndThenSeesWhatThePointSees) {
    game.Step(0.02f);
    game.Hub().cameraManager->SwitchCamera(point);
    EXPECT_LT(Distance(camera->Position(), Vector3(10, 1.7f, 0)), 1e-3f) << "starts at the target";
    game.Step(0.02f);
    const float first = Distance(camera->Position(), point->GetTransform()->Position());
    EXPECT_GT(first, 0.5f);
    for (int frame = 0; frame < 12; ++frame) game.Step(0.02f);
    EXPECT_LT(Distance(camera->LocalPosition(), Vector3()), 1e-5f);
    EXPECT_LT(Angle(camera->Rotation(), point->GetTransform()->Rotation()), 0.01f) << "the pitch is the point's own";
    EXPECT_EQ(controller->GetCamera()->cullingMask, point->layerMask);

    // Again from the start.
    point->Activate();
    EXPECT_LT(Distance(camera->Position(), Vector3(10, 1.7f, 0)), 1e-3f);
}

} // namespace
} // namespace Torvane
