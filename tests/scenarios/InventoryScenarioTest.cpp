#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "foundation/ids/Layer.h"
#include "items/inventory/DropItemModule.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemPicker.h"
#include "items/inventory/ItemStack.h"
#include "items/inventory/QuickSlot.h"
#include "items/library/ItemLibrary.h"
#include "items/loot/ItemSpawnManager.h"
#include "items/world/ItemKinds.h"
#include "scenarios/MatchPlay.h"
#include "spells/quickslots/QuickSlotController.h"
#include "support/HeldItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace Torvane {
namespace {

// Where the run takes place: open ground well away from the testers' item zone, and from the other player.
constexpr float RunX = -20, RunZ = -20, RunRadius = 20;

// The world's items before the run, which it leaves out of its count.
std::set<std::string> ItemsOfTheMap() {
    std::set<std::string> spawnIds;
    for (const auto& [spawnId, item] : ItemSpawnManager::Current()->spawnedItems) spawnIds.insert(spawnId);
    return spawnIds;
}

// The unpicked world items of the run on this peer, by kind, wherever they lie: a throw carries some fifteen metres,
// and from wherever a teleport scroll has carried the player.
std::map<ItemId, int> LyingAround(const std::set<std::string>& ofTheMap) {
    std::map<ItemId, int> lying;
    for (const auto& [spawnId, item] : ItemSpawnManager::Current()->spawnedItems)
        if (item && item->Host()->IsActive() && !item->owner && !ofTheMap.contains(spawnId)) ++lying[item->GetItemId()];
    return lying;
}

// In a started match, one player's long random run: potions and scrolls put on the ground and picked up, linked to
// the belt and unlinked, used, and thrown back down. After every step, once the calls have come back, what he holds
// and what lies around add up to what came into the world less what was used; and the other player sees the same
// items lying there at the end.
TEST(InventoryScenario, ThroughALongRandomRunInAStartedMatchNothingIsLostOrDoubled) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        player.PlayPreset(100);
        player.Until([] { return MatchStarted() && LocalPlayer() && OtherPlayer(); }, 60);
        const Ref<PlayerController> mine = LocalPlayer();
        const std::optional<PhysicsHit> ground =
            Physics::CastRay(Ray({RunX, 100, RunZ}, Directions::Down), 200, QueryFilter(LayerMask::Of(Layer::Terrain)));
        ASSERT_TRUE(ground);
        const Vector3 here = ground->point + Vector3(0, 0.5f, 0);
        if (name == "A") mine->GetTransform()->SetPosition(here);
        if (name == "B") mine->GetTransform()->SetPosition(here + Vector3(RunRadius + 5, 0, 0));
        const std::set<std::string> ofTheMap = ItemsOfTheMap();
        match.Meet("placed");
        if (name == "A") {
            // In a started match the player's keys drive his fight, his belt with it.
            player.Until([] { return InputManager::IsActive(InputLayerId::Battle); }, 10);
            const Ref<InventoryController> inventory = mine->inventoryController;
            const Ref<QuickSlotController> belt = mine->quickSlotController;
            const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current();
            const Ref<ItemLibrary> library = ItemLibrary::Current();
            const ItemId kinds[] = {ItemId::SmallPotion, ItemId::MediumPotion, ItemId::HugePotion, ItemId::FlairScroll,
                                    ItemId::TeleportScroll};
            std::map<ItemId, int> came;
            int used = 0;
            double slowest = 0;
            belt->OnItemUsed.Add([&](ItemId id) {
                --came[id];
                ++used;
            });
            RandomGenerator dice(11);
            for (int step = 0; step < 160; ++step) {
                const int action = dice.Range(0, 7);
                switch (action) {
                case 0: {
                    // Something new falls into the world beside him.
                    const ItemId id = kinds[dice.Range(0, 5)];
                    spawner->SpawnConsumableItem(library->Find(id)->prefab,
                                                 here + Vector3(dice.Range(-20, 20) * 0.1f, 0.5f, 2), Vector3(),
                                                 Vector3());
                    ++came[id];
                    break;
                }
                case 1:
                case 2:
                    // He picks up something within his reach.
                    for (const auto& [spawnId, item] : spawner->spawnedItems)
                        if (const Ref<ConsumableItem> lying = item.As<ConsumableItem>();
                            lying && lying->Host()->IsActive() && !lying->owner &&
                            Distance(lying->GetTransform()->Position(), here) < 5) {
                            mine->itemPicker->PickConsumableItem(lying);
                            break;
                        }
                    break;
                case 3:
                    if (!inventory->itemStacks.empty())
                        inventory->dropItemModule->DropItem(
                            inventory->itemStacks[dice.Range(0, int(inventory->itemStacks.size()))], false);
                    break;
                case 4: RelinkRandomSlot(*belt, *inventory, dice); break;
                case 5:
                    // He uses what is on a slot of the belt, and most times waits for it to take effect.
                    belt->UseQuickSlot(dice.Range(0, int(belt->quickSlots.size())));
                    if (dice.Range(0, 3) > 0) player.Until([&] { return !belt->UsingItem(); }, 5);
                    break;
                default: {
                    const double until = Clock::Seconds() + dice.Range(1, 15) * 0.1;
                    player.Until([&] { return Clock::Seconds() >= until; });
                    break;
                }
                }
                // What was thrown or put down is in the world once its call has come back.
                const auto balanced = [&] {
                    std::map<ItemId, int> held = HeldItems(*inventory);
                    const std::map<ItemId, int> lying = LyingAround(ofTheMap);
                    for (const ItemId id : kinds)
                        if (held[id] + (lying.contains(id) ? lying.at(id) : 0) != came[id]) return false;
                    return true;
                };
                // A throw or a putting down is in the world only when its call has been round the instance, which on
                // a loaded machine has taken more than five seconds. A loss or a double never balances.
                const double since = Clock::Seconds();
                for (double until = since + 30; !balanced() && Clock::Seconds() < until;)
                    player.Until([&] { return balanced() || Clock::Seconds() >= until; });
                slowest = std::max(slowest, Clock::Seconds() - since);
                if (!balanced()) {
                    std::map<ItemId, int> held = HeldItems(*inventory);
                    std::map<ItemId, int> lying = LyingAround(ofTheMap);
                    std::string account;
                    for (const ItemId id : kinds)
                        account += fmt::format("{}: {} held, {} lying, {} came; ", EnumName(id), held[id], lying[id],
                                               came[id]);
                    // And where every item of the world is, for whoever looks into it.
                    for (const auto& [spawnId, item] : spawner->spawnedItems)
                        if (item) {
                            const Vector3 at = item->GetTransform()->Position();
                            account += fmt::format("\n{} {} at ({:.1f}, {:.1f}, {:.1f}){}{}", spawnId,
                                                   EnumName(item->GetItemId()), at.x, at.y, at.z,
                                                   item->Host()->IsActive() ? "" : " inactive",
                                                   item->owner ? " held by " + item->owner->Name() : "");
                        }
                    FAIL() << "something was lost or doubled at step " << step << " after " << action << ": "
                           << account;
                }
            }
            Log::Info("[InventoryRun] the slowest step balanced after {:.2f} s", slowest);
            // The potions share a cooldown of ten seconds, so a run of half a minute uses only a few.
            EXPECT_GT(used, 0);
            // Let the last calls land everywhere.
            const double settled = Clock::Seconds() + 2;
            player.Until([&] { return Clock::Seconds() >= settled; });
            std::string lying;
            for (const auto& [id, count] : LyingAround(ofTheMap)) lying += fmt::format("{}:{} ", EnumName(id), count);
            match.Signal("lying", lying);
        } else {
            const std::string seen = match.Await("lying");
            const auto lyingHere = [&] {
                std::string lying;
                for (const auto& [id, count] : LyingAround(ofTheMap))
                    lying += fmt::format("{}:{} ", EnumName(id), count);
                return lying;
            };
            player.Until([&] { return lyingHere() == seen; }, 10);
        }
        match.Meet("done");
    };
    match.Script("A", [&] { play("A"); });
    match.Script("B", [&] { play("B"); });
    match.Run([&] {
        match.StartServices(match.Configure(30, QuickDebugStart, "master.room_sizes=100=2\n"));
        match.PlayThrough({"A", "B"});
        ExpectACleanInstance(match);
    });
}

} // namespace
} // namespace Torvane
