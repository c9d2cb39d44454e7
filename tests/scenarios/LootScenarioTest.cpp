#include "actors/aim/AimControllers.h"
#include "actors/input/InputManager.h"
#include "actors/interaction/ChestOpenController.h"
#include "actors/money/MoneyController.h"
#include "actors/money/ShopInteractionController.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "items/chests/Chest.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemPicker.h"
#include "items/loot/ItemSpawnManager.h"
#include "items/loot/LootZones.h"
#include "items/shop/GameShop.h"
#include "items/world/NetworkBehaviourItem.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/zone/DynamicDamageZone.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"
#include "spells/library/SpellLibrary.h"
#include "spells/quickslots/QuickSlotController.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Torvane {
namespace {

Ref<ItemSpawnManager> Spawned() {
    return BattleManager::instance ? BattleManager::instance->itemSpawnManager : nullptr;
}

// The spawn ids of the items that lie in the first item zone of the map, unpicked, on this peer.
std::set<std::string> ZoneItems() {
    std::set<std::string> lying;
    const Ref<ItemSpawnManager> items = Spawned();
    const std::vector<Ref<LootZoneItems>> zones = SceneObject::FindAllInScenes<LootZoneItems>();
    if (!items || zones.empty()) return lying;
    const Vector3 centre = zones.front()->GetTransform()->Position();
    for (const auto& [id, item] : items->spawnedItems)
        if (item && item->Host()->IsActive() && Distance(item->GetTransform()->Position(), centre) < 6)
            lying.insert(id);
    return lying;
}

Ref<Chest> FirstChest() {
    const Ref<ChestManager> chests = BattleManager::instance ? BattleManager::instance->chestManager : nullptr;
    return chests && !chests->spawnedChest.empty() ? chests->spawnedChest.begin()->second : nullptr;
}

// The instance's own client places the loot: five items in the zone and the zone's chests, the same on every peer.
// A pick hides an item everywhere, the master refills its spot, a chest gives its contents once and shows open
// everywhere, its opener's copy on every peer tells of the opening, and a player who comes later finds only what is
// left.
TEST(LootScenario, OnADedicatedInstanceTheZonesPlaceLootThatEveryPeerSeesAlike) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        player.LogIn();
        GameManager::instance->gameModePresetSelector->SwitchGameModePreset(100);
        if (name == "C") match.Await("A picked");
        player.Play();
        player.Until([] { return MatchModes() && MatchModes()->IsGameModeInstantiated() && LocalPlayer(); }, 30);
        if (name == "C") {
            // The buffered calls replay in order: the picked item is made and hidden before play begins.
            const std::string picked = match.Await("picked id");
            player.Until([] { return FirstChest() && ZoneItems().size() >= 4; }, 20);
            EXPECT_FALSE(ZoneItems().contains(picked));
            EXPECT_TRUE(Spawned()->spawnedItems.contains(picked));
            match.Signal("C saw");
            return;
        }
        player.Until([] { return ZoneItems().size() == 5 && FirstChest(); }, 20);
        const std::set<std::string> first = ZoneItems();
        match.Signal(name + " items", Strings::Join(std::vector(first.begin(), first.end()), ","));
        if (name == "A") {
            // In the room the shop's spell books come with spells of the room's preset.
            const std::vector<Ref<GameShop>> shops = SceneObject::FindAllInScenes<GameShop>();
            ASSERT_FALSE(shops.empty());
            player.Until([&] { return shops.front()->itemsList->size() == 6; }, 5);
            const std::vector<ImpactDataId> preset = SpellLibrary::Current()->GetCurrentPresetSpells();
            for (const Shared<GameShopItemInfo>& offer : *shops.front()->itemsList)
                for (const std::string& spell : offer->additionalInfo)
                    EXPECT_NE(std::ranges::find(preset, ImpactDataId(std::stoi(spell))), preset.end()) << spell;
            EXPECT_EQ(match.Await("B items"), Strings::Join(std::vector(first.begin(), first.end()), ","));
            const std::string id = *first.begin();
            LocalPlayer()->itemPicker->PickItem(Spawned()->spawnedItems.at(id));
            match.Signal("picked id", id);
            match.Signal("A picked", "yes");
            const Ref<Chest> chest = FirstChest();
            const size_t before = Spawned()->spawnedItems.size();
            // The opening is told here at once and to the others by a call each, as the chest's interaction does.
            const Ref<ChestOpenController> opener = LocalPlayer()->FindComponent<ChestOpenController>();
            int started = 0, ended = 0;
            opener->OnStartOpeningChest.Add([&](Ref<Chest>) { ++started; });
            opener->OnEndOpeningChest.Add([&](Ref<Chest>) { ++ended; });
            match.Await("B listens");
            opener->StartOpenChest(chest);
            chest->Open();
            chest->Open();
            opener->EndOpenChest(chest);
            EXPECT_EQ(started, 1);
            EXPECT_EQ(ended, 1);
            // A chest that no other peer holds.
            opener->Rpc("RpcStartOpenChest", RpcTargets::Others, -5);
            player.Until([&] { return Spawned()->spawnedItems.size() >= before + 4; }, 10);
            match.Signal("chest gave", std::to_string(Spawned()->spawnedItems.size() - before));
        } else {
            const std::string picked = match.Await("picked id");
            // What this peer's copies of the others tell of chests being opened. A can pick before its actor has
            // come to this peer, so its copy is awaited before listening.
            const auto copies = [] {
                std::vector<Ref<ChestOpenController>> others;
                for (const Ref<ChestOpenController>& copy : SceneObject::FindAllInScenes<ChestOpenController>())
                    if (copy->Host() != LocalPlayer()->Host()) others.push_back(copy);
                return others;
            };
            player.Until([&] { return !copies().empty(); }, 10);
            const auto told = MakeShared<std::vector<std::string>>();
            for (const Ref<ChestOpenController>& copy : copies()) {
                copy->OnStartOpeningChest.Add(
                    [told](Ref<Chest> chest) { told->push_back("start " + std::to_string(chest->instanceId)); });
                copy->OnEndOpeningChest.Add(
                    [told](Ref<Chest> chest) { told->push_back("end " + std::to_string(chest->instanceId)); });
            }
            match.Signal("B listens");
            player.Until([&] { return !ZoneItems().contains(picked); }, 10);
            EXPECT_EQ(ZoneItems().size(), 4u);
            player.Until([] { return FirstChest() && !FirstChest()->isActive; }, 10);
            const size_t given = std::stoul(match.Await("chest gave"));
            EXPECT_GE(given, 4u);
            const std::string chest = std::to_string(FirstChest()->instanceId);
            player.Until([&] { return told->size() >= 2; }, 10);
            EXPECT_EQ(*told, (std::vector<std::string>{"start " + chest, "end " + chest}));
            player.Until(
                [] { return CountLogged("[ChestOpenController] chest with instance id [-5] not founded!") == 1; }, 10);
            EXPECT_EQ(told->size(), 2u) << "and nothing is told of a chest that this peer does not hold";
            // A potion bought at the shop heals from the belt: 322 gold less 50 leave 272.
            const Ref<PlayerController> me = LocalPlayer();
            const std::vector<Ref<GameShop>> shops = SceneObject::FindAllInScenes<GameShop>();
            ASSERT_FALSE(shops.empty());
            const auto potion = std::ranges::find_if(*shops.front()->itemsList, [](const auto& offer) {
                return offer->item->GetItemId() == ItemId::SmallPotion;
            });
            ASSERT_NE(potion, shops.front()->itemsList->end());
            ASSERT_TRUE(me->shopInteractionController->BuyItem(**potion));
            EXPECT_FLOAT_EQ(me->moneyController->MoneyCount(), 272);
            me->health->ReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -20));
            player.Until([&] { return me->health->CurrentHealthPoints() < me->health->MaxHealthPoints(); }, 5);
            const float hurt = me->health->CurrentHealthPoints();
            ASSERT_TRUE(me->health->IsAlive()) << hurt;
            InputManager::SwitchLayer(InputLayerId::Battle);
            me->quickSlotController->UseQuickSlot(0);
            EXPECT_TRUE(me->quickSlotController->usingItem);
            player.Until([&] { return !me->quickSlotController->usingItem; }, 5);
            EXPECT_TRUE(me->inventoryController->itemStacks.empty());
            player.Until([&] { return me->health->CurrentHealthPoints() > hurt; }, 3);
        }
        // The spot fills again five seconds after the pick.
        player.Until([] { return ZoneItems().size() == 5; }, 15);
        match.Signal(name + " refilled");
        match.Await("C saw");
    };
    match.Script("A", [&] { play("A"); });
    match.Script("B", [&] { play("B"); });
    match.Script("C", [&] { play("C"); });
    match.Run([&] {
        match.StartServices(
            match.Configure(30, R"(, {"name": "preset_debug", "data": [{"name": "game_start_time", "value": 30}]})"));
        match.Start("A");
        match.Start("B");
        match.Start("C");
        match.Await("A refilled");
        match.Await("B refilled");
        ASSERT_FALSE(match.Instances().empty());
        const std::string output = match.OutputOf(match.Instances()[0]);
        EXPECT_EQ(output.find(" error "), std::string::npos) << output;
    });
}

