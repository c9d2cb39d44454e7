#include "visuals/camera/CameraObstacleDetector.h"
#include "actors/aim/AimControllers.h"
#include "actors/player/PlayerController.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/Terrain.h"
#include "engine/platform/Files.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "support/NetworkParts.h"
#include "support/TestGame.h"
#include "vfx/materials/ObstacleDissolver.h"
#include "visuals/actors/MeshController.h"
#include "visuals/camera/CameraCollisionController.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <filesystem>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <optional>
#include <set>

namespace Torvane {
namespace {

// The shipped player with the battle camera behind it, and a wall that can stand between them.
struct ViewBehindThePlayer : testing::Test {
    ViewBehindThePlayer() {
        player = PlaceShippedPlayer();
        Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
        game.Step(0.2f);
        detector = player->FindComponent<CameraObstacleDetector>();
    }

    // Halfway along the camera's ray, across it, with a second collider behind the first.
    Ref<ObstacleDissolver> AddWall() {
        const Vector3 from = player->cameraSnapGroup->CurrentSnapPoint()->GetTransform()->Position();
        const Vector3 to = player->GetTransform()->Position() + Vector3(0, 1, 0);
        const Ref<SceneObject> wall = game.Spawn(R"({"layer": "Environment", "components": {
            "BoxCollider": {"size": [3, 3, 0.3]}, "MeshRenderer": {"materials": ["@materials/lit"]},
            "GpuPropertyInstancer": {"propertyName": "_Dissolve", "renderers": ["."]},
            "ObstacleDissolver": {"propertyInstancer": ".", "geometryMaterial": "@materials/lit",
                "alphaTestMaterial": "@materials/dissolving", "renderers": ["."]}},
            "children": {"Buttress": {"layer": "Environment", "position": [0, 0, 0.5],
                "components": {"BoxCollider": {"size": [3, 3, 0.3]}}}}})");
        wall->GetTransform()->SetPosition((from + to) * 0.5f);
        return wall->FindComponent<ObstacleDissolver>();
    }

    TestGame game;
    Ref<PlayerController> player;
    Ref<CameraObstacleDetector> detector;
};

TEST_F(ViewBehindThePlayer, AWallInTheWayDissolvesAndReturnsWhenItIsNoLongerThere) {
    ASSERT_TRUE(detector && detector->IsInited());
    const Ref<ObstacleDissolver> wall = AddWall();
    EXPECT_TRUE(game.StepUntil([&] { return wall->State() == DissolveState::Invisible; }, 2));
    EXPECT_EQ(detector->Obstacles().size(), 1u) << "two colliders of one wall ask it once";
    wall->GetTransform()->SetPosition(wall->GetTransform()->Position() + Vector3(0, 20, 0));
    EXPECT_TRUE(game.StepUntil([&] { return wall->State() == DissolveState::Visible; }, 2));
}

// What the camera has gone into, or nearly, is cut open by its near plane: it goes too, whatever the forward ray
// passes by. Something clear of the camera and of the line stays.
TEST_F(ViewBehindThePlayer, WhatTheCameraStandsInOrBrushesAgainstDissolvesToo) {
    struct Case {
        const char* what;
        const char* layer;
        const char* collider;
        Vector3 offset; // from the camera, in the camera's own axes
        bool dissolves;
    };
    const Case cases[] = {
        {"a crown's volume around the camera",
         "IgnoreRaycast",
         R"("SphereCollider": {"radius": 1.5, "isTrigger": true})",
         {},
         true},
        {"a rock around the camera", "Environment", R"("BoxCollider": {"size": [2, 2, 2]})", {}, true},
        {"a trunk beside the near plane",
         "Environment",
         R"("BoxCollider": {"size": [0.4, 3, 0.4]})",
         {0.4f, 0, 0},
         true},
        {"a trunk a stride aside", "Environment", R"("BoxCollider": {"size": [0.4, 3, 0.4]})", {1.5f, 0, 0}, false},
    };
    const Ref<Transform> view = player->cameraSnapGroup->CurrentSnapPoint()->GetTransform();
    for (const Case& c : cases) {
        const Ref<SceneObject> obstacle = game.Spawn(fmt::format(R"({{"layer": "{}", "components": {{
            {}, "MeshRenderer": {{"materials": ["@materials/lit"]}},
            "GpuPropertyInstancer": {{"propertyName": "_Dissolve", "renderers": ["."]}},
            "ObstacleDissolver": {{"propertyInstancer": ".", "renderers": ["."]}}}}}})",
                                                                 c.layer, c.collider));
        obstacle->GetTransform()->SetPosition(view->Position() + view->Rotation() * c.offset);
        const Ref<ObstacleDissolver> dissolver = obstacle->FindComponent<ObstacleDissolver>();
        game.Step(1);
        EXPECT_EQ(dissolver->State() == DissolveState::Invisible, c.dissolves) << c.what;
        obstacle->Destroy();
        game.Step(1);
    }
}

