/*
 * Turns connection events of the master and instance servers into scene requests. WhenStarted
 * subscribes to both clients, and every handler ends in this class's LoadScene, which passes on
 * only requests that would change where the application ends up.
 */
#include "shell/scenes/WorkflowManager.h"

#include "actors/input/InputManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"

namespace Torvane {

REGISTER(WorkflowManager);

void WorkflowManager::WhenStarted() {
    const Ref<NetworkManager> network = GameNetwork();
    const auto showMainMenu = [this] { LoadScene(Scenes::MainMenu); };
    network->masterServerClient->OnConnect.Add(this, showMainMenu);
    network->masterServerClient->OnLeaveRoom.Add(this, showMainMenu);
    network->masterServerClient->OnDisconnect.Add(this, [this] { LoadScene(Scenes::Login); });
    network->instanceServerClient->OnConnect.Add(this, showMainMenu);
    network->instanceServerClient->OnDisconnect.Add(this, &WorkflowManager::OnInstanceDisconnected);
}

void WorkflowManager::OnInstanceDisconnected() {
    // Losing the instance server leads back to the menu only while the master is still connected;
    // otherwise the player has to log in again.
    LoadScene(GameNetwork()->IsConnectedToMasterServer() ? Scenes::MainMenu : Scenes::Login);
}

void WorkflowManager::LoadScene(Scenes scene) {
    // Connections that drop during exit would otherwise start new loads.
    if (GameManager::isGameExit) return;
    // While a load is under way the current scene is about to go, so it is the last one asked for that counts.
    const Ref<LoadingManager> loading = GameLoading();
    if (scene != loading->FinalScene()) loading->LoadScene(scene);
    // Done even when no load was needed, so input goes to the UI layer after each such event.
    InputManager::SwitchLayer(InputLayerId::UI);
}

} // namespace Torvane
