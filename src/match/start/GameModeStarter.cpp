/*
 * Starts a room's match once enough players are ready, and closes the room some time after the
 * match ends. SetUp arms the peer that has execution permission; when the mode is instantiated,
 * Init hooks the room and player events, which feed CheckAutoStartCondition. A full room or an
 * expired countdown leads to StartGameSession, which goes straight to HandleStartGameSession or
 * reaches it by RPC from a peer without permission. That last step sends the start once, and the
 * end of the game later launches the delayed RoomClose.
 */
#include "match/start/GameModeStarter.h"

#include "actors/player/PlayerController.h"
#include "ai/managers/BotManager.h"
#include "ai/managers/DeathMatchBotManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/GameModePreset.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "shell/BattleManager.h"
#include "shell/GameHubs.h"
#include "shell/modals/ModalManager.h"
#include "ui/menus/modals/ModalParameters.h"
#include "ui/menus/modals/ModalWindow.h"

namespace Torvane {

REGISTER(GameModeStarter);

using NetworkApi::InstanceServerClient;
using Room = NetworkApi::OperationsHandlers::Room;

void GameModeStarter::Describe(Fields& f) { f("roomCloseTime", roomCloseTime); }

void GameModeStarter::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    rpc("RpcStartGameSession", &GameModeStarter::RpcStartGameSession);
}

void GameModeStarter::WhenCreated() {
    // Registered without the permission test of SetUp, so peers that can only request a start have
    // a starter to call as well.
    if (BattleManager::instance) BattleManager::instance->gameModeStarter = this;
}

void GameModeStarter::OnNetworkObjectInitialize() {
    NetworkBehaviour::OnNetworkObjectInitialize();
    SetUp();
}

// It stands in the scene, so its initialisation is the static one.
void GameModeStarter::OnStaticNetworkObjectInstantiate() {
    NetworkBehaviour::OnStaticNetworkObjectInstantiate();
    SetUp();
}

void GameModeStarter::SetUp() {
    // Both initialisation paths lead here, and the flag makes a second call harmless. It is set
    // only after the permission test, so a peer refused now can still be set up by a later call.
    if (isSetUp || !HasExecutionPermission()) return;
    isSetUp = true;
    if (const Ref<GameModeManager> modes = Modes()) {
        modes->onGameModeInstantiated.WaitEvent(this, &GameModeStarter::Init);
        modes->onGameEnded.WaitEvent(this, &GameModeStarter::OnGameEnded);
    }
}

Ref<GameModeManager> GameModeStarter::Modes() const { return MatchModes(); }

Ref<PlayerManager> GameModeStarter::Players() const { return MatchPlayers(); }

Ref<GameModePreset> GameModeStarter::CurrentGameModePreset() const {
    return GamePresets() ? GamePresets()->SelectedGameModePreset() : nullptr;
}

int GameModeStarter::RoomPlayers() const {
    const Ref<InstanceServerClient> client = InstanceServerClient::Instance();
    const Ref<Room> room = client ? client->GetRoom() : nullptr;
    // Without a client or a room the count is 0, which CheckAutoStartCondition treats like a lone
    // player: it stops the countdown.
    return room ? int(room->NetworkPlayers().size()) : 0;
}

int GameModeStarter::ReadyPlayers() const {
    const Ref<PlayerManager> players = Players();
    return players ? players->ReadyPlayersCount() : 0;
}

void GameModeStarter::LogColored(const std::string& text) const {
    Log::Info(DebugUtils::AddColorTag(text, debugLogColor));
}

