#include "engine/physics/Physics.h"
#include "items/loot/LootZones.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Each map's loot lies on its ground: item spots a little above it, so that what they place drops onto it, and
// chest spots on it, since chests do not fall. An item zone has at least the five spots that it fills.
TEST(LootPlaces, TheSpotsOfEveryMapLieOnItsGround) {
    for (const std::string map : {"MobileTestMap", "Mobile5x5"}) {
        TestGame game;
        Instantiate(Load<SceneObject>("scenes/" + map));
        game.Step(0.1f);
        const auto heightAbove = [](Vector3 at) {
            const std::optional<PhysicsHit> hit =
                Physics::CastRay(Ray(at + Vector3(0, 3, 0), Vector3(0, -1, 0)), 10,
                                 QueryFilter(LayerMask::Of(12, 23), TriggerMode::Ignore));
            return hit ? at.y - hit->point.y : 100.f;
        };
        const std::vector<Ref<LootZoneItems>> itemZones = SceneObject::FindAllInScenes<LootZoneItems>();
        EXPECT_FALSE(itemZones.empty()) << map;
        for (const Ref<LootZoneItems>& zone : itemZones) {
            EXPECT_GE(int(zone->itemSpawners.size()), zone->spawnersCount.value) << map;
            for (const Ref<ItemSpawner>& spot : zone->itemSpawners)
                EXPECT_NEAR(heightAbove(spot->GetTransform()->Position()), 0.3f, 0.25f)
                    << map << " " << spot->Host()->Path();
        }
        const std::vector<Ref<LootZone>> chestZones = SceneObject::FindAllInScenes<LootZone>();
        EXPECT_FALSE(chestZones.empty()) << map;
        for (const Ref<LootZone>& zone : chestZones)
            for (const Ref<ChestSpawner>& spot : zone->chestsSpawner)
                EXPECT_NEAR(heightAbove(spot->GetTransform()->Position()), 0, 0.25f)
                    << map << " " << spot->Host()->Path();
    }
}

} // namespace
} // namespace Torvane
