/*
 * Publishes the manager to the battle, spawns the room's mode where execution is permitted, and
 * forwards the mode's events to listeners. Spawning and registering are separate steps:
 * SpawnRoomGameMode picks a prefab from the room info and instantiates it, while gameMode is
 * filled in when RegisterGameMode is called with a mode. From then on an event raised by the mode
 * passes through a relay to the manager's event of the same name, where the log handlers also
 * listen.
 */
#include "match/modes/GameModeManager.h"

#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "match/presets/GameModeLibrary.h"
#include "net/replication/objects/NetworkObjectsManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"

namespace Torvane {

REGISTER(GameModeManager);

void GameModeManager::Describe(Fields& f) { f("debugLogColor", debugLogColor); }

void GameModeManager::WhenCreated() {
    // With no BattleManager at this moment the manager stays unpublished, since nothing here tries
    // again.
    if (BattleManager::instance) BattleManager::instance->gameModeManager = this;
}

void GameModeManager::OnStaticNetworkObjectInstantiate() {
    NetworkBehaviour::OnStaticNetworkObjectInstantiate();
    // Attached before the spawn, so that the first events of the new mode already find the log
    // handlers in place.
    AttachDebugLogs();
    if (HasExecutionPermission()) SpawnRoomGameMode();
}

void GameModeManager::AttachDebugLogs() {
    const auto log = [this](GameEvent<>& event, const char* text) {
        event.WaitEvent(this, [this, text] { Log::Info(DebugUtils::AddColorTag(text, debugLogColor)); });
    };
    log(onPrepareForGameStart, "[Game Mode Manager] Game start prepare!");
    log(onPrepareForGameEnd, "[Game Mode Manager] Game end prepare!");
    log(onGameStarted, "[Game Mode Manager] Game started!");
    log(onGameEnded, "[Game Mode Manager] Game ended!");
    log(onGameWin, "[Game Mode Manager] Game win!");
    log(onGameLose, "[Game Mode Manager] Game lose!");
}

void GameModeManager::SpawnRoomGameMode() {
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    const Ref<NetworkApi::OperationsHandlers::Room> room = client ? client->GetRoom() : nullptr;
    const Shared<const RoomInfo> info = room ? room->GetRoomInfo() : nullptr;
    if (!info) return Log::Error("[Game Mode Manager] No room to spawn a game mode for");
    const Ref<GameData> data = GameData::Current();
    if (!data) return;
    const GameModeLibrary& library = *data->gameModeLibrary;
    // The room's preset may play a template of its own, which its map tunes apart from the others.
    const Ref<GameModePreset> preset = library.ContainGameModePreset(info->gameModePresetId)
                                           ? library.FindGameModePreset(info->gameModePresetId)
                                           : nullptr;
    // The preset counts only if its mode agrees with the room's: a Deathmatch preset in a
    // BattleRoyale room is passed over, and the library's prefab for BattleRoyale is looked up
    // instead.
    const Ref<GameMode> prefab = preset && preset->gameModeType == info->gameMode
                                     ? library.FindGameModePrefab(*preset)
                                     : library.FindGameModePrefab(info->gameMode);
    if (prefab) InstantiateGameModeObject(prefab);
}

Ref<GameMode> GameModeManager::InstantiateGameModeObject(Ref<GameMode> gameModePrefab) {
    return NetworkObjectsManager::InstantiateNetworkObject(gameModePrefab, Vector3(), Quaternion());
}

void GameModeManager::RegisterGameMode(Ref<GameMode> mode) {
    gameMode = mode;
    const auto relay = [this](GameEvent<>& from, GameEvent<>& to) {
        // The handler holds a reference to an event of this manager, so the subscription is kept
        // for StopRelays to take off the mode before that event goes away.
        relays.push_back(from.WaitEvent(this, [&to] { to.InvokeEvent(); }));
    };
    relay(mode->onPrepareForGameStart, onPrepareForGameStart);
    relay(mode->onGameStarted, onGameStarted);
    relay(mode->onPrepareForGameEnd, onPrepareForGameEnd);
    relay(mode->onGameEnded, onGameEnded);
    relay(mode->onGameWin, onGameWin);
    relay(mode->onGameLose, onGameLose);
    // Raised last, so that a listener finds gameMode set and the relays connected.
    onGameModeInstantiated.InvokeEvent();
}

void GameModeManager::StopRelays() {
    if (!gameMode) return;
    // The list doesn't record which event a subscription came from, so each one is offered to all
    // six.
    for (GameEvent<>* event :
         {&gameMode->onPrepareForGameStart, &gameMode->onGameStarted, &gameMode->onPrepareForGameEnd,
          &gameMode->onGameEnded, &gameMode->onGameWin, &gameMode->onGameLose})
        for (const Subscription relay : relays) event->StopWaitEvent(relay);
    relays.clear();
}

void GameModeManager::WhenDestroyed() { StopRelays(); }

} // namespace Torvane
