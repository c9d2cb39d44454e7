#include "ai/bots/AiCaptureThePointModule.h"
#include "engine/physics/Physics.h"
#include "items/loot/LootZones.h"
#include "items/shop/GameShop.h"
#include "match/environment/MapEnvironment.h"
#include "match/spawn/PlayerSpawnModule.h"
#include "projectiles/spawnables/HealSpots.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Hearthvale island as its scene holds it, without a network.
TEST(BigMap, TheIslandStandsWithItsWaitingVillageSpringsBushesAndAbyss) {
    TestGame game;
    const Ref<SceneObject> scene = Instantiate(Load<SceneObject>("scenes/BigMap"));
    game.Step(0.5f);
    const std::vector<Ref<SpawnPoint>> spawns = scene->FindAllInChildren<SpawnPoint>();
    ASSERT_EQ(spawns.size(), 16u);
    for (const Ref<SpawnPoint>& spawn : spawns) {
        const Vector3 at = spawn->GetTransform()->Position();
        EXPECT_LT(glm::length(Vector2(at.x, at.z)), 30) << "every player waits in the village";
        const auto ground = Physics::CastRay(Ray(at + Vector3(0, 2, 0), {0, -1, 0}), 6);
        ASSERT_TRUE(ground) << ToString(at);
        EXPECT_LT(at.y - ground->point.y, 2) << "spawn points stand on the ground";
    }
    EXPECT_EQ(scene->FindAllInChildren<BushController>().size(), 10u);
    EXPECT_TRUE(scene->FindInChildren<AbyssController>());
    // The springs stand on the ground of their places.
    const std::vector<Ref<HealSpot>> springs = scene->FindAllInChildren<HealSpot>();
    EXPECT_EQ(springs.size(), 5u);
    for (const Ref<HealSpot>& spring : springs) {
        const Vector3 at = spring->GetTransform()->Position();
        const auto ground =
            Physics::CastRay(Ray(at + Vector3(0, 5, 0), {0, -1, 0}), 10, QueryFilter(LayerMask::Of(23)));
        ASSERT_TRUE(ground) << ToString(at);
        EXPECT_NEAR(ground->point.y, at.y, 0.6f) << ToString(at);
    }
    // Every item and chest spot and the shop lie on open ground of their places: nothing stands over them.
    std::vector<Ref<Transform>> spots;
    for (const Ref<ItemSpawner>& spot : scene->FindAllInChildren<ItemSpawner>()) spots.push_back(spot->GetTransform());
    EXPECT_EQ(spots.size(), 24u);
    const std::vector<Ref<ChestSpawner>> chests = scene->FindAllInChildren<ChestSpawner>();
    EXPECT_EQ(chests.size(), 24u);
    for (const Ref<ChestSpawner>& spot : chests) spots.push_back(spot->GetTransform());
    for (const Ref<Transform>& spot : spots) {
        const Vector3 at = spot->Position();
        const auto ground = Physics::CastRay(Ray(at + Vector3(0, 12, 0), {0, -1, 0}), 20);
        ASSERT_TRUE(ground) << ToString(at);
        EXPECT_NEAR(ground->point.y, at.y, 0.8f) << ToString(at) << " lies on open ground";
    }
    const Vector3 shop = scene->FindInChildren<GameShop>()->GetTransform()->Position();
    const auto underShop =
        Physics::CastRay(Ray(shop + Vector3(0, 5, 0), {0, -1, 0}), 10, QueryFilter(LayerMask::Of(23)));
    ASSERT_TRUE(underShop);
    EXPECT_NEAR(underShop->point.y, shop.y, 0.6f);
    EXPECT_EQ(scene->FindAllInChildren<PointOfInterest>().size(), 6u);
}

} // namespace
} // namespace Torvane
