/*
 * Spawns chests, opens them and throws out their loot, keeping the peers in step by remote calls.
 * ChestManager creates a chest under a random instance id and tells the others that id and the
 * prefab's library id, which they resolve through their own ChestLibrary. Chest::Open rolls the
 * loot on the calling peer alone and then goes through the manager, which shows the chest as open
 * here and on the others. ChestLibrary::Init must run before prefabs are looked up, since the
 * search uses only the table it builds.
 */
#include "items/chests/Chest.h"

#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/physics/colliders/ConvexColliders.h"
#include "engine/render/components/Renderer.h"
#include "foundation/helpers/Collections.h"
#include "foundation/helpers/Dice.h"
#include "items/loot/ChanceResolver.h"
#include "items/loot/ItemSpawnManager.h"
#include "items/loot/SmartLootManager.h"
#include "match/MatchHubs.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "shell/pools/ContainerManager.h"
#include "spells/library/SpellLibrary.h"

#include <algorithm>
#include <limits>

namespace Torvane {

REGISTER(Chest);
REGISTER(DefensiveChest);
REGISTER(ChestLibrary);
REGISTER(ChestManager);

void Chest::Describe(Fields& f) {
    f("rarity", rarity);
    f("parentContainerType", parentContainerType);
    f("libraryId", libraryId);
    f("medkitCountChancePattern", medkitCountChancePattern);
    f("medkitGuaranteedRarityPattern", medkitGuaranteedRarityPattern);
    f("scrollCountChancePattern", scrollCountChancePattern);
    f("spellItemCountChancePattern", spellItemCountChancePattern);
    f("spellItemGuaranteedRarityPattern", spellItemGuaranteedRarityPattern);
    f("passiveItemCountChancePattern", passiveItemCountChancePattern);
    f("passiveItemGuaranteedRarityPattern", passiveItemGuaranteedRarityPattern);
    f("boxCollider", boxCollider);
    f("lid", lid);
    f("openLid", openLid);
}

Vector3 Chest::DropPosition() const { return GetTransform()->Position() + Vector3(0, 0.5f, 0); }

// The upward part is fixed at 1.5 and each sideways part stays within 0.6, so items fly up steeply
// and scatter a little.
Vector3 Chest::ThrowDirection() {
    const float x = Dice::RandomFloat(-0.6f, 0.6f);
    return {x, 1.5f, Dice::RandomFloat(-0.6f, 0.6f)};
}

void Chest::Open() {
    if (!isActive) return;
    // Cleared before anything spawns, so that a second call, even one made from a spawn event,
    // gives no more loot.
    isActive = false;
    SpawnSpellItems();
    SpawnItems(ItemType::Consumable, medkitCountChancePattern.value, &medkitGuaranteedRarityPattern.value);
    SpawnItems(ItemType::PassiveItem, passiveItemCountChancePattern.value, &passiveItemGuaranteedRarityPattern.value);
    SpawnItems(ItemType::Scroll, scrollCountChancePattern.value, nullptr);
    // The manager calls HandleOpening on this chest and on its copies elsewhere. Those copies do
    // not pass through Open, so the loot is not rolled again there.
    if (const Ref<ChestManager> manager = ChestManager::Current()) manager->OpenChest(this);
}

// Shuffles the spells of the current preset and takes them from the front, so each entry is given
// at most once per chest. The rarity is drawn separately for each item.
void Chest::SpawnSpellItems() {
    const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current();
    const Ref<SpellLibrary> spells = SpellLibrary::Current();
    if (!spawner || !spells) return;
    const ChanceResolver rarities(spellItemGuaranteedRarityPattern.value);
    std::vector<ImpactDataId> candidates = spells->GetCurrentPresetSpells();
    Shuffle(candidates);
    // Until enough unique spells have been picked, those already picked are taken out, which
    // steers the chest towards new ones. Afterwards the full list is used again.
    if (const Ref<SmartLootManager> smartLoot = SmartLootManager::Current();
        smartLoot && !smartLoot->IsPickedEnoughUnique())
        for (ImpactDataId picked : smartLoot->pickedSpells)
            if (const auto found = std::ranges::find(candidates, picked); found != candidates.end())
                candidates.erase(found);
    const int count = RollItemCount(spellItemCountChancePattern.value);
    // The row may ask for more spells than there are left; those it does not get.
    if (count > int(candidates.size()))
        Log::Warning("[Chest][{0}] {1} spell items asked for, {2} spells to give", Name(), count, candidates.size());
    // Both limits count: a roll of 3 with 2 candidates left gives 2 items.
    for (int k = 0; k < count && k < int(candidates.size()); ++k) {
        // The drawn index is used directly as a rarity, so the entries of the pattern must follow
        // the order of ItemRarity: index 0 is Common and index 3 is Legendary.
        spawner->SpawnSpellItem(candidates[k], ItemRarity(rarities.GetChanceIndex()), DropPosition(),
                                GetTransform()->EulerAngles(), ThrowDirection());
        OnSpellSpawn(this, candidates[k]);
    }
}

// Rolls the count once and then spawns the items one by one. A null rarityPattern means that no
// rarity is drawn and the spawner's overload without one is used, as Open does for scrolls.
void Chest::SpawnItems(ItemType type, const std::string& countPattern, const std::string* rarityPattern) {
    const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current();
    if (!spawner) return;
    std::optional<ChanceResolver> rarities;
    if (rarityPattern) rarities.emplace(*rarityPattern);
    const int count = RollItemCount(countPattern);
    for (int k = 0; k < count; ++k) {
        const ItemId spawned =
            rarities ? spawner->SpawnRandomItem(type, ItemRarity(rarities->GetChanceIndex()), DropPosition(),
                                                GetTransform()->EulerAngles(), ThrowDirection())
                     : spawner->SpawnRandomItem(type, DropPosition(), GetTransform()->EulerAngles(), ThrowDirection());
        OnItemSpawn(this, spawned);
    }
}

// Shows the chest as open without spawning loot, so it can run on every peer. Listeners are told
// first, while the collider and the lid are still as they were.
void Chest::HandleOpening() {
    OnOpen(this);
    if (boxCollider) boxCollider->SetEnabled(false);
    if (lid) lid->SetActive(false);
    if (openLid) openLid->SetActive(true);
    // On a peer that was told of the opening, Open has not run, so this is what stops the chest
    // from being opened there again.
    isActive = false;
}

void DefensiveChest::Describe(Fields& f) {
    Chest::Describe(f);
    f("maxDistance", maxDistance);
    f("radiusDetector", radiusDetector);
}

void DefensiveChest::DescribeOperations(Operations& op) {
    Chest::DescribeOperations(op);
    op("SpawnRadiusDetector", &DefensiveChest::SpawnRadiusDetector);
    op("DestroyRadiusDetector", &DefensiveChest::DestroyRadiusDetector);
}

void DefensiveChest::Open() {
    // The detector goes first, and does so even if the chest is no longer active and Chest::Open
    // returns at once.
    DestroyRadiusDetector();
    Chest::Open();
}

void DefensiveChest::SpawnRadiusDetector() {
    if (!radiusDetector) return;
    const Ref<Transform> transform = GetTransform();
    // Dividing by 2.1 and not by 2 puts the marker a little less than half the height down: a
    // vertical scale of 2.1 lowers it by 1, where half would be 1.05.
    currentRadiusDetector = Instantiate(
        radiusDetector, transform->Position() - Vector3(0, transform->LocalScale().y / 2.1f, 0), transform->Rotation());
    // maxDistance is a radius while the scale covers the full width, so a distance of 5 gives a
    // scale of 10.
    const float diameter = 2 * maxDistance.value;
    currentRadiusDetector->GetTransform()->SetLocalScale(Vector3(diameter, 0.05f, diameter));
    if (const Ref<Renderer> renderer = currentRadiusDetector->FindComponent<Renderer>())
        renderer->tint = Color(1, 0.92f, 0.016f, 1);
}

// Can be called with no detector present. The reference is cleared so that a repeated call does
// not destroy it twice.
void DefensiveChest::DestroyRadiusDetector() {
    if (currentRadiusDetector) currentRadiusDetector->Destroy();
    currentRadiusDetector = nullptr;
}

void ChestLibrary::Describe(Fields& f) { f("chestPrefabs", chestPrefabs); }

// Rebuilds the table from the prefab list, so it can be called again after the list changes. Empty
// entries are skipped, and of prefabs that share a libraryId the first is kept.
void ChestLibrary::Init() {
    cachedChests.clear();
    for (const Ref<Chest>& chest : chestPrefabs) {
        if (!chest) {
            Log::Error("Missing chest prefab in ChestLibrary!");
            continue;
        }
        if (!cachedChests.try_emplace(chest->libraryId, chest).second)
            Log::Warning("Duplicate libraryId of chest prefab [{0}] founded!", chest->libraryId);
    }
}

Ref<Chest> ChestLibrary::FindChestPrefab(int chestPrefabLibraryId) const {
    const auto found = cachedChests.find(chestPrefabLibraryId);
    if (found == cachedChests.end()) {
        Log::Error("Not found chest prefab libraryId [{0}]", chestPrefabLibraryId);
        return nullptr;
    }
    // Init stores no empty references, so one found here has become empty since then. The caller
    // gets null, as for an unknown id.
    if (!found->second) Log::Error("Chest prefab with libraryId [{0}] not founded!", chestPrefabLibraryId);
    return found->second;
}

void ChestManager::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    rpc("RpcSpawnChest", &ChestManager::RpcSpawnChest);
    rpc("RpcOpenChest", &ChestManager::RpcOpenChest);
}

