#pragma once

#include "foundation/GameEvent.h"
#include "foundation/ids/GameModeType.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <chrono>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace Torvane {

class BaseController;
struct DateTime;
class GameModeCondition;
class PlayerManager;

// The match time, in ticks of 100 ns.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

// The match object of one room: its lifecycle, its clock on the server's time and, on its owner (the master
// client), the win and lose conditions beside it, whose results go to the peers of the players concerned. What a
// mode does in play is decided by the components that its template carries.
class GameMode : public NetworkBehaviour {
public:
    GameEvent<> onGameModeInstantiated, onPrepareForGameStart, onGameStarted, onPrepareForGameEnd, onGameEnded;
    // For this peer's local player.
    GameEvent<> onGameWin, onGameLose;
    // In ticks of the server clock; 0 until the room is ready.
    int64_t GameSessionStartTime = 0;
    bool IsGameStarted = false;
    bool IsGameEnded = false;

    virtual GameModeType Type() const = 0;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;
    // Gathers the conditions beside it, in component order.
    void OnValidate() override;
    void OnNetworkObjectInitialize() override;

    bool IsInGame() const { return IsGameStarted && !IsGameEnded; }
    int64_t GameSessionTimeInTicks() const;
    TimeSpan GameSessionTime() const { return TimeSpan(GameSessionTimeInTicks()); }
    // The countdown between the ready and the start; negative after the start.
    int64_t TimeBeforeStartInTicks() const;
    TimeSpan TimeBeforeStart() const { return TimeSpan(TimeBeforeStartInTicks()); }
    Ref<PlayerManager> GetPlayerManager() const;
    const std::vector<Ref<GameModeCondition>>& Conditions() const { return gameModeConditions; }
    bool HasGameEnded(Ref<BaseController> player) const { return gameEndedPlayers.contains(player); }

    void OnWinCondition(Ref<BaseController> winnerPlayer);
    void OnLoseCondition(Ref<BaseController> loserPlayer);
    void HandleWin();
    void HandleLose();
    // Ends the match on this peer, once.
    void HandleEndGame();

    void RpcWin();
    void RpcLose();

protected:
    virtual void OnStartGame(DateTime gameStartTime);

private:
    void Update() override;
    void WhenDestroyed() override;
    void OnPreStart(DateTime gameStartTime);
    void StartConditionCheckers();
    void SaveGameEndedPlayer(Ref<BaseController> player);
    void CheckAllPlayersEnded();
    void OnPlayerRemoved(Ref<BaseController> player);
    bool IsFromOwner() const;
    Shared<NetworkPlayer> PeerOf(Ref<BaseController> player) const;

    std::vector<Ref<GameModeCondition>> gameModeConditions;
    std::unordered_set<Ref<BaseController>> gameEndedPlayers;
    bool conditionsStarted = false;
};

class DebugGameMode : public GameMode {
public:
    GameModeType Type() const override { return GameModeType::Debug; }
};

class BattleRoyaleMode : public GameMode {
public:
    GameModeType Type() const override { return GameModeType::BattleRoyale; }
};

class DeathmatchMode : public GameMode {
public:
    GameModeType Type() const override { return GameModeType::Deathmatch; }
};

class TeamDeathmatchMode : public GameMode {
public:
    GameModeType Type() const override { return GameModeType::TeamDeathmatch; }
};

class TeamBattleRoyaleMode : public BattleRoyaleMode {
public:
    GameModeType Type() const override { return GameModeType::TeamBattleRoyale; }
};

class CaptureThePointMode : public GameMode {
public:
    GameModeType Type() const override { return GameModeType::CaptureThePoint; }
};

class KingOfTheHillMode : public CaptureThePointMode {
public:
    GameModeType Type() const override { return GameModeType::KingOfTheHill; }
};

class TeamDeathmatchZoneMode : public TeamDeathmatchMode {
public:
    GameModeType Type() const override { return GameModeType::TeamDeathmatchZone; }
};

} // namespace Torvane
