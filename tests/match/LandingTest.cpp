#include "actors/input/InputManager.h"
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "ai/ListenMatch.h"
#include "match/MatchFixture.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/presets/MapManager.h"
#include "match/zone/DynamicDamageZone.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The battle royale's landing, for a player of this peer over a flat field far below the sky.
struct Landing : MatchFixture, testing::Test {
    Landing() {
        game.Spawn(R"({"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [400, 1, 400]}}})");
        game.Spawn(R"({"components": {"SpawnPoint": {}}})");
        mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
        controller = mode->FindComponent<LandingController>();
        player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
        Registry()->RegisterPlayer(player);
        controller->landingStartTimeout.value = 2;
        controller->fallingHeight.value = 40;
        controller->LandingQueried.Add(controller, [this](LandingQuery query) { queried.push_back(query); });
        controller->LandingStarted.Add(controller, [this](Vector3 at) { drops.push_back(at); });
        controller->LandingFinished.Add(controller, [this] { order.push_back("finished"); });
        controller->Landed.Add(controller, [this] { order.push_back("landed"); });
    }

    Ref<GameMode> mode;
    Ref<LandingController> controller;
    Ref<PlayerController> player;
    std::vector<LandingQuery> queried;
    std::vector<Vector3> drops;
    std::vector<std::string> order;
};

TEST_F(Landing, WithoutATapThePlayerDropsByItselfInsideTheZoneAndGlidesDownToStand) {
    controller->StartLanding({1, 1});
    EXPECT_TRUE(drops.empty()) << "no landing without a request";
    EXPECT_EQ(CountLogged("[LandingController] currentLandingQuery is not defined"), 1);

    controller->QueryLanding(player, {30, -20}, 50, 10);
    ASSERT_EQ(queried.size(), 1u);
    EXPECT_EQ(queried[0].ZoneDiameter(), 100);
    EXPECT_EQ(queried[0].RandomLandingDiameter(), 20);
    EXPECT_EQ(controller->LandingStartTimeLeft01(), 1);
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::Waiting));
    game.Step(1);
    EXPECT_NEAR(controller->LandingStartTimeLeft01(), 0.5f, 0.05f);
    EXPECT_TRUE(drops.empty());
    game.Step(1.2f);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(controller->LandingStartTimeLeft01(), 0);
    EXPECT_EQ(drops[0].y, 40) << "every fall starts at the same height";
    EXPECT_LE(glm::length(Vector2(drops[0].x, drops[0].z) - Vector2(30, -20)), 50.001f);
    EXPECT_TRUE(controller->IsFalling());
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::Fall));

    ASSERT_TRUE(game.StepUntil([&] { return !controller->IsFalling(); }, 30));
    EXPECT_EQ((std::vector<std::string>{"finished", "landed"}), order) << "the ground is seen before it is touched";
    EXPECT_LT(player->GetTransform()->Position().y, 1);
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::Battle));
    EXPECT_FALSE(player->movementController->GetLandingFallMoveForce());
}

// The player stands on the field when he is dropped: from low enough to stand at once, a fall must still end, and
// from a little higher it must end on the ground rather than where he stood before.
TEST_F(Landing, AFallThatStartsOnOrJustAboveTheGroundEndsOnIt) {
    for (const float height : {0.f, 2.f}) {
        SCOPED_TRACE(height);
        player->GetTransform()->SetPosition(Vector3());
        game.Step(0.2f);
        ASSERT_TRUE(player->groundChecker->IsGrounded());
        drops.clear();
        order.clear();
        controller->fallingHeight.value = height;
        controller->landingStartTimeout.value = 0.1f;
        controller->QueryLanding(player, {3, 3}, 0.5f, 10);
        ASSERT_TRUE(game.StepUntil([&] { return !drops.empty(); }, 1));
        EXPECT_TRUE(height == 0 || controller->IsFalling()) << "the ground he stood on before is not below him";
        ASSERT_TRUE(game.StepUntil([&] { return !controller->IsFalling(); }, 5));
        EXPECT_EQ((std::vector<std::string>{"finished", "landed"}), order);
        EXPECT_LT(player->GetTransform()->Position().y, 0.1f);
        EXPECT_TRUE(InputManager::IsActive(InputLayerId::Battle));
    }
}

