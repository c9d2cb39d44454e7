/*
 * Checks the views that place the battle camera: a snap point behind the mage, the kill and win
 * views that move themselves, and the free camera flown by keys. A view is started by switching to
 * its point or by calling Trigger, and then moves on as the game is stepped, so the checks compare
 * positions and angles after a known time. The moving views also carry a trigger sphere, through
 * which they meet scenery and ground; several tests move the view by hand to cause or end such a
 * contact.
 */
#include "visuals/camera/CamStates.h"
#include "actors/player/PlayerController.h"
#include "engine/physics/colliders/Terrain.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "match/MatchFixture.h"
#include "shell/scenes/LoadingManager.h"
#include "support/PhysicsRig.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct PlayerView : testing::Test {
    // The members below are all initialised before this body runs, so the first step already
    // includes the controller, the actor and its point.
    PlayerView() { game.Step(0.1f); }

    TestGame game;
    Ref<CameraController> controller =
        Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(1, 2, 3), Quaternion());
    // In the world the head is at (10, 1.7, 0) and the point at (10, 2, -4), looking 20 degrees
    // down. A "." in the fields refers to the object itself, and "../Head" to its sibling.
    Ref<SceneObject> actor = game.Spawn(R"({"position": [10, 0, 0], "children": {
        "Head": {"position": [0, 1.7, 0]},
        "Behind": {"position": [0, 2, -4], "rotation": [20, 0, 0], "components": {
            "CameraSnapPoint": {"cameraMode": "ThirdPerson", "target": "../Head", "baseCamState": ".",
                "layerMask": ["Player", "Default"]},
            "PlayerCamState": {"cameraSnapPoint": ".", "groundLayers": ["Default"]}}}}})");
    Ref<CameraSnapPoint> point = actor->Child("Behind")->FindComponent<CameraSnapPoint>();
    Ref<Transform> camera = controller->GetCamera()->GetTransform();
};

// The view has stood without a camera since the game began; once it has one, it keeps it in front of the ground.
TEST_F(PlayerView, DrawsTheCameraInFrontOfTheGroundBetweenTheMageAndThePoint) {
    game.Hub().cameraManager->SwitchCamera(point);
    // 14 frames are 0.28 s, enough for the glide to end. A local position of zero then means that
    // the camera rests exactly at its place in the view.
    for (int frame = 0; frame < 14; ++frame) game.Step(0.02f);
    EXPECT_LT(Distance(camera->LocalPosition(), Vector3()), 1e-5f);
    // The box sits at the middle of the line from the mage at (10, 0, 0) to the point at (10, 2,
    // -4), so it blocks the view whichever end is tested first.
    game.Spawn(R"({"position": [10, 1, -2], "components": {"BoxCollider": {"size": [4, 0.4, 0.4]}}})");
    game.Step(0.02f);
    const Vector3 mage = actor->GetTransform()->Position();
    // The point is about 4.47 m from the mage, so the camera has to come within about 3.47 m, well
    // past a small nudge.
    EXPECT_LT(Distance(camera->Position(), mage), Distance(point->GetTransform()->Position(), mage) - 1);
}

TEST_F(PlayerView, GlidesFromTheTargetIntoThePointAndThenSeesWhatThePointSees) {
    game.Step(0.02f);
    game.Hub().cameraManager->SwitchCamera(point);
    // There is no step after the switch, so the switch itself must put the camera at the head.
    EXPECT_LT(Distance(camera->Position(), Vector3(10, 1.7f, 0)), 1e-3f) << "starts at the target";
    game.Step(0.02f);
    const float first = Distance(camera->Position(), point->GetTransform()->Position());
    // The glide starts about 4 m from the point. Being more than half a metre away after one frame
    // tells a glide from a jump.
    EXPECT_GT(first, 0.5f);
    for (int frame = 0; frame < 12; ++frame) game.Step(0.02f);
    EXPECT_LT(Distance(camera->LocalPosition(), Vector3()), 1e-5f);
    EXPECT_LT(Angle(camera->Rotation(), point->GetTransform()->Rotation()), 0.01f) << "the pitch is the point's own";
    EXPECT_EQ(controller->GetCamera()->cullingMask, point->layerMask);

    // Again from the start.
    point->Activate();
    // Activating the point that is already in use starts the glide over, again without waiting for
    // a step.
    EXPECT_LT(Distance(camera->Position(), Vector3(10, 1.7f, 0)), 1e-3f);
}

// Views that move their own point: the kill view and the win view, around a target at the origin.
struct MovingViews : testing::Test {
    // Builds a trigger sphere of radius 1 with one camera state on it. The state is the
    // component's name and the fields are its JSON object, both pasted in as text, so they must be
    // valid JSON as they stand.
    Ref<SceneObject> View(const std::string& state, const std::string& fields, Vector3 at) {
        return game.Spawn(R"({"position": [)" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
                          std::to_string(at.z) +
                          R"(], "components": {"SphereCollider": {"radius": 1, "isTrigger": true},
            ")" + state + R"(": )" +
                          fields + "}}");
    }

    TestGame game;
    Ref<SceneObject> target = game.Spawn(R"({})");
};

