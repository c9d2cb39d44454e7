/*
 * Two picture tests each put a map's land and a few match objects into a fresh game, colour the
 * objects for a side and save screenshots from two viewpoints. The objects are instantiated
 * straight from their templates, and no match is started here. Nothing here compares the pictures;
 * the one assertion is that the mage's skin loads.
 */
#include "actors/player/PlayerController.h"
#include "engine/render/components/Camera.h"
#include "match/capture/CapturablePoint.h"
#include "match/capture/SquadPointsVault.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "vfx/materials/Instancers.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

Ref<Camera> LookFrom(Vector3 eye, Vector3 at) {
    const Ref<Camera> camera = Instantiate(Load<Camera>("camera/battle_camera"), Vector3(), Quaternion());
    // The view direction is target minus eye, so the two must differ: from (0, 9, -38) to (0, 3,
    // 0) it is (0, -6, 38), a slight look down.
    camera->GetTransform()->SetPose(eye, LookRotation(at - eye));
    return camera;
}

// The hill: its one point on the crown, seen from blue's camp as a player walks out, with a mage on the point.
TEST(MapsTour, TheHillRisesBetweenTheCampsWithItsPointOnTheCrown) {
    TestGame game;
    OpenGraphics({1280, 720});
    Instantiate(Load<SceneObject>("maps/KOTH/land"));
    const Ref<CapturablePoint> hill =
        Instantiate(Load<CapturablePoint>("match/objects/capture_point"), Vector3(0, 4.2f, 0), Quaternion());
    hill->targetColorInstancer->SetColor(hill->allyColor);
    const Ref<PlayerController> mage =
        Instantiate(Load<PlayerController>("actors/player"), Vector3(2, 6, -2), Euler(0, 200, 0));
    mage->OnNetworkObjectInitialize();
    LookFrom({0, 9, -38}, {0, 3, 0});
    // The skin is not there at once, so the picture waits for it; if the wait fails, the test
    // stops before it saves anything.
    ASSERT_TRUE(game.StepUntil([&] { return mage->IsSkinLoaded(); }));
    game.Step(1.5f);
    Screenshot().Save("tour_koth_hill");
    LookFrom({30, 28, 30}, {0, 2, 0});
    game.Step(0.1f);
    Screenshot().Save("tour_koth_above");
}

// The valley's plateau point, and blue's vault before its tower.
TEST(MapsTour, TheValleysPointsAndVaultsStandWhereTheSidesMeet) {
    TestGame game;
    OpenGraphics({1280, 720});
    Instantiate(Load<SceneObject>("maps/Mobile5x5/land"));
    const Ref<CapturablePoint> a =
        Instantiate(Load<CapturablePoint>("match/objects/capture_point"), Vector3(42, 5.5f, -30), Quaternion());
    a->targetColorInstancer->SetColor(a->enemyColor);
    const Ref<SquadPointsVault> vault =
        Instantiate(Load<SquadPointsVault>("match/objects/points_vault"), Vector3(0, 2.6f, -60), Quaternion());
    vault->projectorMeshRenderer->SetColor(vault->allyColor);
    LookFrom({30, 12, -44}, {42, 5, -30});
    game.Step(1);
    Screenshot().Save("tour_valley_point");
    LookFrom({0, 9, -44}, {0, 2.6f, -60});
    game.Step(0.1f);
    Screenshot().Save("tour_valley_vault");
}

} // namespace
} // namespace Torvane