// Whatever the player comes down on ends his fall once he rests on it, though his feet count it as no ground: the
// head of another player or bot, which he would otherwise stand on for as long as it stays.
TEST_F(Landing, AFallThatComesToRestOnSomethingThatIsNoGroundEndsThere) {
    game.Spawn(R"({"position": [40, 1, 40], "layer": "Enemy", "components": {"BoxCollider": {"size": [6, 2, 6]}}})");
    controller->fallingHeight.value = 12;
    controller->landingStartTimeout.value = 0.1f;
    controller->QueryLanding(player, {40, 40}, 0.5f, 10);
    ASSERT_TRUE(game.StepUntil([&] { return !drops.empty(); }, 1));
    ASSERT_TRUE(game.StepUntil([&] { return player->GetTransform()->Position().y < 2.5f; }, 5));
    EXPECT_GT(player->GetTransform()->Position().y, 1.9f) << "he stands on the box";
    ASSERT_TRUE(game.StepUntil([&] { return !controller->IsFalling(); }, 5));
    EXPECT_EQ((std::vector<std::string>{"finished", "landed"}), order);
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::Battle));
}

// The mode carries a zone spawner, but no zone was made: the start offers the whole map to land on.
TEST_F(Landing, WithoutAZoneMadeTheStartOffersTheWholeMap) {
    MakeLocal(player);
    ASSERT_FALSE(mode->FindComponent<DynamicDamageZoneSpawner>()->IsZoneInitiated());
    BattleManager::instance->gameModeManager->onGameStarted.InvokeEvent();
    ASSERT_EQ(queried.size(), 1u);
    EXPECT_EQ(CountLogged("[LandingInitiator] zone parameters provider is not founded!"), 1);
    EXPECT_EQ(queried[0].zoneCenter, Vector2());
    EXPECT_EQ(queried[0].zoneRadius, GameManager::instance->mapManager->MapWidth());
    EXPECT_GT(queried[0].zoneRadius, 0);
}

TEST_F(Landing, ATapStopsTheCountdownAndANewRequestRestartsIt) {
    controller->QueryLanding(player, {0, 0}, 50, 10);
    game.Step(1);
    controller->StopLandingTimeoutTimer();
    EXPECT_EQ(controller->LandingStartTimeLeft(), 0);
    game.Step(3);
    EXPECT_TRUE(drops.empty()) << "the countdown no longer lands the player";
    controller->QueryLanding(player, {0, 0}, 50, 10);
    EXPECT_EQ(controller->LandingStartTimeLeft01(), 1);
    controller->StartLanding({5, 6});
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0], Vector3(5, 40, 6));
    game.Step(3);
    EXPECT_EQ(drops.size(), 1u) << "the countdown of the request that landed is over";
}

// The valley's terrain reaches on past the walls that close it in, and no drop may end out there: the landing takes
// for ground the land within the walls, the stream's bed apart, and none beyond them.
TEST(ValleyLanding, TakesTheGroundWithinTheWallsAndNoneBeyond) {
    ListenMatch match(111);
    ASSERT_TRUE(match.ready);
    int within = 0, taken = 0;
    for (float x = -95; x <= 95; x += 5)
        for (float z = -95; z <= 95; z += 5) {
            const float out = std::max(std::abs(x), std::abs(z));
            const bool ground = LandingController::IsCollideWithTerrain({x, z});
            if (out > 89) {
                EXPECT_FALSE(ground) << x << ", " << z;
            } else if (out < 87) {
                ++within;
                taken += ground;
            }
        }
    EXPECT_GT(taken, within * 0.8) << taken << " of " << within;
}

