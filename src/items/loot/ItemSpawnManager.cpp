/*
 * Spawns items by remote calls and keeps the copies that those calls make. On the sending peer a
 * Spawn method settles everything random, such as the kind, the spell or the passive item, and
 * sends the result with a fresh spawn id. On each receiving peer the matching Rpc method checks
 * the values, has CreateItem build and record the copy, and then raises the spawn event. A pick
 * takes the same route: the copy's Picked event runs Deactivate, which has the other peers hide
 * the copy with the same spawn id.
 */
#include "items/loot/ItemSpawnManager.h"

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "items/library/ItemLibrary.h"
#include "items/passive/PassiveItem.h"
#include "items/world/ItemKinds.h"
#include "match/MatchHubs.h"
#include "net/replication/values/NetData.h"
#include "shell/BattleManager.h"
#include "shell/pools/ContainerManager.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"

namespace Torvane {

REGISTER(ItemSpawnManager);

namespace {

std::string NewSpawnId() { return Guid::New().ToString(); }

Ref<ItemLibrary> GameItems() { return ItemLibrary::Current(); }

} // namespace

void ItemSpawnManager::Describe(Fields& f) {
    NetworkBehaviour::Describe(f);
    f("itemLibrary", itemLibrary);
}

void ItemSpawnManager::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    // The names here must match the strings given to Rpc in the methods below, and the parameters
    // must match in order and type.
    rpc("RpcSpawnConsumableItem", &ItemSpawnManager::RpcSpawnConsumableItem);
    rpc("RpcSpawnPassiveItem", &ItemSpawnManager::RpcSpawnPassiveItem);
    rpc("RpcSpawnSpellItem", &ItemSpawnManager::RpcSpawnSpellItem);
    rpc("RpcSpawnMoneyItem", &ItemSpawnManager::RpcSpawnMoneyItem);
    rpc("RpcDeactivateItem", &ItemSpawnManager::RpcDeactivateItem);
}

Ref<ItemSpawnManager> ItemSpawnManager::Current() {
    return BattleManager::instance ? BattleManager::instance->itemSpawnManager : nullptr;
}

ItemId ItemSpawnManager::SpawnRandomItem(ItemType itemType, Vector3 position, Vector3 rotation,
                                         Vector3 throwDirection) {
    // A library set on the manager goes before the game's own. CreateItem looks the id up in the
    // game's library alone, so a kind drawn here must be registered there too.
    const Ref<ItemLibrary> library = itemLibrary ? itemLibrary : GameItems();
    const Shared<ItemMetadata> metadata = library ? library->GetRandomItem(itemType) : nullptr;
    if (!metadata || !metadata->prefab) return ItemId::MoneyItem;
    SpawnItem(metadata->prefab, position, rotation, throwDirection);
    // This reports the kind that was drawn. It is no proof that a call went out, since SpawnItem
    // sends nothing when the library it needs is absent.
    return metadata->prefab->GetItemId();
}

ItemId ItemSpawnManager::SpawnRandomItem(ItemType itemType, ItemRarity itemRarity, Vector3 position, Vector3 rotation,
                                         Vector3 throwDirection) {
    const Ref<ItemLibrary> library = itemLibrary ? itemLibrary : GameItems();
    const Shared<ItemMetadata> metadata = library ? library->GetRandomItem(itemType, itemRarity) : nullptr;
    if (!metadata || !metadata->prefab) return ItemId::MoneyItem;
    SpawnItem(metadata->prefab, position, rotation, throwDirection);
    return metadata->prefab->GetItemId();
}

