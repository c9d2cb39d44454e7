/*
 * Places a match's loot: items on item spots once the match begins, and chests on chest spots once
 * the game mode exists. An item zone shuffles its spots, hands itself to the drawn ones and, on
 * the master client, spawns at them; a respawning spot then keeps itself going by finding its
 * item, waiting for the pick and asking the zone for another. A chest zone files its spots in
 * tables by rarity, draws from these and takes a used spot out of all of them. Chest templates
 * come from a provider on the game mode's object, whose map must be filled before the zone asks.
 */
#include "items/loot/LootZones.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/components/Renderer.h"
#include "foundation/DebugUtils.h"
#include "foundation/helpers/Collections.h"
#include "items/loot/ItemSpawnManager.h"
#include "items/world/NetworkBehaviourItem.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/data/LayersManager.h"

#include <algorithm>

namespace Torvane {

REGISTER(LootZoneItems);
REGISTER(ItemSpawner);
REGISTER(ChestSpawner);
REGISTER(ChestPrefabProvider);
REGISTER(LootZone);

namespace {

// A peer without a session counts as not being the master client, so it spawns nothing.
bool IsMasterClient() {
    const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
    return session && session->IsMasterClient();
}

void HideMarker(Component& spot) {
    if (const Ref<Renderer> marker = spot.FindComponent<Renderer>()) marker->SetEnabled(false);
}

} // namespace

void LootZoneItems::Describe(Fields& f) {
    f("availableIn", availableIn);
    f("itemSpawners", itemSpawners);
    f("spawnersCount", spawnersCount);
    f("itemSpawnChance", itemSpawnChance);
    f("spellRarityChance", spellRarityChance);
    f("passiveRarityChance", passiveRarityChance);
    f("bottleRarityChance", bottleRarityChance);
    f("itemRespawnTime", itemRespawnTime);
}

void LootZoneItems::WhenCreated() {
    // The resolvers are built before the wait begins, because Place leads to SpawnItem, which does
    // nothing without typeResolver.
    typeResolver.emplace(itemSpawnChance.value);
    spellRarityResolver.emplace(spellRarityChance.value);
    passiveItemRarityResolver.emplace(passiveRarityChance.value);
    bottleRarityResolver.emplace(bottleRarityChance.value);
    beginning.Await(*this, [this] { Place(); });
}

void LootZoneItems::WhenDestroyed() { beginning.Stop(); }

void LootZoneItems::Place() {
    const Ref<GameMode> current = MatchGameMode();
    // With no game mode the zone is treated as Debug and switches itself off unless availableIn
    // lists that mode.
    const GameModeType mode = current ? current->Type() : GameModeType::Debug;
    if (std::ranges::find(availableIn, mode) == availableIn.end()) return Host()->SetActive(false);
    // After the shuffle, taking entries from the front is a random draw. A count of 5 uses indices
    // 0 to 4, and a null entry among them still uses up its turn, which leaves four spots filled.
    Shuffle(itemSpawners);
    const bool master = IsMasterClient();
    for (int index = 0; index < spawnersCount.value; ++index) {
        if (index >= int(itemSpawners.size())) return Log::Error("Not enough item spawners at {0}", Name());
        const Ref<ItemSpawner> spot = itemSpawners[index];
        if (!spot) {
            Log::Error("Missing item spawner at {0}", Name());
            continue;
        }
        // Init must run on each drawn spot because Look and Refill read the zone it stores. Look
        // waits checkDelay before its first search, which gives the item spawned next time to
        // appear.
        spot->Init(this);
        if (master) SpawnItem(spot);
    }
}

void LootZoneItems::SpawnItem(const Ref<ItemSpawner>& itemSpawner) {
    const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current();
    // Checking typeResolver is enough for all four resolvers, since WhenCreated fills them
    // together.
    if (!spawner || !itemSpawner || !typeResolver) return;
    const Vector3 position = itemSpawner->GetTransform()->Position();
    const Vector3 rotation = itemSpawner->GetTransform()->EulerAngles();
    // Index 0 gives a consumable, 1 a scroll, 2 a spell item and 3 a passive item; another index
    // leaves the spot empty. Rarity indices are cast straight to ItemRarity, so they have to match
    // that enum's values. Scrolls are requested without a rarity.
    switch (typeResolver->GetChanceIndex()) {
    case 0:
        spawner->SpawnRandomItem(ItemType::Consumable, ItemRarity(bottleRarityResolver->GetChanceIndex()), position,
                                 rotation, Vector3());
        break;
    case 1: spawner->SpawnRandomItem(ItemType::Scroll, position, rotation, Vector3()); break;
    case 2:
        spawner->SpawnRandomItem(ItemType::SpellItem, ItemRarity(spellRarityResolver->GetChanceIndex()), position,
                                 rotation, Vector3());
        break;
    case 3:
        spawner->SpawnRandomItem(ItemType::PassiveItem, ItemRarity(passiveItemRarityResolver->GetChanceIndex()),
                                 position, rotation, Vector3());
        break;
    default: break;
    }
}

void ItemSpawner::Describe(Fields& f) {
    f("respawnItems", respawnItems);
    f("checkDelay", checkDelay);
    f("minDelayErrorCheckTime", minDelayErrorCheckTime);
}

void ItemSpawner::WhenStarted() { HideMarker(*this); }

void ItemSpawner::Init(Ref<LootZoneItems> zone) {
    parentLootZone = zone;
    // Only the master client watches a spot, so that one pick does not lead to a refill from every
    // peer. A spot that does not respawn gets just the item that Place gives it.
    if (respawnItems && IsMasterClient()) StartRoutine(Look());
}

// A spawn call gives no object back: the item appears when its call returns, so the spot looks for it.
Routine ItemSpawner::Look() {
    // Each run starts with ten empty entries, so no collider from an earlier run is left to be
    // mistaken for a hit.
    buffer.assign(10, nullptr);
    int looks = 0;
    co_await Seconds(checkDelay);
    while (true) {
        ++looks;
        // Both limits must be passed before the item is given up for lost. With a delay of 2, a
        // respawn time of 5 and a minimum of 4, look 3 passes the time (6 > 5) but not the count;
        // look 5 passes both, so a new item is placed after 10 seconds and four empty searches.
        if (checkDelay * looks > parentLootZone->itemRespawnTime.value && looks > minDelayErrorCheckTime) {
            parentLootZone->SpawnItem(this);
            // A fresh run resets the look count, giving the new item the full time to show up.
            StartRoutine(Look());
            co_return;
        }
        const Ref<LayersManager> layers = MatchLayers();
        const LayerMask items = layers ? layers->items : LayerMask();
        for (const Ref<Collider>& collider :
             Physics::OverlapInto(Convex::Sphere(GetTransform()->Position(), 0.5f), buffer, QueryFilter(items))) {
            // Hits fill the buffer from the front, so the first null ends them.
            if (!collider) break;
            if (const Ref<NetworkBehaviourItem> item = collider->FindComponent<NetworkBehaviourItem>()) {
                // The search ends here; from now on the item's Picked event drives the spot, and
                // Look runs again only after a refill.
                ConnectToItem(item);
                co_return;
            }
        }
        co_await Seconds(checkDelay);
    }
}

void ItemSpawner::ConnectToItem(const Ref<NetworkBehaviourItem>& item) {
    if (!respawnItems) return;
    connectedItem = item;
    item->Picked.Add(this, &ItemSpawner::OnPicked);
}

void ItemSpawner::OnPicked(Ref<NetworkBehaviourItem> item) {
    // The handler is removed first, so one item can start only one refill.
    item->Picked.Remove(this, &ItemSpawner::OnPicked);
    StartRoutine(Refill());
}

Routine ItemSpawner::Refill() {
    // The respawn time is read when the wait starts, so a changed setting applies from the next
    // pick.
    co_await Seconds(parentLootZone->itemRespawnTime.value);
    parentLootZone->SpawnItem(this);
    StartRoutine(Look());
}

void ChestSpawner::Describe(Fields& f) { f("allowedRarities", allowedRarities); }

void ChestSpawner::WhenStarted() { HideMarker(*this); }

Ref<Chest> ChestSpawner::Spawn(const Ref<Chest>& chestPrefab) {
    const Ref<ChestManager> manager = ChestManager::Current();
    const Ref<Chest> chest =
        manager ? manager->SpawnChest(chestPrefab, GetTransform()->Position(), GetTransform()->EulerAngles()) : nullptr;
    // The spot is spent even when there is no manager and null is returned.
    used = true;
    Host()->SetActive(false);
    return chest;
}

void ChestPrefabProvider::Describe(Fields& f) {
    f("chestPrefabs", chestPrefabs);
    f("gameMode", gameMode);
}

std::string ChestPrefabProvider::ModeName() const { return gameMode ? EnumName(gameMode->Type()) : std::string(); }

void ChestPrefabProvider::WhenCreated() {
    for (const Ref<Chest>& chest : chestPrefabs) {
        if (!chest) {
            Log::Error("Missing chest prefab in ChestPrefabProvider for [{0}] game mode!", ModeName());
            continue;
        }
        // The first template of a rarity wins; try_emplace leaves it in place and a later one is
        // only reported.
        if (!cachedPrefabs.try_emplace(chest->rarity, chest).second)
            Log::Warning("Duplicate rarity type of chest prefab [{0}] founded!", EnumName(chest->rarity));
    }
}

Ref<Chest> ChestPrefabProvider::GetChestPrefab(ChestRarity chestType) const {
    const auto found = cachedPrefabs.find(chestType);
    if (found == cachedPrefabs.end()) {
        Log::Error("Not found chest prefab with rarity [{0}]", EnumName(chestType));
        return nullptr;
    }
    if (!found->second)
        Log::Error("Chest prefab with rarity [{0}] not founded in ChestPrefabProvider for [{1}] game mode!",
                   EnumName(chestType), ModeName());
    return found->second;
}

void LootZone::Describe(Fields& f) {
    f("chestsSpawner", chestsSpawner);
    f("commonChestsCount", commonChestsCount);
    f("rareChestsCount", rareChestsCount);
    f("epicChestsCount", epicChestsCount);
}

void LootZone::WhenCreated() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &LootZone::OnGameModeInstantiated);
}