Ref<ChestManager> ChestManager::Current() {
    return BattleManager::instance ? BattleManager::instance->chestManager : nullptr;
}

Ref<Chest> ChestManager::Find(int instanceId) const {
    const auto found = spawnedChest.find(instanceId);
    return found == spawnedChest.end() ? nullptr : found->second;
}

// Draws again until the id is unused in this peer's table. Negative ids and 0 are as valid as
// others, so none of them can serve as a marker for "no chest".
int ChestManager::NewInstanceId() const {
    int id = 0;
    do id = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    while (spawnedChest.contains(id));
    return id;
}

Ref<Chest> ChestManager::SpawnChest(const Ref<Chest>& chestPrefab, Vector3 position, Vector3 rotation) {
    if (!chestPrefab) return nullptr;
    const int instanceId = NewInstanceId();
    const Ref<Chest> chest = HandleSpawnChest(chestPrefab, instanceId, position, rotation);
    // Sends the libraryId because the other peers have to find the prefab in their own library,
    // and the instanceId so that later calls mean the same chest everywhere.
    Rpc("RpcSpawnChest", RpcTargets::OthersBuffered, chestPrefab->libraryId, instanceId, position, rotation);
    return chest;
}

// Shared by the local spawn and the remote call. Without a container manager the chest is created
// with no parent.
Ref<Chest> ChestManager::HandleSpawnChest(const Ref<Chest>& chestPrefab, int instanceId, Vector3 position,
                                          Vector3 rotation) {
    Ref<SceneObject> parent;
    if (const Ref<ContainerManager> containers = MatchContainers())
        parent = containers->GetOrCreateContainer(*chestPrefab);
    const Ref<Chest> chest = Instantiate(chestPrefab, position, Euler(rotation), parent);
    chest->Host()->SetName(chestPrefab->Name());
    // The id and the table entry are set before OnChestSpawned, so that a listener can already
    // find or open the chest by its id.
    chest->instanceId = instanceId;
    spawnedChest[instanceId] = chest;
    OnChestSpawned(chest);
    return chest;
}

