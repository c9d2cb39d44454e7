#pragma once

#include "engine/scene/Component.h"
#include "foundation/ids/GameModeType.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "items/chests/Chest.h"
#include "items/loot/ChanceResolver.h"
#include "match/MatchBeginning.h"

#include <map>
#include <optional>
#include <vector>

namespace Torvane {

class Collider;
class GameMode;
class ItemSpawner;
class NetworkBehaviourItem;

// A zone of item spots. When the match is set up, a number of its spots drawn at random each get an item of a kind
// and rarity drawn from weights; the spots that are marked for it fill again a while after their item is taken.
// Only the master client places and refills.
class LootZoneItems : public Component {
public:
    std::vector<GameModeType> availableIn;
    std::vector<Ref<ItemSpawner>> itemSpawners;
    RemoteSettableInt spawnersCount{"spawners_count", 5};
    RemoteSettableString itemSpawnChance{"item_spawn_chance", "33/33/33"};
    RemoteSettableString spellRarityChance{"spell_rarity_chance", "33/33/33/33"};
    RemoteSettableString passiveRarityChance{"passiveitem_rarity_chance", "33/33/33/33"};
    RemoteSettableString bottleRarityChance{"bottle_rarity_chance", "33/33/33"};
    RemoteSettableFloat itemRespawnTime{"item_respawn_time", 5};
    std::optional<ChanceResolver> typeResolver, spellRarityResolver, passiveItemRarityResolver, bottleRarityResolver;

    void Describe(Fields& f) override;
    void SpawnItem(const Ref<ItemSpawner>& itemSpawner);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    // Where the master client spawns the items, they are placed for the match that began, not for the scene.
    void Place();

    MatchBeginning beginning;
};

// One item spot of a zone.
class ItemSpawner : public Component {
public:
    bool respawnItems = false;
    float checkDelay = 2;
    // Looks after which a spot that found nothing places a new item.
    float minDelayErrorCheckTime = 4;
    Ref<LootZoneItems> parentLootZone;
    Ref<NetworkBehaviourItem> connectedItem;

    void Describe(Fields& f) override;
    void Init(Ref<LootZoneItems> zone);
    void ConnectToItem(const Ref<NetworkBehaviourItem>& item);

private:
    void WhenStarted() override;
    Routine Look();
    Routine Refill();
    void OnPicked(Ref<NetworkBehaviourItem> item);

    std::vector<Ref<Collider>> buffer;
};

// One chest spot of a zone.
class ChestSpawner : public Component {
public:
    std::vector<ChestRarity> allowedRarities{ChestRarity::Any};
    int spawnerId = 0;
    bool used = false;

    void Describe(Fields& f) override;
    void Init(int id) { spawnerId = id; }
    int Id() const { return spawnerId; }
    Ref<Chest> Spawn(const Ref<Chest>& chestPrefab);

private:
    void WhenStarted() override;
};

// The chest templates of a game mode, one for each rarity.
class ChestPrefabProvider : public Component {
public:
    std::vector<Ref<Chest>> chestPrefabs;
    std::map<ChestRarity, Ref<Chest>> cachedPrefabs;
    Ref<GameMode> gameMode;

    void Describe(Fields& f) override;
    Ref<Chest> GetChestPrefab(ChestRarity chestType) const;

private:
    void WhenCreated() override;
    std::string ModeName() const;
};

// A zone of chest spots. When the game mode exists, the master client places its common, rare and epic chests,
// one of each in turn, on spots that take their rarity, and on the others after those.
class LootZone : public Component {
public:
    std::vector<Ref<ChestSpawner>> chestsSpawner;
    RemoteSettableInt commonChestsCount{"common_chests_count", 10};
    RemoteSettableInt rareChestsCount{"rare_chests_count", 10};
    RemoteSettableInt epicChestsCount{"epic_chests_count", 10};
    std::map<ChestRarity, std::map<int, Ref<ChestSpawner>>> spawnersByRarity;
    Ref<ChestSpawner> currentSpawner;
    Ref<ChestPrefabProvider> chestPrefabProvider;

    void Describe(Fields& f) override;
    bool SpawnChest(ChestRarity rarity);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnGameModeInstantiated();
};

} // namespace Torvane