// A foe put at the player's back can stand where the camera is: his body is hidden from this view, not drawn from
// inside, until the camera is out of him. The player's own body never is.
TEST_F(ViewBehindThePlayer, ABodyThatTheCameraIsInIsHiddenUntilItIsOut) {
    const Vector3 camera = player->cameraSnapGroup->CurrentSnapPoint()->GetTransform()->Position();
    const Ref<PlayerController> foe =
        Instantiate(Load<PlayerController>("actors/player"), camera + Vector3(3, -1.1f, 0), Quaternion());
    foe->OnNetworkObjectInitialize();
    ASSERT_TRUE(game.StepUntil([&] { return foe->IsSkinLoaded(); }));
    ASSERT_TRUE(game.StepUntil([&] { return player->IsSkinLoaded(); }));
    const auto shown = [](const Ref<PlayerController>& body) {
        return std::ranges::all_of(body->meshController->MeshRenderers(),
                                   [](const Ref<SkinnedMeshRenderer>& r) { return r->IsEnabled(); });
    };
    foe->GetTransform()->SetPosition(camera - Vector3(0, 1.1f, 0));
    game.Step(0.2f);
    EXPECT_FALSE(shown(foe)) << "the camera is in him";
    EXPECT_TRUE(shown(player));
    foe->GetTransform()->SetPosition(camera + Vector3(3, -1.1f, 0));
    game.Step(0.2f);
    EXPECT_TRUE(shown(foe)) << "out of him";
}

// Looking up swings the camera down behind the mage: it stops above the ground rather than look out from under it,
// and goes back to its point once the aim comes down.
TEST_F(ViewBehindThePlayer, LookingUpTheCameraStaysAboveTheGround) {
    const Ref<PlayerAimController> aim = player->GetPlayerAimController();
    aim->SetEnabled(true);
    const Ref<Transform> point = player->cameraSnapGroup->CurrentSnapPoint()->GetTransform(),
                         camera = Camera::Main()->GetTransform();
    const Ref<Terrain> ground = Terrain::FindActive();
    Camera::Main()->FindComponent<CameraController>()->SnapCamera(player->cameraSnapGroup->CurrentSnapPoint(), true);
    aim->SetTargetRotation({-90, 0});
    game.Step(1);
    ASSERT_LT(point->Position().y, ground->HeightAt(point->Position())) << "the point itself is under the ground";
    EXPECT_GT(camera->Position().y, ground->HeightAt(camera->Position()) + 0.2f);
    aim->SetTargetRotation({0, 0});
    game.Step(1);
    EXPECT_LT(Distance(camera->Position(), point->Position()), 0.01f);
}

// Whatever a map puts where a mage can go, and stands taller than his ankles, can come between the camera and him:
// the camera's obstacle rays find it, and all that it draws goes when it dissolves.
TEST(MapScenery, EveryPropThatCanStandBetweenTheCameraAndTheMageDissolves) {
    TestGame game;
    const LayerMask rays =
        Load<SceneObject>("actors/player")->FindComponent<CameraObstacleDetector>()->dissolveGeometry;
    std::set<std::string> outgrown;
    for (const auto& entry : std::filesystem::directory_iterator(Files::SourceFolder() / "content/maps")) {
        if (!entry.is_directory()) continue;
        const std::string map = entry.path().filename().string();
        SCOPED_TRACE(map);
        const Ref<SceneObject> land = Instantiate(Load<SceneObject>(fmt::format("maps/{}/land", map)));
        const Ref<Transform> bounds = land->Child("Props/Boundary")->GetTransform();
        int checked = 0;
        for (const Ref<SceneObject>& prop : land->Child("Props")->Children()) {
            const std::vector<Ref<Renderer>> drawn = prop->FindAllInChildren<Renderer>();
            if (prop->Name() == "Boundary" || drawn.empty()) continue;
            const Vector3 off = prop->GetTransform()->Position() - bounds->Position();
            if (std::abs(off.x) > bounds->LocalScale().x * 0.5f || std::abs(off.z) > bounds->LocalScale().z * 0.5f)
                continue;
            Bounds box = drawn.front()->WorldBounds();
            for (const Ref<Renderer>& renderer : drawn) box.Include(renderer->WorldBounds());
            if (box.Max().y - prop->GetTransform()->Position().y < 0.3f) continue;
            ++checked;
            const Ref<ObstacleDissolver> dissolver = prop->FindComponent<ObstacleDissolver>();
            if (!dissolver) {
                ADD_FAILURE() << prop->Name() << " cannot dissolve";
                continue;
            }
            std::optional<Bounds> found;
            for (const Ref<Collider>& collider : prop->FindAllInChildren<Collider>())
                if (rays.Contains(collider->GetLayer()) && collider->FindInParents<ObstacleDissolver>() == dissolver) {
                    if (!found) found = collider->WorldBounds();
                    found->Include(collider->WorldBounds());
                }
            if (!found) {
                ADD_FAILURE() << prop->Name() << " has nothing that the camera's rays find";
                continue;
            }
            // Give or take a hand, the rays find it as far out as it is drawn where the camera's line to the mage
            // runs, above his knees and below where the camera looks down from: a crown that outgrows its volume
            // fills the view before it goes.
            constexpr float Slack = 0.3f, Knees = 0.6f, Reach = 4;
            const float ground = prop->GetTransform()->Position().y;
            std::optional<Bounds> band;
            for (const Ref<MeshRenderer>& renderer : prop->FindAllInChildren<MeshRenderer>())
                for (const Vector3& vertex : renderer->GetMesh()->positions) {
                    const Vector3 point = renderer->GetTransform()->TransformPoint(vertex);
                    if (point.y < ground + Knees || point.y > ground + Reach) continue;
                    if (!band) band = Bounds{point, {}};
                    band->Include(point);
                }
            const std::string kind = prop->Name().substr(0, prop->Name().find_first_of("0123456789"));
            for (int axis = 0; band && axis < 3; ++axis)
                if ((band->Min()[axis] + Slack < found->Min()[axis] ||
                     band->Max()[axis] - Slack > found->Max()[axis]) &&
                    outgrown.insert(kind).second)
                    ADD_FAILURE() << prop->Name() << " is drawn from " << band->Min()[axis] << " to "
                                  << band->Max()[axis] << " along axis " << axis
                                  << ", and the camera's rays find it from " << found->Min()[axis] << " to "
                                  << found->Max()[axis];
            for (const Ref<Renderer>& renderer : drawn)
                EXPECT_NE(std::ranges::find(dissolver->renderers, renderer), dissolver->renderers.end())
                    << prop->Name() << "'s " << renderer->Host()->Name() << " stays when the rest dissolves";
        }
        EXPECT_GT(checked, 10);
        land->Destroy();
        game.Step(0.1f);
    }
}