void GameModeStarter::Init() {
    const Ref<GameModeManager> modes = Modes();
    if (modes) modes->onGameModeInstantiated.StopWaitEvent(this, &GameModeStarter::Init);
    InitBots(modes ? modes->gameMode : nullptr);
    Room::OnSomeoneJoinTheRoom.Add(this, &GameModeStarter::CheckAutoStartCondition);
    Room::OnSomeoneLeaveRoom.Add(this, &GameModeStarter::CheckAutoStartCondition);
    if (const Ref<PlayerManager> players = Players()) players->PlayerReady.Add(this, &GameModeStarter::OnPlayerReady);
    // Players who joined before the handlers above were added raised no event here, so the present
    // count is checked once by hand.
    if (RoomPlayers() > 1 && !gameStartTimerCoroutine) StartCountdown();
    Room::onReady.WaitEvent(this, &GameModeStarter::OnRoomIsReady);
}

// The preset decides whether bots fill the match, in battle royale as in the team modes. This runs when the mode
// is made, before the room can be ready, so the battle-royale bots are spawned at the ready.
void GameModeStarter::InitBots(Ref<GameMode> mode) {
    const Ref<GameModePreset> preset = CurrentGameModePreset();
    if (!mode || !preset) return;
    const bool enabled = preset->enableBots;
    if (const Ref<DeathMatchBotManager> bots = mode->FindComponent<DeathMatchBotManager>()) {
        // The setting is passed on whether it is true or false, and Init runs in both cases.
        DeathMatchBotManager::SetEnableBots(enabled);
        bots->Init();
    }
    // Unlike the branch above, a preset without bots leaves both the global setting and this
    // manager untouched.
    if (const Ref<BotManager> bots = mode->FindComponent<BotManager>(); bots && enabled) {
        BotSettings::Current().enableBots = true;
        bots->Init();
    }
}

void GameModeStarter::CheckAutoStartCondition() {
    if (RoomPlayers() <= 1) StopCountdown();
    const Ref<InstanceServerClient> client = InstanceServerClient::Instance();
    const Ref<Room> room = client ? client->GetRoom() : nullptr;
    const Shared<const RoomInfo> info = room ? room->GetRoomInfo() : nullptr;
    // The ready rule is tested before the call because StartGameSession answers a failure with a
    // warning and a modal, which would otherwise appear on each join while players are still
    // loading.
    if (info && RoomPlayers() == info->maxPlayers && ReadyRuleHolds()) StartGameSession();
    // This must come after the full-room start: that start sets the flag, which keeps a new
    // countdown from beginning behind a match already requested. If an earlier countdown ran out
    // before enough players were ready, the next join, leave or ready event begins another one
    // here.
    if (RoomPlayers() > 1 && !gameStartTimerCoroutine && !isStartGameSessionEventSended) StartCountdown();
}

void GameModeStarter::OnRoomIsReady(DateTime) {
    Room::onReady.StopWaitEvent(this, &GameModeStarter::OnRoomIsReady);
    // A countdown still running once the room is ready would end in a second start request.
    StopCountdown();
}

void GameModeStarter::StartCountdown() {
    StopRoutine(gameStartTimerCoroutine);
    gameStartTimerCoroutine = StartRoutine(GameStartTimer());
    LogColored("[GameModeStarter] Start GameStartTimer!");
}

void GameModeStarter::StopCountdown() {
    if (!gameStartTimerCoroutine) return;
    StopRoutine(gameStartTimerCoroutine);
    gameStartTimerCoroutine = {};
    LogColored("[GameModeStarter] Stop GameStartTimer!");
}

Routine GameModeStarter::GameStartTimer() {
    const Ref<GameModePreset> preset = CurrentGameModePreset();
    // Without a preset the countdown lasts 60 seconds. It runs on unscaled time, so a slowed or
    // paused time scale does not stretch it.
    gameStartTimeLeft = preset ? preset->gameStartTime.value : 60;
    while (gameStartTimeLeft > 0) {
        co_await NextFrame();
        gameStartTimeLeft -= Time::UnscaledDelta();
    }
    // The handle is cleared before the start because HandleStartGameSession calls StopCountdown,
    // which would otherwise stop the very routine that is running this code.
    gameStartTimerCoroutine = {};
    StartGameSession();
}

