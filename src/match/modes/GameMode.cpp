/*
 * Carries a match from the room's ready and start signals to its end. The peer with execution
 * permission starts the conditions, updates them each frame and turns their win and lose events
 * into results, handled on the spot for the local player and sent by RPC to another human's peer.
 * Every accepted result is recorded in gameEndedPlayers, and the match ends once no listed player
 * lacks one. The flags conditionsStarted, IsGameStarted and IsGameEnded decide which of these
 * steps may run.
 */
#include "match/modes/GameMode.h"

#include "actors/BaseController.h"
#include "actors/input/InputManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/conditions/GameModeCondition.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"
#include "server/ServerMode.h"

namespace Torvane {

REGISTER(DebugGameMode);
REGISTER(BattleRoyaleMode);
REGISTER(DeathmatchMode);
REGISTER(TeamDeathmatchMode);
REGISTER(TeamBattleRoyaleMode);
REGISTER(CaptureThePointMode);
REGISTER(KingOfTheHillMode);
REGISTER(TeamDeathmatchZoneMode);

using NetworkApi::InstanceServerClient;
using Room = NetworkApi::OperationsHandlers::Room;

void GameMode::Describe(Fields& f) { f("gameModeConditions", gameModeConditions); }

void GameMode::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    // These strings are the keys that OnWinCondition and OnLoseCondition pass to Rpc, so a renamed
    // one has to change in both places.
    rpc("RpcWin", &GameMode::RpcWin);
    rpc("RpcLose", &GameMode::RpcLose);
}

void GameMode::OnValidate() { gameModeConditions = FindComponents<GameModeCondition>(); }

void GameMode::OnNetworkObjectInitialize() {
    NetworkBehaviour::OnNetworkObjectInitialize();
    Room::onReady.WaitEvent(this, &GameMode::OnPreStart);
    Room::onStartGame.WaitEvent(this, &GameMode::OnStartGame);
    if (const Ref<GameModeManager> modes = MatchModes()) modes->RegisterGameMode(this);
    // Results are recorded only where they are decided, so elsewhere the test on removal finds none.
    if (const Ref<PlayerManager> players = GetPlayerManager())
        players->PlayerRemoved.Add(this, &GameMode::OnPlayerRemoved);
    InputManager::SwitchLayer(InputLayerId::Battle);
    onGameModeInstantiated.InvokeEvent();
}

int64_t GameMode::GameSessionTimeInTicks() const {
    if (!IsGameStarted) return 0;
    const Ref<InstanceServerClient> client = InstanceServerClient::Instance();
    return (client ? client->ServerTimestamp() : 0) - GameSessionStartTime;
}

// Positive while the start lies ahead and negative after it: with a start at 500, server time 300
// gives 200 and server time 650 gives -150.
int64_t GameMode::TimeBeforeStartInTicks() const {
    const Ref<InstanceServerClient> client = InstanceServerClient::Instance();
    return GameSessionStartTime - (client ? client->ServerTimestamp() : 0);
}

Ref<PlayerManager> GameMode::GetPlayerManager() const { return MatchPlayers(); }

// Stores the announced start so that TimeBeforeStartInTicks can count down to it; OnStartGame
// later overwrites it with the time that came with the start itself.
void GameMode::OnPreStart(DateTime gameStartTime) {
    Room::onReady.StopWaitEvent(this, &GameMode::OnPreStart);
    GameSessionStartTime = gameStartTime.ticks;
    onPrepareForGameStart.InvokeEvent();
}

void GameMode::OnStartGame(DateTime gameStartTime) {
    Room::onStartGame.StopWaitEvent(this, &GameMode::OnStartGame);
    // A repeated start stops here, before it can move the start time or subscribe to the
    // conditions twice.
    if (IsGameStarted) return Log::Error("Session is already in IsSession state.");
    GameSessionStartTime = gameStartTime.ticks;
    StartConditionCheckers();
    InputManager::SwitchLayer(InputLayerId::Battle);
    // Raised before the event, so that listeners already find the match begun and its clock
    // running.
    IsGameStarted = true;
    onGameStarted.InvokeEvent();
    // Results that a rule decided in its start came before the match counted as begun; a match that they decide
    // whole ends now, where otherwise it would wait for the next result or departure.
    CheckAllPlayersEnded();
}

void GameMode::StartConditionCheckers() {
    if (!HasExecutionPermission()) return;
    // Stays false on peers without permission, which keeps Update and HandleEndGame from touching
    // conditions that were never started there.
    conditionsStarted = true;
    for (const Ref<GameModeCondition>& condition : gameModeConditions) {
        if (!condition) continue;
        // Both handlers go on before OnStart, because a condition may decide a result inside it
        // and that result would otherwise be lost.
        condition->OnWinCondition.Add(this, &GameMode::OnWinCondition);
        condition->OnLoseCondition.Add(this, &GameMode::OnLoseCondition);
        condition->OnStart();
    }
}

void GameMode::Update() {
    if (!conditionsStarted || !IsGameStarted || IsGameEnded) return;
    for (const Ref<GameModeCondition>& condition : gameModeConditions)
        if (condition) condition->OnUpdate();
}

