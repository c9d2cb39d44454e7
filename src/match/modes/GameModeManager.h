#pragma once

#include "engine/maths/Color.h"
#include "foundation/GameEvent.h"
#include "match/modes/GameMode.h"

namespace Torvane {

// The fixed point through which the match reaches its game mode: it lives on a static object of every battle scene,
// spawns the room's mode on the master client, and relays the mode's events under the same names.
class GameModeManager : public NetworkBehaviour {
public:
    GameEvent<> onPrepareForGameStart, onGameStarted, onPrepareForGameEnd, onGameEnded, onGameWin, onGameLose;
    GameEvent<> onGameModeInstantiated;
    Ref<GameMode> gameMode;
    Color debugLogColor{0.4f, 1, 0, 1};

    void Describe(Fields& f) override;
    void OnStaticNetworkObjectInstantiate() override;

    bool IsGameModeInstantiated() const { return bool(gameMode); }
    bool IsGameStarted() const { return gameMode && gameMode->IsGameStarted; }
    bool IsGameEnded() const { return gameMode && gameMode->IsGameEnded; }
    bool IsInGame() const { return gameMode && gameMode->IsInGame(); }
    TimeSpan GameSessionTime() const { return gameMode ? gameMode->GameSessionTime() : TimeSpan(); }

    void RegisterGameMode(Ref<GameMode> mode);
    // On the master client: creates the mode of the joined room.
    void SpawnRoomGameMode();
    static Ref<GameMode> InstantiateGameModeObject(Ref<GameMode> gameModePrefab);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void AttachDebugLogs();
    void StopRelays();

    std::vector<Subscription> relays;
};

} // namespace Torvane
