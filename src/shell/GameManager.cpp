/*
 * Sets up the application once and holds what outlives a single scene. Creation claims the
 * instance, listens for scene loads and for quitting, names the source of the remote settings and
 * starts the game data; after that the initialized event is raised. Later it reloads the remote
 * settings on a key press, tracks the cursor mode and leaves the servers before quitting.
 */
#include "shell/GameManager.h"

#include "actors/input/InputManager.h"
#include "actors/input/KeyBindings.h"
#include "audio/AudioFxManager.h"
#include "debug/DebugManager.h"
#include "engine/input/Input.h"
#include "engine/render/materials/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "match/presets/GameModePresetSelector.h"
#include "match/presets/MapManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "server/ServerMode.h"
#include "shell/BattleManager.h"
#include "shell/account/AccountServer.h"
#include "shell/data/GameData.h"
#include "shell/modals/ModalManager.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"
#include "shell/scenes/WorkflowManager.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

REGISTER(GameManager);

void GameManager::Describe(Fields& f) {
    f("cameraManager", cameraManager);
    f("networkManager", networkManager);
    f("loadingManager", loadingManager);
    f("accountServer", accountServer);
    f("inputManager", inputManager);
    f("modalManager", modalManager);
    f("mapManager", mapManager);
    f("workflowManager", workflowManager);
    f("audioManager", audioManager);
    f("debugManager", debugManager);
    f("gameModePresetSelector", gameModePresetSelector);
    f("keyBindingManager", keyBindingManager);
    f("gameData", gameData);
    f("mouseCursor", mouseCursor);
    f("targetFramerate", targetFramerate);
}

void GameManager::WhenCreated() {
    // A duplicate goes before it has registered anything, and the instance check in WhenDestroyed
    // keeps it from resetting the state of the first one.
    if (instance) return Host()->DestroyNow();
    instance = this;
    Host()->KeepAcrossScenes();
    if (!ServerMode::IsDedicatedServer()) Time::SetTargetFrameRate(targetFramerate);
    SceneDirector::Current().SceneLoaded.Add(this, [this](Ref<Scene> scene, SceneMode) { currentScene = scene; });
    World::Current().Quitting.Add(this, [] { isGameExit = true; });

    // Has to come before gameData->Init(), which asks for the remote settings straight away.
    RemoteSettingsLinker::source = accountServer;
    gameData->Init();
    onGameManagerInitialized.InvokeEvent();
}

void GameManager::WhenDestroyed() {
    if (instance != this) return;
    // The event and the flag are static and outlive this object, so they are put back for a
    // GameManager created later in the same process.
    onGameManagerInitialized.Reset();
    isGameExit = false;
}

void GameManager::Update() {
    if (Input::KeyDown(KeyCode::Home)) UpdateRemoteSettings();
}

void GameManager::UpdateRemoteSettings() {
    const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
    // ForceUpdateRemoteSettings loads on this client as well, so returning here skips nothing. A
    // client that is not the master, or has no battle hub, reloads for itself alone.
    if (session && session->InRoom() && session->IsMasterClient() && BattleManager::instance)
        return BattleManager::instance->ForceUpdateRemoteSettings();
    RemoteSettingsLinker::LoadRemoteSettings();
}

void GameManager::SetCursorState(CursorLockMode mode) {
    // std::exchange stores the new mode and yields the old one, so Input hears only of changes.
    // Confined counts as not locked: a step from Locked to Confined releases the cursor.
    if (std::exchange(cursorLockMode, mode) != mode) Input::SetCursorLocked(mode == CursorLockMode::Locked);
}

void GameManager::ExitGame() {
    // Set before disconnecting, so that whatever reacts to the lost connections can already tell
    // that the game is exiting.
    isGameExit = true;
    if (networkManager->IsConnectedToMasterServer()) networkManager->DisconnectFromMasterServer();
    if (networkManager->IsConnectedToInstanceServer()) networkManager->DisconnectFromInstanceServer();
    World::Current().Quit();
}

} // namespace Torvane
