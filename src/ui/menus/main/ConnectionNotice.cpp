/*
 * Turns events of the master and instance server clients into at most one pending notice, and
 * opens it as a window once its scene stands. The handlers track login, match and latest error,
 * and pass a scene and a text to `Tell`, which stores them; `Update` polls the loading manager
 * until the notice can be shown. Handlers reset the state as they read it, so one ending does not
 * colour the next.
 */
#include "ui/menus/main/ConnectionNotice.h"

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "net/replication/session/InstanceServerClient.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"
#include "shell/modals/ModalManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"
#include "ui/menus/modals/ModalParameters.h"

namespace Torvane {

using NetworkBase::DataErrorCode;
using NetworkBase::DisconnectionReasonCode;

REGISTER(ConnectionNotice);

namespace {

std::string WhyTheLoginFailed(DisconnectionReasonCode reason) {
    switch (reason) {
        using enum DisconnectionReasonCode;
    case IdleTimeOut: return "The game server does not answer. Check the connection and log in again!";
    case NotCompatibleNetworkApiVersion:
    case NotCompatibleBuildVersion: return "This version of the game is not the server's. Update the game to play!";
    default: return "The game server ended the connection. Log in again!";
    }
}

// Used only after a login had succeeded. The same idle timeout therefore reads differently: before
// login the server "does not answer", after it the connection "was lost". Other reasons share the
// login texts.
std::string WhyTheMasterWasLost(DisconnectionReasonCode reason, DataErrorCode lastError) {
    // Checked before the reason, so an announced shutdown wins over whatever code the
    // disconnection itself carries.
    if (lastError == DataErrorCode::ServerWasShutDown)
        return "The game server has shut down. Log in again once it is back!";
    if (reason == DisconnectionReasonCode::IdleTimeOut)
        return "The connection to the game server was lost. Check the connection and log in again!";
    return WhyTheLoginFailed(reason);
}

} // namespace

void ConnectionNotice::WhenStarted() {
    network = GameNetwork();
    const Ref<MasterServerClient> master = network->masterServerClient;
    master->OnConnect.Add(this, [this] {
        isLoggedIn = true;
        lastError = DataErrorCode::None;
    });
    master->OnErrorMessage.Add(this, [this](DataErrorCode code) { lastError = code; });
    // An error from before the join must not be taken for the cause when this room is left later.
    master->OnJoinRoom.Add(this, [this] { lastError = DataErrorCode::None; });
    master->OnLeaveRoom.Add(this, &ConnectionNotice::OnMasterRoomLeft);
    master->OnDisconnect.Add(this, &ConnectionNotice::OnMasterDisconnected);
    network->instanceServerClient->OnConnect.Add(this, [this] { isInMatch = true; });
    network->instanceServerClient->OnDisconnect.Add(this, &ConnectionNotice::OnInstanceDisconnected);
}

void ConnectionNotice::WhenDestroyed() {
    // `network` is set in `WhenStarted`; without it no handler was added.
    if (!network) return;
    const Ref<MasterServerClient> master = network->masterServerClient;
    master->OnConnect.RemoveAll(this);
    master->OnErrorMessage.RemoveAll(this);
    master->OnJoinRoom.RemoveAll(this);
    master->OnLeaveRoom.RemoveAll(this);
    master->OnDisconnect.RemoveAll(this);
    network->instanceServerClient->OnConnect.RemoveAll(this);
    network->instanceServerClient->OnDisconnect.RemoveAll(this);
}

void ConnectionNotice::OnMasterDisconnected(DisconnectionReasonCode reason) {
    // Both values are taken before the early return below, so a manual disconnect also leaves a
    // clean state for the next login.
    const bool wasLoggedIn = std::exchange(isLoggedIn, false);
    const DataErrorCode error = std::exchange(lastError, DataErrorCode::None);
    isInMatch = false;
    // The answer to the player's own goodbye.
    if (reason == DisconnectionReasonCode::ManualDisconnect) return;
    Tell(Scenes::Login, wasLoggedIn ? WhyTheMasterWasLost(reason, error) : WhyTheLoginFailed(reason), true);
}

void ConnectionNotice::OnInstanceDisconnected(DisconnectionReasonCode reason) {
    // The exchange stands first so that the flag drops on a manual disconnect too. A connection
    // that never opened, or a match already accounted for, gives no notice.
    if (!std::exchange(isInMatch, false) || reason == DisconnectionReasonCode::ManualDisconnect) return;
    // Without the master the player is back at the login, and its word says why.
    if (!network->IsConnectedToMasterServer()) return;
    Tell(Scenes::MainMenu, "The connection to the match was lost. Press PLAY to find another match!", false);
}

// The master sends a room's players back to the lobby with the reason when it closes the room under them.
void ConnectionNotice::OnMasterRoomLeft() {
    switch (std::exchange(lastError, DataErrorCode::None)) {
    case DataErrorCode::RoomIsNotExistOrWasDisposed:
        // Clearing the flag silences a later instance disconnect, whose general text would
        // otherwise replace this more exact one in `Tell`.
        isInMatch = false;
        return Tell(Scenes::MainMenu, "The match's server has stopped. Press PLAY to find another match!", false);
    case DataErrorCode::RoomInstanceLaunchFailed:
        isInMatch = false;
        return Tell(Scenes::MainMenu, "The match's server could not be started. Press PLAY to try again!", false);
    // Leaving a room without one of these errors is ordinary and needs no notice.
    default: return;
    }
}

void ConnectionNotice::Tell(Scenes scene, std::string message, bool ofMaster) {
    if (GameManager::isGameExit || ServerMode::IsDedicatedServer()) return;
    // A match notice cannot displace a waiting master notice; in the other cases the newer one
    // replaces the older.
    if (pending && pending->ofMaster && !ofMaster) return;
    Log::Info("[ConnectionNotice] Once the {0} stands the player is told: {1}", EnumName(scene), message);
    pending = Notice{scene, std::move(message), ofMaster};
}

void ConnectionNotice::Update() {
    if (!pending) return;
    const Ref<LoadingManager> loading = GameLoading();
    // The notice stays pending through loading and in other scenes. A login that fails while the
    // login scene already stands is shown at the next update.
    if (GameManager::isGameExit || loading->IsSceneLoading() || loading->CurrentScene() != pending->scene) return;
    // The exchange empties `pending` as the message is taken, so the window opens once.
    GameModals()->CreateModal(MakeShared<InfoModalParameters>("Info", std::exchange(pending, std::nullopt)->message));
}

} // namespace Torvane
