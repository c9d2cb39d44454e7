#pragma once

#include "foundation/ids/GameModeType.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <array>
#include <vector>

namespace Torvane {

class BaseController;
class Collider;
class GameMode;
class PlayerController;
class Squad;
class StaticDamageZoneSpawner;
class IZoneParametersProvider;
class SquadMember;

NAMED_ENUM(SpawnPointType, int, Players, Bots, Any);

// A place of the map where players may appear, in the modes that it lists, for the squad of its group.
class SpawnPoint : public Component {
public:
    SpawnPointType type = SpawnPointType::Any;
    uint8_t spawnPointsGroup = 0;
    std::vector<GameModeType> availableGameModes{GameModeType::BattleRoyale, GameModeType::Deathmatch,
                                                 GameModeType::Debug, GameModeType::TeamDeathmatch};

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
};

// On the game mode's object: spawns the local player once the mode exists and moves it to a free spawn point when it
// spawns, when the match starts and whenever it is respawned. Bot managers place bots with it too.
class PlayerSpawnModule : public NetworkBehaviour {
public:
    Ref<GameMode> gameMode;

    void OnValidate() override;

    const std::vector<Ref<SpawnPoint>>& SpawnPoints() const { return spawnPoints; }
    virtual void FindSpawnPointsForCurrentGameMode();
    // Null, after an error, when the mode has no point.
    virtual Ref<SpawnPoint> GetRandomSpawnPoint();
    // The point that the match's start gives a registered player, or a free one by chance past the last point.
    Ref<SpawnPoint> GetStartSpawnPoint(const BaseController& player);
    void TeleportPlayerToSpawnPoint(Ref<BaseController> player, Ref<SpawnPoint> spawnPoint);
    void TeleportPlayerToRandomSpawnPoint(Ref<BaseController> player);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    virtual void OnGameModeInstantiated();
    virtual void OnLocalPlayerSpawn(Ref<PlayerController> localPlayer);
    virtual void OnGameStart();
    virtual void OnLocalPlayerRespawn(Ref<PlayerController> localPlayer);
    bool IsFree(const SpawnPoint& point);
    // Every peer moves its own player at the start, all at one moment, so no peer sees where the others go and the
    // test for a free point cannot part them. Instead the points are dealt: `points` in an order that every peer
    // draws alike from the start time, one to each of `sharers` by rank of net id. Null past the last point, or for
    // one who is not among them.
    Ref<SpawnPoint> DealSpawnPoint(int netId, std::vector<Ref<SpawnPoint>> points, std::vector<int> sharers) const;
    void StopWaitingForGameStart();
    GameModeType ModeType() const;

    std::vector<Ref<SpawnPoint>> spawnPoints;
    bool pointsFound = false;
    std::array<Ref<Collider>, 20> colliders;
};

// Places a player at a spawn point of its own squad.
class TeamDeathmatchPlayerSpawn : public PlayerSpawnModule {
public:
    Ref<SpawnPoint> GetRandomSquadSpawnPoint(Ref<Squad> squad);
    // The point of the squad's group that the start gives the player, dealt among its mates as the base deals.
    Ref<SpawnPoint> GetStartSquadSpawnPoint(const BaseController& player, Ref<Squad> squad);

protected:
    void WhenDestroyed() override;
    void OnLocalPlayerSpawn(Ref<PlayerController> localPlayer) override;
    void OnGameStart() override;
    void OnLocalPlayerRespawn(Ref<PlayerController> localPlayer) override;

private:
    std::vector<Ref<SpawnPoint>> GroupOf(const Squad& squad) const;
    void OnSquadJoined(Ref<Squad> squad, Ref<SquadMember> member);
    void OnLateSquadJoined(Ref<Squad> squad, Ref<SquadMember> member);
    Routine PlaceAmongMates(Ref<PlayerController> player);
};

// The base placement in a mode with a ring zone, which keeps the zone's spawner once the zone stands.
class StaticZonePlayerSpawnModule : public PlayerSpawnModule {
public:
    Ref<StaticDamageZoneSpawner> staticDamageZoneSpawner;
    // Null until the zone stands.
    Ref<IZoneParametersProvider> zoneParameters;

    // Also finds the spawner on the same object.
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnDamageZoneSpawned();
};

} // namespace Torvane