TEST_F(MovingViews, TheKillViewBacksAwayWithoutTurningItsOrbitThenCirclesItsTargetLookingAtIt) {
    const Ref<SceneObject> view = View("KillCamState", R"({"angle": 45})", {0, 0, -5});
    const Ref<Transform> own = view->GetTransform();
    view->FindComponent<KillCamState>()->Trigger(target->GetTransform(), LayerMask::All());
    game.Step(1.5f);
    // The view starts 5 m from the target, and 5 + 3 = 8. Measuring the distance alone keeps the
    // check independent of any turn around the target.
    EXPECT_NEAR(Distance(own->Position(), Vector3()), 8, 0.4f) << "three metres back, whatever the orbit turned";
    game.Step(4);
    // The view aims at a spot three metres above the target, so the angle is measured to that spot
    // and not to the target's origin.
    const Vector3 raised(0, 3, 0);
    EXPECT_LT(Angle(own->Forward(), raised - own->Position()), 8) << "it looks at the raised target";
    // Dropping the height leaves only the bearing. It began at (0, 0, -1), and more than 60
    // degrees from there proves the circling.
    const Vector3 flat(own->Position().x, 0, own->Position().z);
    EXPECT_GT(Angle(flat, Vector3(0, 0, -1)), 60) << "and has gone round it";
}

TEST_F(MovingViews, SceneryInsideTheKillViewGetsItsMaterialBackButTheWinViewLeavesItSeeThrough) {
    // The loop variable is a std::string so that the comparison with "KillCamState" below compares
    // text, and so that the name can be joined into the JSON.
    for (const std::string state : {"KillCamState", "WinCamState"}) {
        const Ref<MeshRenderer> rock = game.Spawn(R"({"position": [20, 0, 0], "components": {
            "MeshRenderer": {}, "BoxCollider": {}}})")
                                           ->FindComponent<MeshRenderer>();
        const Ref<Material> own = rock->GetMaterial(), glass = Load<Material>("materials/blended");
        // The view starts far from the rock and Trigger is never called: the contact of the
        // colliders alone changes the material.
        const Ref<SceneObject> view = View(state, R"({"transparent": "@materials/blended"})", {0, 10, 0});
        game.Step(0.1f);
        view->GetTransform()->SetPosition({20, 0, 0});
        game.Step(0.1f);
        EXPECT_EQ(rock->GetMaterial(), glass) << state;
        view->GetTransform()->SetPosition({0, 10, 0});
        game.Step(0.1f);
        EXPECT_EQ(rock->GetMaterial(), state == "KillCamState" ? own : glass) << state;
        // Both objects go away before the next round, which puts a new rock in the same place and
        // must find it with its own material.
        view->Destroy();
        rock->Host()->Destroy();
    }
}

// Touching the ground a moving view rises along up and its own facing, at its ground speed and without circling;
// off the ground it has its own speeds back.
TEST_F(MovingViews, TheGroundRaisesTheViewUntilItIsOffItAgain) {
    Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
    const Ref<Terrain> ground = Terrain::FindActive();
    ASSERT_TRUE(ground);
    // Twenty metres above the terrain keeps the sphere of radius 1 clear of it. Subtracting the
    // same 20 later puts its centre right on the surface.
    const Vector3 above(2, ground->HeightAt(Vector3(2, 0, 2)) + 20, 2);
    const Ref<SceneObject> view = View("WinCamState", R"({"upSpeed": 2, "angle": 45})", above);
    const Ref<WinCamState> state = view->FindComponent<WinCamState>();
    // With no local player to look at, the win view only takes its speeds.
    state->Trigger(target->GetTransform(), LayerMask::All());
    game.Step(0.1f);
    view->GetTransform()->SetPosition(above - Vector3(0, 20, 0));
    game.Step(0.1f);
    // The sum is compared as it is, without being brought to unit length.
    EXPECT_EQ(state->RiseDirection(), Directions::Up + view->GetTransform()->Forward());
    EXPECT_EQ(state->upSpeed, 3);
    EXPECT_EQ(state->angle, 0);
    view->GetTransform()->SetPosition(above);
    game.Step(0.1f);
    // The configured values 2 and 45 have to survive the contact: the ground's 3 and 0 only stand
    // in for them until the view is clear again.
    EXPECT_EQ(state->RiseDirection(), Vector3());
    EXPECT_EQ(state->upSpeed, 2);
    EXPECT_EQ(state->angle, 45);
}

