#pragma once

#include "combat/impacts/ImpactDataId.h"
#include "items/ItemId.h"
#include "items/ItemRarity.h"
#include "items/passive/PassiveItemId.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <map>
#include <string>

namespace Torvane {

class ItemLibrary;
class NetworkBehaviourItem;
class PassiveItemLootable;
class Spell;
class SpellItem;

// Puts items into the world on every peer. World items are no network objects: each peer makes its own copy from
// one buffered call and knows it by the spawn id that the spawning peer chose; a pick hides it everywhere.
class ItemSpawnManager : public NetworkBehaviour {
public:
    Event<Ref<NetworkBehaviourItem>> OnItemSpawned;
    Event<Ref<SpellItem>> OnSpellItemSpawned;
    Ref<ItemLibrary> itemLibrary;
    // Every item made on this peer, picked ones too, for the whole match.
    std::map<std::string, Ref<NetworkBehaviourItem>> spawnedItems;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;

    // Each spawn sends one call and makes nothing here at once: the sender's copy comes with the call's return.
    // A draw that finds no template spawns nothing and answers `MoneyItem`.
    ItemId SpawnRandomItem(ItemType itemType, Vector3 position, Vector3 rotation, Vector3 throwDirection);
    ItemId SpawnRandomItem(ItemType itemType, ItemRarity itemRarity, Vector3 position, Vector3 rotation,
                           Vector3 throwDirection);
    void SpawnItem(const Ref<NetworkBehaviourItem>& item, Vector3 position, Vector3 rotation, Vector3 throwDirection);
    void SpawnConsumableItem(const Ref<NetworkBehaviourItem>& item, Vector3 position, Vector3 rotation,
                             Vector3 throwDirection);
    void SpawnPassiveItem(const Ref<PassiveItemLootable>& item, Vector3 position, Vector3 rotation,
                          Vector3 throwDirection, PassiveItemId id);
    void SpawnPassiveItem(ItemId item, Vector3 position, Vector3 rotation, Vector3 throwDirection, PassiveItemId id);
    void SpawnSpellItem(const Ref<SpellItem>& item, Vector3 position, Vector3 rotation, ImpactDataId impactDataId,
                        Vector3 throwDirection);
    // The spell item of that level's rarity; only the id and the level travel.
    void SpawnSpellItem(const Ref<Spell>& spell, Vector3 position, Vector3 rotation, ImpactDataId impactDataId,
                        int spellLevel, Vector3 throwDirection);
    void SpawnSpellItem(ImpactDataId impactDataId, ItemRarity rarity, Vector3 position, Vector3 rotation,
                        Vector3 throwDirection);
    void SpawnMoneyItem(Vector3 position, Vector3 rotation, Vector3 throwDirection, float moneyAmount);

    // The manager of this match; null outside one.
    static Ref<ItemSpawnManager> Current();

protected:
    void RpcSpawnConsumableItem(std::string spawnId, int itemId, Vector3 position, Vector3 rotation,
                                Vector3 throwDirection);
    void RpcSpawnPassiveItem(std::string spawnId, int itemId, Vector3 position, Vector3 rotation,
                             Vector3 throwDirection, int id);
    void RpcSpawnSpellItem(std::string spawnId, int itemId, Vector3 position, Vector3 rotation, int impactDataId,
                           int spellLevel, Vector3 throwDirection);
    void RpcSpawnMoneyItem(std::string spawnId, int itemId, Vector3 position, Vector3 rotation, Vector3 throwDirection,
                           float moneyAmount);
    void RpcDeactivateItem(std::string spawnId);
    void Deactivate(Ref<NetworkBehaviourItem> item);

private:
    // Null, after an error, for an id that the library does not know or whose template is not of the class that
    // the call is for.
    template <class Kind>
    Ref<NetworkBehaviourItem> CreateItem(const std::string& spawnId, ItemId itemId, Vector3 position, Vector3 rotation,
                                         const TaggedList& spawnParams);
    bool IsKnown(const std::string& spawnId, const std::string& description) const;
};

} // namespace Torvane
