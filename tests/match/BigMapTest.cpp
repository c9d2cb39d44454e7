#include "ai/bots/AiCaptureThePointModule.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Terrain.h"
#include "engine/platform/Files.h"
#include "engine/render/components/WaterRenderer.h"
#include "foundation/helpers/Collections.h"
#include "foundation/helpers/VectorUtility.h"
#include "items/loot/LootZones.h"
#include "items/shop/GameShop.h"
#include "match/environment/MapEnvironment.h"
#include "match/modes/GameMode.h"
#include "match/presets/GameModeLibrary.h"
#include "match/presets/GameModePresetSelector.h"
#include "match/spawn/PlayerSpawnModule.h"
#include "match/zone/DynamicDamageZone.h"
#include "match/zone/PatternParser.h"
#include "projectiles/spawnables/HealSpots.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <algorithm>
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

// The island's battle royales, alone and in squads, close a zone made for the island under the settings that the
// game serves, apart from the small arena's: its first circle reaches over every item and chest spot of the ruins,
// the fort, the quarry and the grove on nearly every draw, it ends on dry ground, and its stages keep the zone's own
// timing and damage. Each earlier circle is drawn at random around the next, so no first circle narrower than the
// whole map could hold them on every draw.
TEST(BigMap, TheIslandsBattleRoyalesCloseAZoneOfTheIslandsOwnSizeOverItsLoot) {
    TestGame game;
    TestGame::Tune(Files::Read(Files::SourceFolder() / "content/remote_settings/66.settings").value_or(""));
    const Ref<SceneObject> scene = Instantiate(Load<SceneObject>("scenes/BigMap"));
    game.Step(0.5f);
    std::vector<Vector2> loot;
    for (const Ref<ItemSpawner>& spot : scene->FindAllInChildren<ItemSpawner>())
        loot.push_back(VectorUtility::ToVector2xz(spot->GetTransform()->Position()));
    for (const Ref<ChestSpawner>& spot : scene->FindAllInChildren<ChestSpawner>())
        loot.push_back(VectorUtility::ToVector2xz(spot->GetTransform()->Position()));
    ASSERT_EQ(loot.size(), 48u);
    const Ref<Terrain> land = Terrain::FindActive();
    const Ref<WaterRenderer> sea = scene->FindInChildren<WaterRenderer>();
    ASSERT_TRUE(land && sea);
    const auto defaults =
        std::get<1>(PatternParser::ParseDynamicZoneParameters(DynamicDamageZoneSpawner::DefaultParameters));
    const GameModeLibrary& library = *GameData::Current()->gameModeLibrary;
    for (const uint8_t id : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(fmt::format("preset {}", id));
        ASSERT_TRUE(GameManager::instance->gameModePresetSelector->SwitchGameModePreset(id));
        const Ref<GameMode> mode =
            Instantiate(library.FindGameModePrefab(*library.FindGameModePreset(id)), Vector3(), Quaternion());
        const Ref<DynamicDamageZoneSpawner> spawner = mode->FindComponent<DynamicDamageZoneSpawner>();
        ASSERT_TRUE(spawner);
        const auto [ok, presets, ends] = PatternParser::ParseDynamicZoneParameters(spawner->damageZoneParameters.value);
        ASSERT_TRUE(ok);
        ASSERT_EQ(presets.size(), 1u);
        const std::vector<DynamicZoneStageParameters>& stages = presets.begin()->second;
        ASSERT_EQ(stages.size(), defaults.at(0).size());
        for (size_t i = 0; i < stages.size(); ++i) {
            DynamicZoneStageParameters timed = defaults.at(0)[i];
            timed.stageDiameter = stages[i].stageDiameter;
            EXPECT_EQ(stages[i], timed) << "stage " << i;
        }
        for (const Vector2& end : ends) {
            const float ground = land->HeightAt({end.x, 0, end.y});
            EXPECT_GT(ground, sea->GetTransform()->Position().y + 0.5f) << ToString(end) << " lies on dry ground";
        }
        Random::Seed(17);
        constexpr int Draws = 400;
        int held = 0;
        for (int draw = 0; draw < Draws; ++draw) {
            const DynamicZoneStage first = spawner->CalculateDynamicDamageZoneStages(GetRandom(ends), stages).front();
            held += std::ranges::all_of(
                loot, [&](Vector2 spot) { return glm::length(spot - first.targetPosition) <= first.diameter / 2; });
        }
        EXPECT_GE(held, Draws * 8 / 10) << "of " << Draws << " first circles, " << held << " hold all the loot";
        mode->Host()->Destroy();
    }
}

} // namespace
} // namespace Torvane
