/*
 * Plays the same round twice in one client: load the test map, take the camera it announces, place
 * a mage, switch the camera to his current snap point and go back to the menu. Both rounds run the
 * same checks, so state carried over from the first match would show up in the second. Order
 * matters within a round: the camera is in free mode before the switch and in third person after
 * it.
 */
#include "actors/player/PlayerController.h"
#include "engine/render/components/Camera.h"
#include "foundation/ids/Layer.h"
#include "shell/scenes/LoadingManager.h"
#include "support/TestGame.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Two matches one after the other in one client, with the menu between them, as a player who plays again has them.
TEST(SecondMatch, GivesTheCameraThatTheFirstGaveFromFreeModeToTheMagesPointAtItsFieldOfView) {
    TestGame game;
    const Ref<LoadingManager> loading = game.Hub().loadingManager;
    const Ref<CameraManager> cameras = game.Hub().cameraManager;
    Ref<Camera> first;
    for (int match = 0; match < 2; ++match) {
        loading->LoadScene(Scenes::AutoTestMap);
        ASSERT_TRUE(game.StepUntil(
            [&] { return !loading->IsSceneLoading() && loading->CurrentScene() == Scenes::AutoTestMap; }));
        game.Step(0.1f);
        // Filled by the lambda while WaitEvent runs. StopWaitEvent then ends the wait, so the
        // lambda is not left registered once this local is gone.
        Ref<CameraController> added;
        // A part that comes after the camera is told of it at once, and of this match's.
        cameras->cameraAdded.StopWaitEvent(
            cameras->cameraAdded.WaitEvent(&*cameras, [&](Ref<CameraController> controller) { added = controller; }));
        ASSERT_TRUE(added) << match;
        EXPECT_EQ(added->Mode(), CameraMode::FreeMode) << match;
        const Ref<Camera> camera = cameras->GetCamera();
        ASSERT_TRUE(camera) << match;
        // In the first round there is nothing to compare with, as first is still unset.
        if (match == 1) {
            EXPECT_NE(camera, first) << "the second match's own camera";
        }
        first = camera;
        EXPECT_TRUE(camera->sphericalLayerCulling);
        EXPECT_EQ(camera->layerCullDistances.at(size_t(Layer::Items)), 90) << "small things go sooner";
        EXPECT_EQ(camera->layerCullDistances.at(size_t(Layer::Default)), 0) << "the land stays to the far clip";

        const Ref<PlayerController> mage =
            Instantiate(Load<PlayerController>("actors/player"), Vector3(0, 0.5f, 0), Quaternion());
        mage->OnNetworkObjectInitialize();
        game.Step(0.1f);
        const Ref<CameraSnapPoint> point = mage->cameraSnapGroup->CurrentSnapPoint();
        // The camera gets half a second to reach the point; mode, position and field of view are
        // checked only after that.
        cameras->SwitchCamera(point);
        game.Step(0.5f);
        EXPECT_EQ(added->Mode(), CameraMode::ThirdPerson) << match;
        EXPECT_LT(Distance(camera->GetTransform()->Position(), point->GetTransform()->Position()), 1e-3f) << match;
        EXPECT_FLOAT_EQ(camera->fieldOfView, 55) << match;

        loading->LoadScene(Scenes::MainMenu);
        ASSERT_TRUE(
            game.StepUntil([&] { return !loading->IsSceneLoading() && loading->CurrentScene() == Scenes::MainMenu; }));
    }
}

} // namespace
} // namespace Torvane