void GameMode::OnWinCondition(Ref<BaseController> winnerPlayer) {
    if (!winnerPlayer) return;
    // The first result stands, whichever kind it was: a player recorded as a loser cannot win
    // afterwards, nor the reverse.
    if (gameEndedPlayers.contains(winnerPlayer))
        return Log::Warning("[GameMode] player [netId: {0}] is already ended game! Can't send win event again",
                            winnerPlayer->NetId());
    const Ref<PlayerManager> players = GetPlayerManager();
    if (players && players->IsLocalPlayer(winnerPlayer->NetId()))
        HandleWin();
    else if (const Shared<NetworkPlayer> owner = PeerOf(winnerPlayer))
        Rpc("RpcWin", owner);
    Log::Info(DebugUtils::AddColorTag(fmt::format("[GameMode] player [netId: {0}] win!", winnerPlayer->NetId()),
                                      Colors::Green));
    // Recorded last, since the record that completes the list ends the match, and the player
    // should have been told by then. A bot is recorded too, though nothing is sent for it.
    SaveGameEndedPlayer(winnerPlayer);
}

void GameMode::OnLoseCondition(Ref<BaseController> loserPlayer) {
    if (!loserPlayer) return;
    if (gameEndedPlayers.contains(loserPlayer))
        return Log::Warning("[GameMode] player [netId: {0}] is already ended game! Can't send lose event again",
                            loserPlayer->NetId());
    const Ref<PlayerManager> players = GetPlayerManager();
    if (players && players->IsLocalPlayer(loserPlayer->NetId()))
        HandleLose();
    else if (const Shared<NetworkPlayer> owner = PeerOf(loserPlayer))
        Rpc("RpcLose", owner);
    Log::Info(DebugUtils::AddColorTag(fmt::format("[GameMode] player [netId: {0}] lose!", loserPlayer->NetId()),
                                      Colors::Red));
    SaveGameEndedPlayer(loserPlayer);
}

// The peer of a human player who is still in the room. A bot's or a leaver's result stays here: delivered, it would end
// this peer's own match.
Shared<NetworkPlayer> GameMode::PeerOf(Ref<BaseController> player) const {
    if (player->IsMine()) return nullptr;
    const Ref<NetworkView> view = player->NetworkViewObserver();
    return view ? view->Owner() : nullptr;
}

void GameMode::SaveGameEndedPlayer(Ref<BaseController> player) {
    gameEndedPlayers.insert(player);
    CheckAllPlayersEnded();
}

void GameMode::OnPlayerRemoved(Ref<BaseController>) { CheckAllPlayersEnded(); }

void GameMode::CheckAllPlayersEnded() {
    const Ref<PlayerManager> players = GetPlayerManager();
    // Without the test for an empty set, a departure that leaves no players listed would pass the
    // loop below and end a match that has no result.
    if (!players || IsGameEnded || !IsGameStarted || gameEndedPlayers.empty()) return;
    // With A and B recorded and C still playing, C stops the end here; once C has a result or is
    // off the list, the match ends. Records of players who left do no harm, as only listed players
    // are looked up.
    for (const auto& [netId, player] : players->players)
        if (!gameEndedPlayers.contains(player)) return;
    HandleEndGame();
}

// Results count only when the sender owns this object's view; from another peer, or with no view,
// the RPC does nothing.
bool GameMode::IsFromOwner() const {
    const Ref<NetworkView> view = NetworkViewObserver();
    return view && RpcSenderId() == view->OwnerNetId();
}

void GameMode::RpcWin() {
    if (IsFromOwner()) HandleWin();
}

void GameMode::RpcLose() {
    if (IsFromOwner()) HandleLose();
}

void GameMode::HandleWin() {
    const Ref<PlayerManager> players = GetPlayerManager();
    if (!players || !players->LocalPlayer()) return Log::Warning("[GameModeWinLoseHandler] local player not founded!");
    onGameWin.InvokeEvent();
    // Elsewhere the local player's own result ends the match for this peer at once. An instance
    // server plays on for the others until CheckAllPlayersEnded finds them all done.
    if (!ServerMode::IsInstanceServer()) HandleEndGame();
}

void GameMode::HandleLose() {
    const Ref<PlayerManager> players = GetPlayerManager();
    if (!players || !players->LocalPlayer()) return Log::Warning("[GameModeWinLoseHandler] local player not founded!");
    onGameLose.InvokeEvent();
    if (!ServerMode::IsInstanceServer()) HandleEndGame();
}

void GameMode::HandleEndGame() {
    // A second call is normal: a local win ends the match through HandleWin, and the recording
    // that follows may arrive here again.
    if (IsGameEnded) return;
    if (conditionsStarted)
        for (const Ref<GameModeCondition>& condition : gameModeConditions)
            if (condition) condition->OnEnd();
    // Set ahead of both events, so that a listener that leads back here cannot end the match
    // twice.
    IsGameEnded = true;
    onPrepareForGameEnd.InvokeEvent();
    onGameEnded.InvokeEvent();
}

void GameMode::WhenDestroyed() {
    // The handlers unhook themselves when they run; this covers a mode destroyed before the room
    // was ready or had started.
    Room::onReady.StopWaitEvent(this, &GameMode::OnPreStart);
    Room::onStartGame.StopWaitEvent(this, &GameMode::OnStartGame);
    for (const Ref<GameModeCondition>& condition : gameModeConditions) {
        if (!condition) continue;
        condition->OnWinCondition.RemoveAll(this);
        condition->OnLoseCondition.RemoveAll(this);
    }
}

} // namespace Torvane
