#pragma once

#include "combat/impacts/Impact.h"
#include "engine/maths/Color.h"
#include "engine/physics/PhysicsListeners.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <map>
#include <string>
#include <unordered_map>

namespace Torvane {

class ColorInstancerBase;
class Health;
class PlayerController;
class Squad;
class SquadPointsBackpack;
class SquadStatistic;

// The points vaults of a match: what every player carries and the backpacks that lie about. The master client decides
// every steal, delivery and pick, and every peer applies what it announces.
class SquadPointsVaultManager : public NetworkBehaviour {
public:
    RemoteSettableFloat pointsGainPerTick{"points_per_tick", 10};
    RemoteSettableFloat tickRate{"tick_rate", 1};
    RemoteSettableFloat maxPointsCount{"max_points_count", 100};
    Ref<SquadPointsBackpack> squadPointsBackPackPrefab;
    // By player net id; a player without an entry carries nothing.
    std::map<int, float> pointsCapturedByPlayer;
    std::map<std::string, Ref<SquadPointsBackpack>> spawnedBackpacks;
    // A player's net id, and whether the points were taken (or else set down).
    Event<int, bool> OnPlayerPointsChanged;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;

    float CarriedBy(int playerId) const;
    bool IsFull(int playerId) const { return CarriedBy(playerId) >= maxPointsCount; }
    void PlayerStealPoints(int playerId, uint8_t squadId, float pointsValue);
    void PlayerCollectPoint(int playerId, uint8_t squadId);
    void PlayerPickBackPack(int playerId, uint8_t squadId, const std::string& backPackId);
    void DropPointsOnDeath(Ref<Health> target, ImpactSourceRef impactSource);

    void RpcStealPoints(int playerId, uint8_t squadId, float pointsValue);
    void RpcCollectPoints(int playerId, uint8_t squadId, float pointsValue);
    void RpcSpawnBackPack(std::string guid, int playerId);
    void RpcPickBackPack(int playerId, uint8_t squadId, std::string backPackId);
    void RpcReturnPointsToBase(uint8_t squadId, std::string backPackId);

private:
    // Applied here at once, then sent to the others, so that the master decides on what it has announced.
    template <class... Args>
    void Announce(const char* name, void (SquadPointsVaultManager::*handler)(Args...),
                  const std::remove_cvref_t<Args>&... arguments) {
        (this->*handler)(arguments...);
        Rpc(name, RpcTargets::Others, arguments...);
    }
    bool IsFromMaster() const;
    static Ref<PlayerController> PlayerOf(int playerId);
    static Shared<SquadStatistic> StatisticOf(uint8_t squadId);
    void RemoveBackpack(const std::string& id);
};

// One squad's vault: enemies who stand in it steal its points tick by tick, and its own players bring carried
// points home.
class SquadPointsVault : public Component, public TriggerListener {
public:
    uint8_t squadPointVaultGroup = 0;
    // The ground marker, coloured for the local player.
    Ref<ColorInstancerBase> projectorMeshRenderer;
    Color allyColor = ColorFromBytes(0x1c, 0x5f, 0xcc), enemyColor = ColorFromBytes(0xe2, 0x28, 0x0b);
    Ref<SquadPointsVaultManager> squadPointsVaultManager;
    std::unordered_map<Ref<PlayerController>, RoutineHandle> enemiesOnVaultPoint;

    void Describe(Fields& f) override;

    Ref<Squad> SquadOwner() const;
    Shared<SquadStatistic> SquadOwnerStatistic() const;
    float Points() const;
    bool IsStarted() const;
    Color GetOwnerColor() const;

    void WhenTriggerEntered(Ref<Collider> other) override;
    void WhenTriggerExited(Ref<Collider> other) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnGameModeInstantiated();
    void OnGameStarted();
    bool IsMaster() const;
    void StopStealing(Ref<PlayerController> player);
    void OnOwnerLeft(Ref<PlayerController> player) { StopStealing(player); }
    void OnPlayerDied(Ref<Health> target, ImpactSourceRef source);
    Routine Steal(Ref<PlayerController> player);

    float pointsGainPerTick = 10, tickRate = 1, maxPointsCount = 100;
};

// Points that a carrier dropped where it died. A squad mate picks them up; an enemy sends them to its own squad.
class SquadPointsBackpack : public Component, public TriggerListener {
public:
    Ref<ColorInstancerBase> meshRenderer;
    std::string backpackId;
    // The squad of the carrier who dropped it.
    uint8_t squadPointVaultGroup = 0;
    float currentPoints = 0;
    Color allyColor = ColorFromBytes(0x1c, 0x5f, 0xcc), enemyColor = ColorFromBytes(0xe2, 0x28, 0x0b);

    void Describe(Fields& f) override;

    void Init(const std::string& id, uint8_t squadId, float pointsValue);
    Color GetOwnerColor() const;

    void WhenTriggerEntered(Ref<Collider> other) override;

private:
    Ref<SquadPointsVaultManager> manager;
};

} // namespace Torvane
