#include "actors/aim/AimControllers.h"
#include "actors/player/PlayerController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/Terrain.h"
#include "engine/render/components/Camera.h"
#include "foundation/ids/Layer.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "vfx/materials/ObstacleDissolver.h"
#include "visuals/actors/MeshController.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A kind of prop that can stand between the camera and its mage, and how the mage stands to have it there.
struct Obstacle {
    const char* prop;
    const char* name;
    // Beyond the prop's foot, from the camera's side to the mage's.
    float beyond;
    // Down, in degrees: looking down raises the camera, into a crown.
    float pitch;
    // Whether the mage stands along the prop's own forward axis (a wall's face, a banner's cloth) or any way.
    bool facing;
    // A small bush hides his feet at most.
    float leastScale = 0;
};

constexpr Obstacle Obstacles[] = {
    {"props/oak", "crown", 1.6f, 35, false},
    {"props/wall", "wall", 1.8f, 0, true},
    {"props/bush", "bush", 1.6f, 0, false, 1.15f},
    {"props/banner_blue", "banner", 2.3f, 15, true},
};

bool IsOf(const Ref<SceneObject>& object, const char* prop) {
    const std::string_view kind = std::string_view(prop).substr(6);
    const std::string& name = object->Name();
    return name.starts_with(kind) && name.find_first_not_of("0123456789", kind.size()) == std::string::npos;
}

// Room for a mage there: ground not far above or below the prop's, and no scenery in his way.
bool HasRoom(Vector3 feet, float propGround) {
    if (std::abs(feet.y - propGround) > 0.8f) return false;
    const Convex body = Convex::Capsule(feet + Vector3(0, 0.6f, 0), feet + Vector3(0, 1.7f, 0), 0.5f);
    return !Physics::OverlapsAny(body, QueryFilter(LayerMask::Of(Layer::Environment), TriggerMode::Ignore));
}

struct Stance {
    Ref<SceneObject> prop;
    Vector3 feet;
    float yaw = 0;
};

// The first of the map's props of that kind that leaves room for the mage beyond it, within the map's bounds.
std::optional<Stance> FindStance(const Ref<SceneObject>& map, const Obstacle& obstacle) {
    const Ref<Terrain> terrain = Terrain::FindActive();
    const Ref<Transform> bounds = map->Child("Props/Boundary")->GetTransform();
    const auto within = [&](Vector3 feet) {
        const Vector3 off = feet - bounds->Position(), half = bounds->LocalScale() * 0.5f - Vector3(6);
        return std::abs(off.x) < half.x && std::abs(off.z) < half.z;
    };
    for (const Ref<SceneObject>& prop : map->Child("Props")->Children()) {
        const Ref<Transform> at = prop->GetTransform();
        if (!IsOf(prop, obstacle.prop) || at->LocalScale().x < obstacle.leastScale) continue;
        for (int turn = 0; turn < (obstacle.facing ? 2 : 8); ++turn) {
            const float yaw =
                std::atan2(at->Forward().x, at->Forward().z) * DegreesPerRadian + turn * (obstacle.facing ? 180 : 45);
            Vector3 feet = at->Position() + Euler(0, yaw, 0) * Vector3(0, 0, obstacle.beyond);
            feet.y = terrain->HeightAt(feet);
            if (within(feet) && HasRoom(feet, at->Position().y)) return Stance{prop, feet, yaw};
        }
    }
    return std::nullopt;
}

// How many points up the mage's body show in the picture, of those on the screen at all: each changes when he is
// put away.
int MagePointsSeen(TestGame& game, const Ref<PlayerController> mage, const Screenshot& with) {
    const Ref<MeshController> meshes = mage->Host()->FindInChildren<MeshController>();
    meshes->SetVisibility(meshes, false);
    game.Step(0.05f);
    const Screenshot without;
    meshes->SetVisibility(meshes, true);
    int seen = 0;
    for (const float height : {0.7f, 1.0f, 1.3f, 1.6f}) {
        const Vector3 point = mage->GetTransform()->Position() + Vector3(0, height, 0);
        const Vector3 onScreen = Camera::Main()->WorldToScreenPoint(point);
        if (onScreen.z <= 0 || onScreen.x < 0 || onScreen.y < 0 || onScreen.x >= Screen::Width() ||
            onScreen.y >= Screen::Height())
            continue;
        const Color a = with.AtWorld(point), b = without.AtWorld(point);
        seen += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.08f;
    }
    return seen;
}