void GameModeStarter::StartGameSession() {
    if (ReadyRuleHolds()) {
        if (HasExecutionPermission()) return HandleStartGameSession();
        LogColored("[GameModeStarter] Send start game request to master client!");
        // The rule has passed by this peer's own counts only. The receiver checks it again, as its
        // list of ready players may differ.
        return Rpc("RpcStartGameSession", RpcTargets::MasterClientBuffered);
    }
    Log::Warning(DebugUtils::AddColorTag(
        fmt::format("[GameModeStarter] Can't start game session cause not all players are ready! (all/ready : {0}/{1})",
                    RoomPlayers() - 1, ReadyPlayers()),
        debugLogColor));
    // One modal at a time: while it is open, further failed attempts only log. Its Closed handler
    // clears the reference, so the next failure can show it again.
    if (startSessionInfoModal || !GameModals()) return;
    startSessionInfoModal = GameModals()->CreateModal(
        MakeShared<InfoModalParameters>("Info", "Can't start game session cause not all players was loaded yet!"));
    if (startSessionInfoModal) startSessionInfoModal->Closed.Add(this, [this] { startSessionInfoModal = nullptr; });
}

void GameModeStarter::RpcStartGameSession() {
    // Only a peer with execution permission acts on the request; elsewhere it is dropped without a
    // log line.
    if (!HasExecutionPermission()) return;
    LogColored("[GameModeStarter] Receive start game request from client!");
    HandleStartGameSession();
}

void GameModeStarter::HandleStartGameSession() {
    // Several paths can ask for a start, such as the countdown, a full room and requests from
    // other peers, so repeats are expected and end here.
    if (isStartGameSessionEventSended)
        return Log::Warning("[GameModeStarter] Start game session event is already sent!");
    if (!ReadyRuleHolds())
        return Log::Warning(DebugUtils::AddColorTag(
            fmt::format(
                "[GameModeStarter] Can't start game session cause not all players are ready! (all/ready : {0}/{1})",
                RoomPlayers() - 1, ReadyPlayers()),
            debugLogColor));
    const Ref<GameModeManager> modes = Modes();
    if (!modes || !modes->IsGameModeInstantiated()) return Log::Error("[GameModeStarter] Game mode isn't initialized!");
    StopCountdown();
    // Set only after every check has passed, so a refused attempt can be repeated. Nothing in this
    // class resets it.
    isStartGameSessionEventSended = true;
    if (const Ref<InstanceServerClient> client = InstanceServerClient::Instance()) client->SendRoomIsReady();
    LogColored("[GameModeStarter] Send start game session event!");
}

void GameModeStarter::OnGameEnded() {
    if (const Ref<GameModeManager> modes = Modes())
        modes->onGameEnded.StopWaitEvent(this, &GameModeStarter::OnGameEnded);
    StopRoutine(roomCloseCoroutine);
    roomCloseCoroutine = StartRoutine(RoomClose());
}

Routine GameModeStarter::RoomClose() {
    // The room stays open for roomCloseTime seconds after the game has ended, 10 by default.
    co_await Seconds(roomCloseTime);
    LogColored("[GameModeStarter] Send close room!");
    if (const Ref<InstanceServerClient> client = InstanceServerClient::Instance()) client->SendCloseRoom();
    roomCloseCoroutine = {};
}

void GameModeStarter::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = Modes()) {
        modes->onGameModeInstantiated.StopWaitEvent(this, &GameModeStarter::Init);
        modes->onGameEnded.StopWaitEvent(this, &GameModeStarter::OnGameEnded);
    }
    // These events belong to the Room class and not to one room, so they outlive this object.
    // Handlers left on them would be called on a destroyed starter.
    Room::OnSomeoneJoinTheRoom.RemoveAll(this);
    Room::OnSomeoneLeaveRoom.RemoveAll(this);
    if (const Ref<PlayerManager> players = Players()) players->PlayerReady.RemoveAll(this);
    Room::onReady.StopWaitEvent(this, &GameModeStarter::OnRoomIsReady);
    StopCountdown();
}

} // namespace Torvane
