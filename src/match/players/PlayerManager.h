#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "foundation/GameEvent.h"

namespace Torvane {

class ActorEntity;
class BaseController;
class INetworkIdentifiable;
class PlayerController;

// The match's registry of every player actor, human or bot, on every peer; it also spawns the local player and bots.
class PlayerManager : public Component {
public:
    // Used for players and bots alike.
    Ref<PlayerController> playerPrefab;
    // By net id, in the order of registration.
    OrderedMap<int, Ref<BaseController>> players;
    GameEvent<Ref<PlayerController>> onLocalPlayerSpawned;

    Event<Ref<BaseController>> PrePlayerSpawned, PlayerSpawned, PrePlayerRemoved, PlayerRemoved, BotSpawned;
    Event<Ref<PlayerController>> PlayerReady, LocalPlayerRespawned;

    void Describe(Fields& f) override;

    // Null on a peer without a player of its own, such as a dedicated instance.
    Ref<PlayerController> LocalPlayer() const { return localPlayer; }
    bool IsLocalPlayerSpawned() const { return isLocalPlayerSpawned; }

    void SpawnLocalPlayer(Vector3 position, Quaternion rotation);
    void SpawnBotPlayer(Vector3 position, Quaternion rotation = Quaternion());
    void RegisterLocalPlayer(Ref<BaseController> player);
    void RegisterPlayer(Ref<BaseController> player);
    void UnRegisterPlayer(Ref<ActorEntity> actor);
    void OnPlayerReady(Ref<PlayerController> player);
    // Warns and answers false before the local player exists.
    bool IsLocalPlayer(int netId) const;
    bool IsLocalPlayer(const INetworkIdentifiable& object) const;
    // Brings a dead local player back, after `LocalPlayerRespawned`.
    void RespawnLocalPlayer();
    void InvokeBotSpawned(Ref<BaseController> bot) { BotSpawned(bot); }

    int PlayersCount() const { return int(players.size()); }
    int RealPlayersCount() const;
    int ReadyPlayersCount() const;
    // Downed players count as alive.
    int AlivePlayersCount() const;

private:
    void WhenCreated() override;
    void Update() override;

    Ref<PlayerController> localPlayer;
    bool isLocalPlayerSpawned = false;
};

} // namespace Torvane
