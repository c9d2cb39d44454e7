#pragma once

#include "combat/impacts/ImpactDataId.h"
#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "items/ItemId.h"
#include "net/replication/objects/NetworkBehaviour.h"
#include "shell/pools/ContainerType.h"

#include <map>

namespace Torvane {

class BoxCollider;

NAMED_ENUM(ChestRarity, int, Common = 0, Rare = 1, Epic = 2, Any = 3, Airdrop = 4);

// A loot container in the world. It holds nothing until it is opened: the opener's peer draws its contents and
// throws them out through the item spawn manager, and the chest shows open on every peer.
class Chest : public Component, public IContainerRequirable {
public:
    Event<Ref<Chest>> OnOpen;
    Event<Ref<Chest>, ImpactDataId> OnSpellSpawn;
    Event<Ref<Chest>, ItemId> OnItemSpawn;
    ChestRarity rarity = ChestRarity::Common;
    ContainerType parentContainerType = ContainerType::Chest;
    int instanceId = 0;
    int libraryId = 0;
    RemoteSettableString medkitCountChancePattern{"medkit_count_chance_pattern", "100/30/20"};
    RemoteSettableString medkitGuaranteedRarityPattern{"medkit_guaranteed_rarity_pattern", "50/30/20"};
    RemoteSettableString scrollCountChancePattern{"scroll_count_chance_pattern", "100/30/20"};
    RemoteSettableString spellItemCountChancePattern{"spellItem_count_chance_pattern", "100/30/20"};
    RemoteSettableString spellItemGuaranteedRarityPattern{"spellItem_guaranteed_rarity_pattern", "50/30/20"};
    // Stored settings address these two by their keys, leading blank and all.
    RemoteSettableString passiveItemCountChancePattern{" passiveItem_count_chance_pattern", "100/30/20/10"};
    RemoteSettableString passiveItemGuaranteedRarityPattern{" passiveItem_guaranteed_rarity_pattern", "50/30/20/10"};
    Ref<BoxCollider> boxCollider;
    // The shut lid, and the lid thrown open, which takes its place when the chest opens.
    Ref<SceneObject> lid, openLid;
    bool isActive = true;

    void Describe(Fields& f) override;

    ContainerType ParentContainerType() const override { return parentContainerType; }
    // On the opener's peer: draws the contents once, then opens the chest everywhere.
    virtual void Open();
    // The open state on one peer.
    void HandleOpening();

private:
    void SpawnSpellItems();
    void SpawnItems(ItemType type, const std::string& countPattern, const std::string* rarityPattern);
    Vector3 DropPosition() const;
    static Vector3 ThrowDirection();
};

// A chest with a ring marked around it.
class DefensiveChest : public Chest {
public:
    RemoteSettableFloat maxDistance{"max_distance", 3};
    Ref<SceneObject> radiusDetector;
    Ref<SceneObject> currentRadiusDetector;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Open() override;
    void SpawnRadiusDetector();
    void DestroyRadiusDetector();
};

// Every chest template, by the library id that travels on the wire.
class ChestLibrary : public Asset {
public:
    std::vector<Ref<Chest>> chestPrefabs;
    std::map<int, Ref<Chest>> cachedChests;

    void Describe(Fields& f) override;
    void Init();
    // Null, after an error, for an id that it does not hold.
    Ref<Chest> FindChestPrefab(int chestPrefabLibraryId) const;
};

// The chests of a match on this peer, by their match-wide instance ids; it makes them everywhere and opens them
// everywhere. Only the master client places chests.
class ChestManager : public NetworkBehaviour {
public:
    std::map<int, Ref<Chest>> spawnedChest;
    Event<Ref<Chest>> OnChestSpawned;

    void DescribeRpcs(RpcTable& rpc) override;

    Ref<Chest> SpawnChest(const Ref<Chest>& chestPrefab, Vector3 position, Vector3 rotation);
    void OpenChest(const Ref<Chest>& chest);
    Ref<Chest> Find(int instanceId) const;

    static Ref<ChestManager> Current();

protected:
    void RpcSpawnChest(int libraryId, int instanceId, Vector3 position, Vector3 rotation);
    void RpcOpenChest(int instanceId);

private:
    Ref<Chest> HandleSpawnChest(const Ref<Chest>& chestPrefab, int instanceId, Vector3 position, Vector3 rotation);
    void HandleChestOpen(int instanceId);
    int NewInstanceId() const;
};

} // namespace Torvane
