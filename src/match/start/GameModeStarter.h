/*
 * Declares the component that holds the countdown, the ready rule and the delayed closing of the
 * room. The countdown's handle doubles as its state: IsCountingDown only tests it, so code that
 * ends the routine must also clear the handle.
 */
#pragma once

#include "engine/maths/Color.h"
#include "net/replication/objects/NetworkBehaviour.h"

namespace Torvane {

class GameMode;
class GameModeManager;
class GameModePreset;
class ModalWindow;
class PlayerController;
class PlayerManager;
struct DateTime;

// Decides on the master client when the room's match starts, and closes the room after the match.
class GameModeStarter : public NetworkBehaviour {
public:
    float roomCloseTime = 10;
    Color debugLogColor{0.4f, 1, 0, 1};

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;
    void OnNetworkObjectInitialize() override;
    void OnStaticNetworkObjectInstantiate() override;

    Ref<GameModePreset> CurrentGameModePreset() const;
    float GameStartTimeLeft() const { return gameStartTimeLeft; }
    bool IsCountingDown() const { return bool(gameStartTimerCoroutine); }
    // From any peer: the master client applies the ready rule itself.
    void StartGameSession();
    void RpcStartGameSession();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void SetUp();
    void Init();
    void InitBots(Ref<GameMode> mode);
    void CheckAutoStartCondition();
    void OnPlayerReady(Ref<PlayerController>) { CheckAutoStartCondition(); }
    void OnRoomIsReady(DateTime startTime);
    void OnGameEnded();
    void HandleStartGameSession();
    void StartCountdown();
    void StopCountdown();
    Routine GameStartTimer();
    Routine RoomClose();
    int RoomPlayers() const;
    int ReadyPlayers() const;
    // One player fewer than the room holds is enough: with 4 in the room 3 ready players pass, and
    // a lone player passes with none ready.
    bool ReadyRuleHolds() const { return ReadyPlayers() >= RoomPlayers() - 1; }
    void LogColored(const std::string& text) const;
    Ref<GameModeManager> Modes() const;
    Ref<PlayerManager> Players() const;

    RoutineHandle gameStartTimerCoroutine, roomCloseCoroutine;
    // Goes from false to true once, so one starter sends a single start.
    bool isStartGameSessionEventSended = false;
    bool isSetUp = false;
    Ref<ModalWindow> startSessionInfoModal;
    // A stopped countdown leaves its remainder here, so the value means something only while
    // IsCountingDown is true.
    float gameStartTimeLeft = 0;
};

} // namespace Torvane