// Chests are the master client's to place: a call from anyone else is dropped.
void ChestManager::RpcSpawnChest(int libraryId, int instanceId, Vector3 position, Vector3 rotation) {
    if (!IsRpcFromMasterClient())
        return Log::Warning("[ChestManager] A chest placed by player {0}, who is not the master client, is ignored",
                            RpcSenderId());
    // A repeated message for a known id is dropped; otherwise a second chest would take over the
    // table entry of the first.
    if (spawnedChest.contains(instanceId)) return;
    const Ref<GameData> data = GameData::Current();
    const Ref<Chest> prefab = data && data->chestLibrary ? data->chestLibrary->FindChestPrefab(libraryId) : nullptr;
    if (prefab) HandleSpawnChest(prefab, instanceId, position, rotation);
}

// Opens the chest here at once and then tells the others, who identify it by instanceId alone.
void ChestManager::OpenChest(const Ref<Chest>& chest) {
    if (!chest) return;
    HandleChestOpen(chest->instanceId);
    Rpc("RpcOpenChest", RpcTargets::OthersBuffered, chest->instanceId);
}

void ChestManager::RpcOpenChest(int instanceId) { HandleChestOpen(instanceId); }

void ChestManager::HandleChestOpen(int instanceId) {
    const Ref<Chest> chest = Find(instanceId);
    // An unknown id is logged and changes nothing, as when an opening arrives for a chest that was
    // not created on this peer.
    if (!chest) return Log::Error("[ChestManager] Trying do open chest with id [{0}], which is missing.", instanceId);
    chest->HandleOpening();
}

} // namespace Torvane
