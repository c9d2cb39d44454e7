/*
 * Checks how the camera manager, the controller and the snap points work together. The manager
 * passes each switch on to the current controller, which takes over the point's mode, place and
 * layers; a snap group picks among its own points and goes through the same manager. The fixture
 * creates one controller away from the origin, so that a camera that was moved can be told from
 * one that was not. Field of view, zoom and following take time, so those checks come after a
 * step.
 */
#include "visuals/camera/CameraController.h"

#include "actors/movement/SpeedCameraContainer.h"
#include "engine/render/components/Atmosphere.h"
#include "engine/render/components/Camera.h"
#include "engine/render/materials/Material.h"
#include "foundation/ids/Layer.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "visuals/camera/BaseCamState.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <gmock/gmock.h>

namespace Torvane {

namespace {

// Stands in for a real camera state: it moves nothing and only counts how often its point was
// activated.
struct CountingCamState : BaseCamState {
    int triggers = 0;

    void Trigger(Ref<Transform>, LayerMask) override { ++triggers; }
};

class BattleCamera : public testing::Test {
protected:
    // Runs after the members below are initialised, so the controller has already been through a
    // step when a test begins.
    BattleCamera() { game.Step(0.1f); }

    // Makes a point that belongs to no group, with a counter as its state, so a test can tell
    // being selected from being activated.
    Ref<CameraSnapPoint> AddPoint(CameraMode mode) {
        const Ref<SceneObject> object = SceneObject::Create("Point");
        const Ref<CameraSnapPoint> point = object->AddComponent<CameraSnapPoint>();
        point->cameraMode = mode;
        point->baseCamState = object->AddComponent<CountingCamState>();
        return point;
    }

    // The group is at (10, 1, 0) and Behind one metre further back. Its zPos is a tunable field
    // named back in the group view, with -3 as the value if nothing is tuned.
    Ref<SceneObject> AddActor() {
        return game.Spawn(R"({"$group": "view", "position": [10, 0, 0], "children": {"Group": {"position": [0, 1, 0],
            "components": {"CameraSnapGroup": {"cameraSnapPoints": ["Eyes", "Behind"]}},
            "children": {
                "Eyes": {"components": {"CameraSnapPoint": {"cameraMode": "FirstPerson"}}},
                "Behind": {"position": [0, 0, -1], "components": {"CameraSnapPoint": {"cameraMode": "ThirdPerson",
                    "layerMask": ["Player"], "xRot": 20, "zPos": {"fieldName": "back", "value": -3}}}}}}}})");
    }

    TestGame game;
    Ref<CameraManager> manager = game.Hub().cameraManager;
    Ref<CameraController> controller =
        Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(1, 2, 3), Quaternion());
    Ref<Camera> camera = controller->GetCamera();
};

} // namespace

TEST_F(BattleCamera, ActivatesAPointOnlyWhenItsModeIsNew) {
    EXPECT_EQ(controller->Mode(), CameraMode::FreeMode);
    EXPECT_EQ(controller->CameraPosition(), Vector3(1, 2, 3));
    using enum CameraMode;
    // The rows run in order on one manager, each judged against the mode before it. A second
    // ThirdPerson point is taken over without being triggered, and ThirePersonMobile changes the
    // mode but does not trigger its point either.
    for (const auto& [mode, triggers] :
         {std::pair(ThirdPerson, 1), {ThirdPerson, 0}, {KillMode, 1}, {ThirePersonMobile, 0}}) {
        const Ref<CameraSnapPoint> point = AddPoint(mode);
        manager->SwitchCamera(point);
        EXPECT_EQ(point->baseCamState.As<CountingCamState>()->triggers, triggers) << EnumName(mode);
        EXPECT_EQ(controller->Mode(), mode);
        EXPECT_TRUE(manager->ContainsCamera(point->GetTransform()));
    }
    // A first-person point does not get through here: the mode stays what the last row left.
    manager->SwitchToFps(AddPoint(FirstPerson));
    EXPECT_EQ(controller->Mode(), ThirePersonMobile);

    manager->ActivateFreeCamera();
    EXPECT_EQ(controller->Mode(), FreeMode);
    EXPECT_EQ(controller->CameraPosition(), Vector3());
}

TEST_F(BattleCamera, AGroupCyclesThroughItsTunedPoints) {
    // The tuning comes before the actor is spawned, so that its point starts with -5 in place of
    // -3.
    TestGame::Tune(R"([{"name": "view", "data": [{"name": "back", "value": -5.0}]}])");
    const auto group = AddActor()->FindInChildren<CameraSnapGroup>();
    std::vector<std::string> announced;
    group->OnCameraSwitched.Add([&](Ref<CameraSnapPoint> point) { announced.push_back(point->Name()); });

    group->SwitchToNextCamera();
    EXPECT_TRUE(group->IsFpsCamera());
    group->SwitchToNextCamera();
    EXPECT_THAT(announced, testing::ElementsAre("Eyes", "Behind"));
    // The z is -1 from the point's own place plus the tuned -5. Untuned it would be -4, as in the
    // next test.
    EXPECT_LT(Distance(controller->CameraPosition(), {10, 1, -6}), 1e-4f);
    EXPECT_NEAR(Angle(manager->LookDirection(), Directions::Forward), 20, 0.01f);
    EXPECT_EQ(camera->cullingMask, LayerMask::Of(Layer::Player));

    // No point of the group has this mode: the request is logged and the current point stays.
    group->SwitchCamera(CameraMode::WinMode, false);
    EXPECT_EQ(CountLogged("There is no such snap point available."), 1);
    EXPECT_EQ(group->CurrentSnapPoint()->Name(), "Behind");
}