// The template's class decides which call is sent and what else must be drawn for it. An item of
// none of the three classes is passed over silently; gold has its own method because it needs an
// amount.
void ItemSpawnManager::SpawnItem(const Ref<NetworkBehaviourItem>& item, Vector3 position, Vector3 rotation,
                                 Vector3 throwDirection) {
    if (const Ref<SpellItem> spellItem = item.As<SpellItem>()) {
        const Ref<SpellLibrary> spells = SpellLibrary::Current();
        // The spell is drawn once, on the sending peer, and only its impact data id travels, so
        // the peers do not draw different spells.
        const Ref<Spell> spell = spells ? spells->GetRandomSpellPrefabFromPreset() : nullptr;
        if (spell) SpawnSpellItem(spellItem, position, rotation, spell->impactDataId, throwDirection);
    } else if (const Ref<PassiveItemLootable> passive = item.As<PassiveItemLootable>()) {
        const Ref<PassiveItemLibrary> passives = PassiveItemLibrary::Current();
        if (passives) SpawnPassiveItem(passive, position, rotation, throwDirection, passives->GetRandomIndex());
    } else if (item.As<ConsumableItem>()) {
        SpawnConsumableItem(item, position, rotation, throwDirection);
    }
}

void ItemSpawnManager::SpawnConsumableItem(const Ref<NetworkBehaviourItem>& item, Vector3 position, Vector3 rotation,
                                           Vector3 throwDirection) {
    // The spawn id is made before sending, so each receiving peer files its copy under the same
    // key. The item travels as its id in a plain int, and the receiver finds the template again.
    Rpc("RpcSpawnConsumableItem", RpcTargets::AllBuffered, NewSpawnId(), int(item->GetItemId()), position, rotation,
        throwDirection);
}

void ItemSpawnManager::SpawnPassiveItem(const Ref<PassiveItemLootable>& item, Vector3 position, Vector3 rotation,
                                        Vector3 throwDirection, PassiveItemId id) {
    SpawnPassiveItem(item->GetItemId(), position, rotation, throwDirection, id);
}

void ItemSpawnManager::SpawnPassiveItem(ItemId item, Vector3 position, Vector3 rotation, Vector3 throwDirection,
                                        PassiveItemId id) {
    Rpc("RpcSpawnPassiveItem", RpcTargets::AllBuffered, NewSpawnId(), int(item), position, rotation, throwDirection,
        int(id));
}

void ItemSpawnManager::SpawnSpellItem(const Ref<SpellItem>& item, Vector3 position, Vector3 rotation,
                                      ImpactDataId impactDataId, Vector3 throwDirection) {
    // The -1 means that no spell level was given; the receiving method accepts it beside 0 to 3.
    Rpc("RpcSpawnSpellItem", RpcTargets::AllBuffered, NewSpawnId(), int(item->GetItemId()), position, rotation,
        int(impactDataId), -1, throwDirection);
}

void ItemSpawnManager::SpawnSpellItem(const Ref<Spell>&, Vector3 position, Vector3 rotation, ImpactDataId impactDataId,
                                      int spellLevel, Vector3 throwDirection) {
    const Ref<ItemLibrary> library = GameItems();
    // The level is used twice: level 2 selects the first spell item whose rarity has the number 2,
    // and the 2 is also sent along. The spell argument itself is not read.
    const Ref<SpellItem> item = library ? library->GetSpellItem(spellLevel) : nullptr;
    if (!item) return Log::Error("[ItemSpawnManager] No spell item of level {0} to drop.", spellLevel);
    Rpc("RpcSpawnSpellItem", RpcTargets::AllBuffered, NewSpawnId(), int(item->GetItemId()), position, rotation,
        int(impactDataId), spellLevel, throwDirection);
}

void ItemSpawnManager::SpawnSpellItem(ImpactDataId impactDataId, ItemRarity rarity, Vector3 position, Vector3 rotation,
                                      Vector3 throwDirection) {
    const Ref<ItemLibrary> library = GameItems();
    const Ref<SpellItem> item = library ? library->GetSpellItem(rarity) : nullptr;
    if (!item) return Log::Error("[ItemSpawnManager] No spell item of rarity {0}.", EnumName(rarity));
    // Here the rarity only selects the template. The call goes through the overload above that
    // sends -1, so the copies get no level.
    SpawnSpellItem(item, position, rotation, impactDataId, throwDirection);
}