// What a mage carries inside a moving view keeps its own look: only scenery turns see-through.
TEST(MovingView, LeavesAMagesOwnMeshesAsTheyAre) {
    MatchFixture match;
    const Ref<PlayerController> mage = match.AddPlayer();
    const Ref<SceneObject> shield = match.game.Spawn(R"({"components": {"MeshRenderer": {}, "BoxCollider": {}}})");
    // The shield is set up like the rock above except for its parent, which is what marks it as
    // part of a mage. Its position is set after the parenting, so it is a world position whatever
    // the mage's own place.
    shield->SetParent(mage->Host());
    shield->GetTransform()->SetPosition(Vector3(40, 1, 0));
    const Ref<MeshRenderer> renderer = shield->FindComponent<MeshRenderer>();
    const Ref<Material> own = renderer->GetMaterial();
    const Ref<SceneObject> view = match.game.Spawn(R"({"position": [40, 30, 0], "components": {
        "SphereCollider": {"radius": 1, "isTrigger": true}, "KillCamState": {"transparent": "@materials/blended"}}})");
    match.game.Step(0.1f);
    // The view began 29 m above the shield; this puts its sphere right around it.
    view->GetTransform()->SetPosition(Vector3(40, 1, 0));
    match.game.Step(0.1f);
    EXPECT_EQ(renderer->GetMaterial(), own);
}

// The winner faces +z at the origin; his win view starts in front of him, looking back at him.
TEST(WinView, FliesInFrontOfTheWinnerThenRisesToItsDistanceAndLooksAtHim) {
    MatchFixture match;
    PlaceFloor();
    const Ref<PlayerController> winner = match.AddPlayer();
    winner->GetTransform()->SetPose(Vector3(), Quaternion());
    // The win view looks at the local player, so the winner has to be made local before Trigger is
    // called.
    match.MakeLocal(winner);
    const Ref<SceneObject> view = match.game.Spawn(R"({"position": [2, 1.5, 4], "rotation": [0, 180, 0], "components": {
        "SphereCollider": {"radius": 1, "isTrigger": true}, "WinCamState": {"finalDistance": 14}}})");
    const Ref<Transform> own = view->GetTransform();
    view->FindComponent<WinCamState>()->Trigger(winner->GetTransform(), LayerMask::All());
    match.game.Step(5);
    EXPECT_LT(Distance(own->Position(), Vector3(0, 1, 10)), 0.3f) << "ten metres in front, a body's height up";
    // From (0, 1, 10) the line to the origin falls by about 5.7 degrees, so the limit of 10 leaves
    // some room for a view that is still turning.
    EXPECT_LT(Angle(own->Forward(), -own->Position()), 10) << "turned to the winner";
    match.game.Step(6);
    const Vector3 feet = winner->GetTransform()->Position();
    const float distance = Distance(own->Position(), feet);
    // At z = 10 a distance of 14 means a height of about 9.8, since 14² - 10² = 96. The upper
    // limit allows only a small overshoot past finalDistance.
    EXPECT_GE(distance, 14);
    EXPECT_LT(distance, 14.2f) << "it stops rising once far enough";
    EXPECT_NEAR(own->Position().z, 10, 0.3f) << "straight up, with no ground to push it back";
    EXPECT_LT(Angle(own->Forward(), feet - own->Position()), 0.1f) << "and ends looking at him";
}

// On the proving ground a tester flies the free camera with the movement keys, at ninety metres a second along its
// own facing, before a mage is his to follow.
TEST(DebugMove, TheProvingGroundsFreeCameraFliesWithTheMovementKeys) {
    TestGame game;
    const Ref<LoadingManager> loading = game.Hub().loadingManager;
    loading->LoadScene(Scenes::AutoTestMap);
    // Both conditions are needed: a finished load says nothing by itself about which scene is
    // current.
    ASSERT_TRUE(
        game.StepUntil([&] { return !loading->IsSceneLoading() && loading->CurrentScene() == Scenes::AutoTestMap; }));
    game.Step(0.1f);
    const Ref<CameraController> controller = game.Hub().cameraManager->cameraController;
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->Mode(), CameraMode::FreeMode);
    const Ref<Transform> camera = controller->GetCamera()->GetTransform();
    // Facing and start are taken before any key is held, so the flight is measured along the axes
    // the camera had at rest.
    const Vector3 start = camera->Position(), ahead = camera->Forward(), right = camera->Right();
    game.Step(0.2f);
    EXPECT_LT(Distance(camera->Position(), start), 1e-4f) << "still without a key";
    UiDriver ui;
    ui.Hold(KeyCode::W);
    game.Step(0.2f);
    ui.Hold(KeyCode::W, false);
    const Vector3 flown = camera->Position() - start;
    // 90 m/s for 0.2 s is 18 m. The tolerance is the way covered in three fixed steps, since the
    // key may be noticed or released a little off the step's edges.
    EXPECT_NEAR(Dot(flown, ahead), 90 * 0.2f, 90 * 3 * Time::FixedStep);
    EXPECT_LT(std::abs(Dot(flown, right)), 0.01f);
    // The sideways flight is measured from here, so the 18 m flown ahead do not enter into it.
    const Vector3 then = camera->Position();
    ui.Hold(KeyCode::D);
    game.Step(0.1f);
    ui.Hold(KeyCode::D, false);
    EXPECT_NEAR(Dot(camera->Position() - then, right), 90 * 0.1f, 90 * 3 * Time::FixedStep);
}

} // namespace
} // namespace Torvane