TEST_F(BattleCamera, AGroupFollowsItsActorAndEndsWithItButTheCameraStays) {
    const Ref<SceneObject> actor = AddActor();
    const auto group = actor->FindInChildren<CameraSnapGroup>();
    group->Follow(actor->GetTransform());
    manager->SwitchCamera(group->CurrentSnapPoint());
    actor->GetTransform()->SetPose({20, 0, 0}, Euler(0, 90, 0));
    game.Step(0.1f);
    // The actor also turned by 90 degrees, yet the camera is still behind along the world's z, at
    // -1 - 3 = -4: the group follows the position but not the rotation.
    EXPECT_LT(Distance(controller->CameraPosition(), {20, 1, -4}), 1e-4f);

    actor->Destroy();
    game.Step(0.1f);
    // The reference turns false because the group was destroyed along with its actor. The camera
    // is not part of that actor and keeps its last place.
    EXPECT_FALSE(group);
    ASSERT_TRUE(controller);
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_LT(Distance(controller->CameraPosition(), {20, 1, -4}), 1e-4f);
    EXPECT_EQ(CountLogged("not found in cameraSnapPoints"), 0);
}

TEST_F(BattleCamera, TheFieldOfViewKicksAndZooms) {
    manager->SetFov(70, 100);
    game.Step(0.3f);
    EXPECT_THAT(camera->fieldOfView, testing::AnyOf(68, 69, 70));
    game.Step(2);
    EXPECT_NEAR(controller->Fov01(), 1, 1e-4f);

    // Each zoom goes to the other of two values, so the third call is back at the first. Two
    // seconds let each change settle before it is read.
    for (float expected : {55, 57, 55}) {
        manager->ZoomFov();
        game.Step(2);
        EXPECT_NEAR(camera->fieldOfView, expected, 0.01f);
    }
}

TEST_F(BattleCamera, DrawsBackAndReturnsExactlyToItsPoint) {
    SpeedCameraContainer zoom;
    zoom.Init(5, 4);
    controller->GetTransform()->SetLocalPosition({1, 0, 0});
    manager->ZoomCameraPosition(zoom);
    game.Step(2);
    // Drawing back changes only z, by the 4 given to Init, and keeps the x of 1. The way back ends
    // at exactly zero on every axis, so that x is dropped too.
    EXPECT_LT(Distance(controller->GetTransform()->LocalPosition(), {1, 0, -4}), 0.11f);
    manager->ResetZoomCameraPosition(5);
    game.Step(2);
    EXPECT_EQ(controller->GetTransform()->LocalPosition(), Vector3());
}

TEST_F(BattleCamera, SwitchesLayersAndItsSky) {
    const LayerMask before = camera->cullingMask;
    controller->TurnOffCameraCullingLayer("Skin");
    controller->TurnOffCameraCullingLayer("No such layer");
    // The exclusive or leaves just the layers that differ, so this also proves that the unknown
    // name changed nothing.
    EXPECT_EQ(before ^ camera->cullingMask, LayerMask::Of(Layer::Skin));
    controller->TurnOnCameraCullingLayer("Skin");
    EXPECT_EQ(camera->cullingMask, before);

    // The second round shows that the sky can be set again after a reset. Each round also begins
    // with a reset while no sky is set, which must do no harm.
    for (int visit = 0; visit < 2; ++visit) {
        manager->ResetSkybox();
        manager->SetSkybox(Load<Material>("materials/sky"));
        const auto sky = camera->FindComponent<SkyOverride>();
        EXPECT_TRUE(sky->IsEnabled() && sky->material);
        manager->ResetSkybox();
        EXPECT_FALSE(sky->IsEnabled() || sky->material);
    }
}

TEST_F(BattleCamera, TheNextSceneWaitsForItsOwnController) {
    game.GetContent().AddText("scenes/Next", R"({"children": {"Camera": {"base": "camera/battle_camera"}}})");
    SceneDirector::Current().LoadNow("Next");
    EXPECT_FALSE(controller);
    Ref<CameraController> announced;
    // The wait is registered before the new controller has announced itself, so the callback has
    // to be kept until the step in which that happens.
    manager->cameraAdded.WaitEvent(manager, [&](Ref<CameraController> added) { announced = added; });
    EXPECT_FALSE(manager->cameraAdded.IsEventCaused());
    game.Step(0.1f);
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->Host()->GetScene()->Name(), "Next");
    // The old scene's camera must be gone as well, or two would be drawing.
    EXPECT_EQ(Camera::All().size(), 1u);
}

} // namespace Torvane