void LootZone::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &LootZone::OnGameModeInstantiated);
}

void LootZone::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    // Waiting stops before the master check, so every peer handles the event once and only the
    // master client goes on to place chests.
    modes->onGameModeInstantiated.StopWaitEvent(this, &LootZone::OnGameModeInstantiated);
    if (!IsMasterClient()) return;
    chestPrefabProvider = modes->gameMode ? modes->gameMode->FindComponent<ChestPrefabProvider>() : nullptr;
    if (!chestPrefabProvider)
        return Log::Warning("[LootZone][{0}] ChestPrefabProvider is not defined on current game mode! Stop chest "
                            "spawning",
                            Name());
    spawnersByRarity.clear();
    // Creating the four tables up front lets the contains check below drop any other rarity that a
    // spot lists.
    for (ChestRarity rarity : {ChestRarity::Common, ChestRarity::Rare, ChestRarity::Epic, ChestRarity::Any})
        spawnersByRarity[rarity];
    int next = 0;
    for (const Ref<ChestSpawner>& spot : chestsSpawner) {
        if (!spot) {
            Log::Error("[LootZone][{0}] Missing chest spawner.", Name());
            continue;
        }
        // Ids are handed out per zone and skip null entries. They must be unique, because they key
        // the tables and decide which spot is erased after use.
        spot->Init(next++);
        // A spot that allows several rarities is filed under each of them.
        for (ChestRarity rarity : spot->allowedRarities)
            if (spawnersByRarity.contains(rarity)) spawnersByRarity[rarity][spot->Id()] = spot;
    }
    int common = commonChestsCount.value, rare = rareChestsCount.value, epic = epicChestsCount.value;
    int failures = 0;
    // One chest of each rarity is tried per round, so scarce spots are shared out rather than all
    // going to the common ones. Counts may fall below zero, which the > 0 tests allow for: with 2
    // common, 1 rare and 0 epic, round one places a common and a rare, round two a common.
    while (common > 0 || rare > 0 || epic > 0) {
        if (common > 0 && !SpawnChest(ChestRarity::Common)) ++failures;
        if (rare > 0 && !SpawnChest(ChestRarity::Rare)) ++failures;
        if (epic > 0 && !SpawnChest(ChestRarity::Epic)) ++failures;
        --common, --rare, --epic;
    }
    if (failures > 0) Log::Error("[LootZone][{0}] missing {1} chests spawners", Name(), failures);
}

// Returns false only when no spot is left for the rarity, which is what the caller counts as a
// failure.
bool LootZone::SpawnChest(ChestRarity rarity) {
    std::map<int, Ref<ChestSpawner>>* table = &spawnersByRarity[rarity];
    // Spots marked Any are a reserve, touched only when the rarity's own table is empty.
    if (table->empty()) table = &spawnersByRarity[ChestRarity::Any];
    if (table->empty()) return false;
    currentSpawner = GetRandom(*table).second;
    const Ref<Chest> prefab = chestPrefabProvider->GetChestPrefab(rarity);
    // A missing template has already been logged by the provider and is not a lack of spots, hence
    // true. The drawn spot stays in the tables for another chest.
    if (!prefab) return true;
    currentSpawner->Spawn(prefab);
    // The spot must leave every table: one that allows Common and Rare would otherwise be drawn
    // again for a rare chest.
    for (auto& [kind, spots] : spawnersByRarity) spots.erase(currentSpawner->Id());
    return true;
}

} // namespace Torvane