void ItemSpawnManager::SpawnMoneyItem(Vector3 position, Vector3 rotation, Vector3 throwDirection, float moneyAmount) {
    const Ref<ItemLibrary> library = GameItems();
    // Gold is found by the class of its template, not by a fixed id, and the id sent is the one in
    // its metadata.
    const Shared<ItemMetadata> money = library ? library->GetItemByType<MoneyItem>() : nullptr;
    if (!money) return Log::Error("[ItemSpawnManager] The item library has no gold.");
    Rpc("RpcSpawnMoneyItem", RpcTargets::AllBuffered, NewSpawnId(), int(money->id), position, rotation, throwDirection,
        moneyAmount);
}

bool ItemSpawnManager::IsKnown(const std::string& spawnId, const std::string& description) const {
    // Entries are not erased when an item is picked, so the id of a picked item still counts as
    // taken.
    if (!spawnedItems.contains(spawnId)) return false;
    Log::Error("Trying to spawn item with id {0}, item id {1} which is already spawned.", spawnId, description);
    return true;
}

template <class Kind>
Ref<NetworkBehaviourItem> ItemSpawnManager::CreateItem(const std::string& spawnId, ItemId itemId, Vector3 position,
                                                       Vector3 rotation, const ItemSpawnParameters& spawnParams) {
    const Ref<ItemLibrary> library = GameItems();
    const Shared<ItemMetadata> metadata = library ? library->Find(itemId) : nullptr;
    if (!metadata || !metadata->prefab) {
        Log::Error("[ItemSpawnManager] Unknown item id {0} in a spawn call.", int(itemId));
        return nullptr;
    }
    // Checked before anything is made, so a call whose item id belongs to another class leaves no
    // copy, and the parameters of one kind do not reach an item of another.
    if (!metadata->prefab.As<Kind>()) {
        Log::Error("[ItemSpawnManager] Item {0} is of another kind than its spawn call.", int(itemId));
        return nullptr;
    }
    Ref<SceneObject> parent;
    // Without a container manager the parent stays empty and the copy is still made.
    if (const Ref<ContainerManager> containers = MatchContainers())
        parent = containers->GetOrCreateContainer(*metadata->prefab);
    const Ref<NetworkBehaviourItem> copy = Instantiate(metadata->prefab, position, Euler(rotation), parent);
    // Connects a pick on this peer to Deactivate, which tells the others.
    copy->Picked.Add(this, &ItemSpawnManager::Deactivate);
    copy->Init(spawnId, spawnParams);
    // Deactivate sends the item's spawnedItemId and the receivers search this map with it, so the
    // key and that field must stay equal. The entry is made before the caller raises its spawn
    // event, so a listener already finds the item here.
    spawnedItems[spawnId] = copy;
    return copy;
}

void ItemSpawnManager::RpcSpawnConsumableItem(std::string spawnId, int itemId, Vector3 position, Vector3 rotation,
                                              Vector3 throwDirection) {
    if (IsKnown(spawnId, std::to_string(itemId))) return;
    // In each kind of spawn the parameter list begins with the packed throw direction, and the
    // kind's own values follow in a fixed order.
    const Ref<NetworkBehaviourItem> item =
        CreateItem<ConsumableItem>(spawnId, ItemId(itemId), position, rotation, {Pack(throwDirection)});
    if (item) OnItemSpawned(item);
}

