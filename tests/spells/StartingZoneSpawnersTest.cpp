#include "spells/starting/StartingZoneSpawners.h"
#include "combat/impacts/Impact.h"
#include "engine/ui/graphics/Image.h"
#include "foundation/ids/CustomParameters.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "match/MatchFixture.h"
#include "match/modes/GameModeManager.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Torvane {
namespace {

// A spawner of the starting zone in the shipped match hub, before the local player exists.
struct StartingZone : testing::Test {
    Ref<SceneObject> Place(const std::string& component) {
        spawner = match.game.Spawn(R"({"position": [10, 0, -5], "components": {")" + component + R"(": {}}})");
        return spawner;
    }
    std::vector<Ref<NetworkBehaviourItem>> Items() const {
        return spawner->FindComponent<AbilityPresetStartingZoneSpawner>()->spawnedItems;
    }
    void PlayerSpawns() {
        match.Registry()->onLocalPlayerSpawned.InvokeEvent(match.AddPlayer());
        match.game.Step(0.02f);
    }

    MatchFixture match;
    Ref<SceneObject> spawner;
};

// Every spawnable potion and scroll of the library, in its order, around the spawner's head 4 units out, the
// first straight ahead and the next ones clockwise.
TEST_F(StartingZone, PotionsAndScrollsLieInARingInLibraryOrder) {
    Place("ItemPresetStartSpawner");
    match.game.Step(0.02f);
    EXPECT_TRUE(Items().empty()) << "nothing before the local player";
    PlayerSpawns();
    std::vector<ItemId> expected;
    for (const Shared<ItemMetadata>& metadata : ItemLibrary::Current()->itemsData)
        if ((metadata->type == ItemType::Consumable || metadata->type == ItemType::Scroll) &&
            metadata->prefab->isSpawnable.value)
            expected.push_back(metadata->id);
    ASSERT_GE(expected.size(), 2u);
    const std::vector<Ref<NetworkBehaviourItem>> items = Items();
    ASSERT_EQ(items.size(), expected.size());
    const Vector3 centre(10, 1, -5);
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->GetItemId(), expected[i]);
        const float angle = 2 * 3.14159265f / float(items.size()) * float(i);
        const Vector3 at = items[i]->GetTransform()->Position();
        EXPECT_NEAR(at.x, centre.x + 4 * std::sin(angle), 1e-3f) << i;
        EXPECT_NEAR(at.z, centre.z + 4 * std::cos(angle), 1e-3f) << i;
        EXPECT_NEAR(at.y, centre.y, 0.05f) << i;
    }
}

// A picked potion stays the inventory's; a fresh one lies where it lay a quarter of a second later, and the
// match's start takes all of them away with the spawner, the fresh one too.
TEST_F(StartingZone, APickedItemComesBackAndTheMatchStartClearsTheRing) {
    Place("ItemPresetStartSpawner");
    PlayerSpawns();
    const size_t count = Items().size();
    const Ref<NetworkBehaviourItem> picked = Items()[1];
    const Vector3 where = picked->GetTransform()->Position();
    picked->Pick(match.players[0]);
    EXPECT_EQ(Items().size(), count - 1);
    match.game.Step(0.2f);
    EXPECT_EQ(Items().size(), count - 1) << "too soon";
    match.game.Step(0.1f);
    ASSERT_EQ(Items().size(), count);
    const Ref<NetworkBehaviourItem> fresh = Items().back();
    EXPECT_NE(fresh, picked);
    EXPECT_EQ(fresh->GetItemId(), picked->GetItemId());
    // Where it lay, though it may have begun to settle since.
    const Vector3 at = fresh->GetTransform()->Position();
    EXPECT_LT(Distance(Vector2(at.x, at.z), Vector2(where.x, where.z)), 1e-3f);
    EXPECT_LE(at.y, where.y + 1e-3f);
    EXPECT_TRUE(picked) << "the picked one is the inventory's now";
    picked->Pick(match.players[0]);
    EXPECT_EQ(Items().size(), count) << "a second pick of the same item is not heard again";

    const std::vector<Ref<NetworkBehaviourItem>> laid = Items();
    BattleManager::instance->gameModeManager->onGameStarted.InvokeEvent();
    match.game.Step(0.5f);
    EXPECT_FALSE(spawner);
    for (const Ref<NetworkBehaviourItem>& item : laid) EXPECT_FALSE(item);
}