// Hearthvale island's zone reaches out over the sea: the landing takes for ground the island's dry land, and neither
// the sea floor round it nor the beds of its lakes, on which a dropped player would come down under the water.
TEST(IslandLanding, TakesTheDryLandAndNeitherTheSeaFloorNorALakesBed) {
    ListenMatch match(0);
    ASSERT_TRUE(match.ready);
    int dry = 0, wet = 0;
    for (float x = -580; x <= 580; x += 20)
        for (float z = -580; z <= 580; z += 20) {
            const std::optional<Vector3> ground = LandingController::GroundBelow({x, z});
            ASSERT_TRUE(ground) << x << ", " << z;
            if (ground->y < -0.7f) {
                ++wet;
                EXPECT_FALSE(LandingController::IsCollideWithTerrain({x, z})) << x << ", " << z << " lies under water";
            } else if (ground->y > -0.5f) {
                ++dry;
                EXPECT_TRUE(LandingController::IsCollideWithTerrain({x, z})) << x << ", " << z << " is dry land";
            }
        }
    EXPECT_GT(wet, 1000) << "the sea round the island";
    EXPECT_GT(dry, 1500) << "the island";
}

// A zone far wider than its map leaves almost no random point on ground within the walls: a player whom the countdown
// drops must still come down inside them, on the zone's centre if no try found better, and never beside the map to
// fall for ever.
TEST(ValleyLanding, ACountdownDropFromAZoneWiderThanTheMapComesDownInsideTheWalls) {
    ListenMatch match(111);
    ASSERT_TRUE(match.ready);
    const Ref<LandingController> controller = MatchModes()->gameMode->FindComponent<LandingController>();
    ASSERT_TRUE(controller);
    std::vector<Vector3> drops;
    controller->LandingStarted.Add(controller, [&drops](Vector3 at) { drops.push_back(at); });
    controller->landingStartTimeout.value = 0.5f;
    for (int i = 0; i < 5; ++i) {
        controller->QueryLanding(ListenMatch::Host(), {0, 0}, 5000, 10);
        ASSERT_TRUE(match.game.StepUntil([&] { return drops.size() == size_t(i + 1); }, 5));
        EXPECT_LT(std::max(std::abs(drops.back().x), std::abs(drops.back().z)), 88)
            << drops.back().x << ", " << drops.back().z;
    }
}

// A fall starts at one height everywhere, but the valley's highest ground lies above a low one: a drop there must
// start above the ground and end on it, not inside it and through the world.
TEST(ValleyLanding, ADropWhereTheGroundLiesAboveTheFallsHeightStartsAboveItAndEndsOnIt) {
    ListenMatch match(111);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(ListenMatch::KeepOnTheGround());
    ASSERT_TRUE(match.Start());
    const Ref<LandingController> controller = MatchModes()->gameMode->FindComponent<LandingController>();
    ASSERT_TRUE(controller);
    std::optional<Vector3> highest;
    for (float x = -87; x <= 87; x += 3)
        for (float z = -87; z <= 87; z += 3)
            if (const std::optional<Vector3> ground = LandingController::GroundBelow({x, z});
                ground && (!highest || ground->y > highest->y) && LandingController::IsCollideWithTerrain({x, z}))
                highest = ground;
    ASSERT_TRUE(highest);
    controller->fallingHeight.value = highest->y - 2.5f;
    std::vector<Vector3> drops;
    controller->LandingStarted.Add(controller, [&drops](Vector3 at) { drops.push_back(at); });
    controller->QueryLanding(ListenMatch::Host(), {highest->x, highest->z}, 0.01f, 1);
    controller->StartLanding({highest->x, highest->z});
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_GT(drops[0].y, highest->y);
    ASSERT_TRUE(match.game.StepUntil([&] { return !controller->IsFalling(); }, 10));
    const Vector3 stands = ListenMatch::Host()->GetTransform()->Position();
    const std::optional<Vector3> below = LandingController::GroundBelow({stands.x, stands.z});
    ASSERT_TRUE(below);
    EXPECT_NEAR(stands.y, below->y, 0.5f);
}

} // namespace
} // namespace Torvane