void ItemSpawnManager::RpcSpawnPassiveItem(std::string spawnId, int itemId, Vector3 position, Vector3 rotation,
                                           Vector3 throwDirection, int id) {
    if (IsKnown(spawnId, std::to_string(itemId))) return;
    // The id arrives as a plain int, so it is checked before the cast value is used; a refused
    // call makes no copy and raises no event.
    if (!IsDefined(PassiveItemId(id))) return Log::Error("[ItemSpawnManager] Unknown passive item id {0}.", id);
    const Ref<NetworkBehaviourItem> item = CreateItem<PassiveItemLootable>(spawnId, ItemId(itemId), position, rotation,
                                                                           {Pack(throwDirection), TaggedValue(id)});
    if (item) OnItemSpawned(item);
}

void ItemSpawnManager::RpcSpawnSpellItem(std::string spawnId, int itemId, Vector3 position, Vector3 rotation,
                                         int impactDataId, int spellLevel, Vector3 throwDirection) {
    // Does the work of IsKnown with a message that also names the impact data.
    if (spawnedItems.contains(spawnId))
        return Log::Error("Trying to spawn item with id {0}, item id {1}, impact data {2} which is already spawned.",
                          spawnId, itemId, impactDataId);
    const Ref<ItemLibrary> library = GameItems();
    const Shared<ItemMetadata> metadata = library ? library->Find(ItemId(itemId)) : nullptr;
    // Tested here as well as in CreateItem, so that a wrong template is reported before the level
    // and the spell are looked at.
    if (!metadata || !metadata->prefab.As<SpellItem>())
        return Log::Error("Try spawn spell item without SpellItem component!");
    if (spellLevel < -1 || spellLevel > 3)
        return Log::Error("[ItemSpawnManager] Spell level {0} out of range in a spawn call.", spellLevel);
    const Ref<SpellLibrary> spells = SpellLibrary::Current();
    // A spell that this peer's library does not have ends the call without a message and without a
    // copy.
    if (!spells || !spells->FindSpellPrefab(ImpactDataId(impactDataId))) return;
    // CreateItem returns the base class, while the event below carries a SpellItem, hence the cast
    // at the end. Spell items raise only OnSpellItemSpawned, so a listener for all items must add
    // itself to both events.
    const Ref<SpellItem> item =
        CreateItem<SpellItem>(spawnId, ItemId(itemId), position, rotation,
                              {Pack(throwDirection), TaggedValue(impactDataId), TaggedValue(spellLevel)})
            .As<SpellItem>();
    if (item) OnSpellItemSpawned(item);
}

void ItemSpawnManager::RpcSpawnMoneyItem(std::string spawnId, int itemId, Vector3 position, Vector3 rotation,
                                         Vector3 throwDirection, float moneyAmount) {
    if (IsKnown(spawnId, std::to_string(itemId))) return;
    // The amount travels as a float and follows the throw direction in the list.
    const Ref<NetworkBehaviourItem> item = CreateItem<MoneyItem>(spawnId, ItemId(itemId), position, rotation,
                                                                 {Pack(throwDirection), TaggedValue(moneyAmount)});
    if (item) OnItemSpawned(item);
}

void ItemSpawnManager::Deactivate(Ref<NetworkBehaviourItem> item) {
    // The call goes to the others only; the copy on this peer has already raised Picked, which is
    // what led here.
    Rpc("RpcDeactivateItem", RpcTargets::OthersBuffered, item->spawnedItemId);
}

void ItemSpawnManager::RpcDeactivateItem(std::string spawnId) {
    const auto found = spawnedItems.find(spawnId);
    if (found == spawnedItems.end() || !found->second)
        return Log::Error("Trying do deactivate item with id {0}, which is missing.", spawnId);
    const Ref<NetworkBehaviourItem> item = found->second;
    // Removed before the event is raised. Otherwise Picked would run Deactivate here too, and this
    // peer would send the same pick on to the others again.
    item->Picked.Remove(this, &ItemSpawnManager::Deactivate);
    // Raised by hand so that the remaining listeners on this peer learn of a pick made elsewhere.
    item->Picked(item);
    // The object is switched off, not destroyed, and its entry stays in the map.
    item->Host()->SetActive(false);
}

} // namespace Torvane