// Outside a room there is no preset to lay out: an error says so and the ring stays empty.
TEST_F(StartingZone, WithoutThePresetOfTheRoomNoSpellIsLaidOut) {
    ExpectError("Ability preset index -1 not found!");
    Place("AbilityPresetStartingZoneSpawner");
    PlayerSpawns();
    match.game.Step(0.5f);
    EXPECT_TRUE(Items().empty());
}

// In a room of the second spell preset, one spell item for each of its spells, 4 units out at equal angles, at a
// level drawn from the four; a pick brings the same spell back where it lay, at a level drawn anew.
TEST(StartingZoneScenario, TheRoomsPresetLiesInARingAndAPickedSpellComesBack) {
    InstanceScenario scenario;
    ScenarioClient::Setup setup{.scene = {"vfx/hub", "shell/battle_hub", "combat/players"}};
    setup.room = {{ByteKey(RoomCustomParameter::AbilityPresetIndex), 1}};
    scenario.Client("A", setup, [&](ScenarioClient& a) {
        const Ref<SpellLibrary> library = SpellLibrary::Current();
        ASSERT_GE(library->abilityPresets.size(), 2u);
        const std::vector<ImpactDataId> preset = library->abilityPresets[1].spells;
        ASSERT_GE(preset.size(), 2u);
        const Ref<PlayerManager> players = a.Placed().at(2)->FindComponent<PlayerManager>();
        BattleManager::instance->playerManager = players;
        const Ref<SceneObject> spawner = SceneObject::Create("TrialSpells");
        spawner->GetTransform()->SetPosition({-6, 0, 3});
        const Ref<AbilityPresetStartingZoneSpawner> ring = spawner->AddComponent<AbilityPresetStartingZoneSpawner>();
        players->onLocalPlayerSpawned.InvokeEvent(nullptr);
        a.Frames(0.1);
        ASSERT_EQ(ring->spawnedItems.size(), preset.size());
        for (size_t i = 0; i < preset.size(); ++i) {
            const Ref<SpellItem> item = ring->spawnedItems[i].As<SpellItem>();
            ASSERT_TRUE(item);
            EXPECT_EQ(item->spell->impactDataId, preset[i]);
            EXPECT_GE(item->spellLevel, 0);
            EXPECT_LE(item->spellLevel, 3);
            EXPECT_EQ(int(item->rarity), item->spellLevel) << "the item of the level drawn";
            ASSERT_TRUE(item->mesh);
            EXPECT_EQ(item->mesh->sprite, item->spell->GetImpactData()->icon) << "it shows the spell's icon";
            const float angle = 2 * 3.14159265f / float(preset.size()) * float(i);
            const Vector3 at = item->GetTransform()->Position();
            EXPECT_NEAR(at.x, -6 + 4 * std::sin(angle), 0.05f) << i;
            EXPECT_NEAR(at.z, 3 + 4 * std::cos(angle), 0.05f) << i;
        }
        // The item that lies at the first place of the ring.
        const Vector3 where = ring->spawnedItems[0]->GetTransform()->Position();
        const auto atFirstPlace = [&]() -> Ref<SpellItem> {
            for (const Ref<NetworkBehaviourItem>& item : ring->spawnedItems) {
                const Vector3 at = item->GetTransform()->Position();
                if (Distance(Vector2(at.x, at.z), Vector2(where.x, where.z)) < 0.05f) return item.As<SpellItem>();
            }
            return nullptr;
        };
        // Each pick draws the level again: over ten picks more than one level comes.
        const Ref<SpellItem> first = atFirstPlace();
        std::set<int> levels;
        for (int pick = 0; pick < 10; ++pick) {
            atFirstPlace()->Pick(nullptr);
            EXPECT_FALSE(atFirstPlace());
            a.Until([&] { return atFirstPlace() != nullptr; }, 5);
            ASSERT_EQ(ring->spawnedItems.size(), preset.size());
            const Ref<SpellItem> fresh = atFirstPlace();
            ASSERT_TRUE(fresh);
            EXPECT_EQ(fresh->spell->impactDataId, preset[0]);
            levels.insert(fresh->spellLevel);
        }
        EXPECT_GT(levels.size(), 1u);
        EXPECT_FALSE(first) << "a picked spell book goes";
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