// Where the valley's wall rises behind a mage who turns his back to it: the first spot out from the middle with
// ground 2.5 m higher a camera's length behind.
std::optional<Stance> FindCliff(const Ref<SceneObject>& map) {
    const Ref<Terrain> terrain = Terrain::FindActive();
    const Ref<Transform> bounds = map->Child("Props/Boundary")->GetTransform();
    for (float angle = 0; angle < 360; angle += 20) {
        const Vector3 out = Euler(0, angle, 0) * Vector3(0, 0, 1);
        for (float r = 10; r < bounds->LocalScale().x * 0.5f - 6; r += 1) {
            Vector3 feet = bounds->Position() + out * r;
            feet.y = terrain->HeightAt(feet);
            if (terrain->HeightAt(feet + out * 4.f) - feet.y > 2.5f && HasRoom(feet, feet.y))
                return Stance{nullptr, feet, angle + 180};
            if (terrain->HeightAt(feet + out * 4.f) - feet.y > 2.5f) break;
        }
    }
    return std::nullopt;
}

// The mage of this peer, standing there and looking that way as his player does, and the camera behind him.
Ref<PlayerController> PlaceMage(TestGame& game, const Ref<Camera>& camera, const Stance& stance, float pitch) {
    const Ref<PlayerController> mage = Instantiate(Load<PlayerController>("actors/player"),
                                                   stance.feet + Vector3(0, 0.1f, 0), Euler(0, stance.yaw, 0));
    mage->OnNetworkObjectInitialize();
    // The plates over its own mage are put away, as the game puts them away over its own player.
    mage->Host()->Child("Labels")->SetActive(false);
    const Ref<PlayerAimController> aim = mage->GetPlayerAimController();
    aim->SetEnabled(true);
    aim->SetTargetRotation({pitch, stance.yaw});
    EXPECT_TRUE(game.StepUntil([&] { return mage->movementController && mage->IsSkinLoaded(); }));
    camera->FindComponent<CameraController>()->SnapCamera(mage->cameraSnapGroup->CurrentSnapPoint(), true);
    game.Step(1);
    return mage;
}

// Stands the mage behind each kind of obstacle on a map, and with his back to the map's wall, looks as his player
// does, and keeps the pictures: the obstacle dissolves, the camera stays out of the ground, and the mage shows.
void TourObstacles(const char* map, const char* title) {
    TestGame game;
    OpenGraphics({1280, 720});
    const Ref<SceneObject> land = Instantiate(Load<SceneObject>(fmt::format("maps/{}/land", map)));
    const Ref<Camera> camera = Instantiate(Load<Camera>("camera/battle_camera"), Vector3(), Quaternion());
    game.Step(0.1f);
    for (const Obstacle& obstacle : Obstacles) {
        SCOPED_TRACE(obstacle.name);
        const std::optional<Stance> stance = FindStance(land, obstacle);
        ASSERT_TRUE(stance) << "no " << obstacle.prop << " with room beyond it";
        const Ref<ObstacleDissolver> dissolver = stance->prop->FindComponent<ObstacleDissolver>();
        ASSERT_TRUE(dissolver);
        const Ref<PlayerController> mage = PlaceMage(game, camera, *stance, obstacle.pitch);
        EXPECT_EQ(dissolver->State(), DissolveState::Invisible)
            << stance->prop->Name() << " stands between the camera and the mage and is still there";
        const Screenshot picture;
        picture.Save(fmt::format("tour_obstacle_{}_{}", title, obstacle.name));
        EXPECT_GE(MagePointsSeen(game, mage, picture), 2) << "the mage is hidden behind " << stance->prop->Name();
        mage->Host()->Destroy();
        game.Step(1);
    }
    // Looking up with the wall at his back, as at a foe on the slope above.
    const std::optional<Stance> cliff = FindCliff(land);
    ASSERT_TRUE(cliff) << "no wall to the map";
    const Ref<PlayerController> mage = PlaceMage(game, camera, *cliff, -20);
    const Vector3 eye = camera->GetTransform()->Position();
    EXPECT_GT(eye.y, Terrain::FindActive()->HeightAt(eye) + 0.2f) << "the camera looks out from inside the wall";
    const Screenshot picture;
    picture.Save(fmt::format("tour_obstacle_{}_cliff", title));
    EXPECT_GE(MagePointsSeen(game, mage, picture), 2) << "the mage is hidden in the wall";
}

TEST(ObstacleTour, OnTheValleyNothingHidesTheMageFromItsCamera) { TourObstacles("Mobile5x5", "valley"); }
TEST(ObstacleTour, OnTheHillNothingHidesTheMageFromItsCamera) { TourObstacles("KOTH", "hill"); }
TEST(ObstacleTour, OnTheBigMapNothingHidesTheMageFromItsCamera) { TourObstacles("BigMap", "big_map"); }

} // namespace
} // namespace Torvane