// A newcomer to Hearthvale island's battle royale, under the settings that the game serves, drops at the loot place
// of the zone's first circle that lies farthest from the village, comes down beside a chest there and opens it,
// while the zone hurts him not once. Only the countdown is cut short.
TEST(LootScenario, OnTheIslandANewcomerDropsAtALootPlaceAndOpensAChestThereOutOfTheZone) {
    Match match;
    match.Script("newcomer", [&] {
        Player player(match.Await("config"));
        player.PlayPreset(0);
        player.Until([] { return MatchStarted() && LocalPlayer(); }, 120);
        const Ref<LandingController> landing = MatchModes()->gameMode->FindComponent<LandingController>();
        ASSERT_TRUE(landing);
        player.Until([&] { return landing->IsLandingQueryPending(); }, 30);
        const EnvironmentHits zone;
        const LandingQuery query = landing->CurrentLandingQuery();
        EXPECT_GE(query.zoneRadius, 550) << "the first circle is as wide as the island";
        Ref<Chest> chosen;
        float farthest = 0;
        for (const auto& [id, chest] : BattleManager::instance->chestManager->spawnedChest) {
            const Vector2 at(chest->GetTransform()->Position().x, chest->GetTransform()->Position().z);
            if (glm::length(at - query.zoneCenter) < query.zoneRadius - 10 && glm::length(at) > farthest) {
                chosen = chest;
                farthest = glm::length(at);
            }
        }
        ASSERT_TRUE(chosen) << "a chest inside the first circle";
        EXPECT_GT(farthest, 200) << "out at a loot place";
        const Vector3 spot = chosen->GetTransform()->Position();
        landing->StopLandingTimeoutTimer();
        landing->StartLanding({spot.x + 1.5f, spot.z});
        bool landed = false;
        landing->Landed.Add(landing, [&] { landed = true; });
        player.Until([&] { return landed; }, 90);
        landing->Landed.RemoveAll(landing.Get());
        // The dive carries him on a little; he walks back to the chest.
        const Ref<PlayerController> me = LocalPlayer();
        const Ref<MovementController> legs = me->Actor()->GetActorComponent<MovementController>();
        ASSERT_LT(Distance(me->GetTransform()->Position(), spot), 60) << ToString(me->GetTransform()->Position());
        player.Until(
            [&] {
                const Vector3 to = spot - me->GetTransform()->Position();
                if (glm::length(Vector2(to.x, to.z)) < 2.5f) return true;
                me->GetPlayerAimController()->SetTargetRotation(Vector2(0, glm::degrees(std::atan2(to.x, to.z))));
                legs->MoveForward();
                return false;
            },
            40);
        const Ref<ChestOpenController> opener = me->FindComponent<ChestOpenController>();
        opener->StartOpenChest(chosen);
        chosen->Open();
        opener->EndOpenChest(chosen);
        player.Until([&] { return !chosen->isActive; }, 10);
        EXPECT_TRUE(zone.hits.empty()) << zone.hits.size() << " blows of the zone";
    });
    match.Run([&] {
        const std::string quickStart = R"(, {"name": "preset_battle_royale", "data": [{"name": "game_start_time",
            "value": 3}, {"name": "enable_bots", "value": true}]})";
        match.StartServices(match.Configure(10, quickStart + ShippedGroups(), "master.room_sizes=0=4\n"));
        match.PlayThrough({"newcomer"});
    });
}

} // namespace
} // namespace Torvane