TEST_F(ViewBehindThePlayer, AWallAtHisBackDrawsTheViewInUntilTheWayBehindClears) {
    const Ref<Transform> point = player->cameraSnapGroup->Host()->Child("ThirdPerson")->GetTransform(),
                         near = player->cameraSnapGroup->Host()->Child("ThirdPersonNear")->GetTransform();
    const Vector3 start = point->LocalPosition();
    game.Step(1);
    EXPECT_LT(Distance(point->LocalPosition(), start), 0.01f) << "nothing behind: the view stays back";
    const Ref<SceneObject> wall = game.Spawn(R"({"layer": "Environment", "components": {
        "BoxCollider": {"size": [4, 3, 0.3]}}})");
    wall->GetTransform()->SetPosition(player->GetTransform()->Position() - player->GetTransform()->Forward() * 0.8f);
    game.Step(2.5f);
    EXPECT_LE(Distance(point->LocalPosition(), near->LocalPosition()), 1) << "drawn in";
    EXPECT_GT(Distance(point->LocalPosition(), start), 1);
    wall->GetTransform()->SetPosition(wall->GetTransform()->Position() + Vector3(0, 30, 0));
    game.Step(3);
    EXPECT_LE(Distance(point->LocalPosition(), start), 1) << "back once the way behind is clear";
}

// A wall that stands at his back for a moment only still holds the view in for two seconds before it lets go.
TEST_F(ViewBehindThePlayer, AWallAtHisBackForAMomentHoldsTheViewInForTwoSeconds) {
    const Ref<Transform> point = player->cameraSnapGroup->Host()->Child("ThirdPerson")->GetTransform(),
                         near = player->cameraSnapGroup->Host()->Child("ThirdPersonNear")->GetTransform();
    const Vector3 start = point->LocalPosition();
    const Ref<SceneObject> wall = game.Spawn(R"({"layer": "Environment", "components": {
        "BoxCollider": {"size": [4, 3, 0.3]}}})");
    wall->GetTransform()->SetPosition(player->GetTransform()->Position() - player->GetTransform()->Forward() * 0.8f);
    game.Step(0.1f);
    wall->Destroy();
    game.Step(1.8f);
    EXPECT_LE(Distance(point->LocalPosition(), near->LocalPosition()), 1) << "still held in";
    game.Step(3);
    EXPECT_LE(Distance(point->LocalPosition(), start), 1) << "and let go after";
}

// The anchor stands at the point that the group turns to, and the point it leaves goes back where it was chosen,
// however far the view had drawn it in.
TEST_F(ViewBehindThePlayer, TheAnchorFollowsTheNextPointAndPutsTheLastOneBack) {
    const Ref<CameraCollisionController> holder = player->FindComponent<CameraCollisionController>();
    ASSERT_TRUE(holder && holder->IsInited());
    const Ref<Transform> rig = player->cameraSnapGroup->Host()->GetTransform();
    const Ref<Transform> third = rig->Host()->Child("ThirdPerson")->GetTransform(),
                         win = rig->Host()->Child("Win")->GetTransform();
    const Vector3 chosen = third->LocalPosition();
    third->SetLocalPosition(chosen + Vector3(0, 0, 2));
    player->cameraSnapGroup->SwitchToNextCamera();
    EXPECT_EQ(third->LocalPosition(), chosen);
    EXPECT_EQ(holder->ancor->LocalPosition(), win->LocalPosition());
}

} // namespace
} // namespace Torvane
