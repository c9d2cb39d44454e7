/*
 * Brings an instance server up and takes it down in routines that wait for conditions across
 * frames. LaunchInstance goes from the scene to the server, the master server, this process's own
 * client connection, the room and the game mode. Outside debug mode it then enables the link to
 * the instance manager and watches the room: joins and leaves stop and start a countdown, which
 * ends by leaving the master server's room and exiting the game. ShutDown is a separate way to end
 * the server, which does not itself exit the game.
 */
#include "server/launch/ServerApplicationStarter.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "foundation/DebugUtils.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "net/replication/sync/AnimatorView.h"
#include "server/ServerApplication.h"
#include "server/ServerMode.h"
#include "server/ServerSettings.h"
#include "server/launch/InstanceManagerConnection.h"
#include "shell/BattleManager.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/online/ServerSettings.h"
#include "shell/scenes/LoadingManager.h"
#include "shell/scenes/SceneDynamicLoader.h"

namespace Torvane::InstanceServer {
namespace {

// In frames a second, so one frame every 20 ms.
constexpr int ReadyFrameRate = 50;

NetworkManager& Network() { return *GameNetwork(); }

// Both halves count: while a load is under way, even the right current scene does not pass, as it
// may be about to be replaced.
bool IsSceneReady(Scenes scene) {
    const LoadingManager& loading = *GameLoading();
    return !loading.IsSceneLoading() && loading.CurrentScene() == scene;
}

// A missing hub only means "not yet": the launch asks this repeatedly, perhaps before the match
// has set its managers up. The same goes for the game mode below.
bool IsLocalPlayerSpawned() { return MatchPlayers() && MatchPlayers()->IsLocalPlayerSpawned(); }

bool IsGameModeInstantiated() { return MatchModes() && MatchModes()->IsGameModeInstantiated(); }

} // namespace

REGISTER(ServerApplicationStarter);

void ServerApplicationStarter::Describe(Fields& f) { f("debugLogColor", debugLogColor); }

// The static flag is read once, here, so Launcher has to set it before it loads the scene.
void ServerApplicationStarter::WhenStarted() { StartRoutine(LaunchInstance(launchInDebugMode)); }

void ServerApplicationStarter::WhenDestroyed() {
    // Routines end first, so that no waiting step goes on against a server that has been stopped.
    StopAllRoutines();
    ServerApplication::Stop();
}

// No wait here is given a time limit. A condition that never comes true holds the launch at that
// step, and the last note in the log shows which one it was.
Routine ServerApplicationStarter::LaunchInstance(bool debugMode) {
    NetworkManager& network = Network();
    // A listen host keeps its player's own name; a dedicated instance's preferences live in memory alone.
    if (!debugMode) {
        GameData::Current()->SetUserNickname("[InstanceServer] " + network.instanceGuid);
        GameData::Current()->User().SaveCache();
    }
    Note("[ServerApplicationStarter] Start InstanceServer launch procedure:");
    Note("[ServerApplicationStarter] Wait InstanceServer scene load");
    co_await Until([] { return IsSceneReady(Scenes::InstanceServer); });

    Note("[ServerApplicationStarter] Start Instance Server");
    const Network::ServerSettings& servers = *network.serverSettings;
    // The settings component has to exist by now. It is passed as its ServerOptions part, which
    // the server copies, so later changes to the component do not reach a running server.
    ServerApplication::Start(servers.instanceServerAddress, servers.instanceServerPort, *ServerSettings::Instance());
    Note("[ServerApplicationStarter] Wait Instance Server starting");
    co_await Until([] { return ServerApplication::IsServerRunning(); });
    // Asked only now because the answer depends on the server socket: before the start this
    // process would count as a client. A listen host has a player watching, so it keeps its
    // particles and received animation.
    if (ServerMode::IsDedicatedServer()) {
        ParticleEmitter::SetSimulated(false);
        AnimatorView::SetAppliesReceivedValues(false);
    }

    const Ref<MasterServerClient> master = network.masterServerClient;
    if (debugMode) {
        Note("[ServerApplicationStarter][Debug mode]. Skip master client connection.");
    } else {
        Note(FormatText("[ServerApplicationStarter] Start connect to master server: {0}:{1}",
                        servers.masterServerAddress, servers.masterServerPort));
        network.ConnectToMasterServer();
        Note("[ServerApplicationStarter] Wait master server connection");
        co_await Until([master] { return master->IsConnected(); });
        Note("[ServerApplicationStarter] Wait main menu loading");
        co_await Until([] { return IsSceneReady(Scenes::MainMenu); });
        Note("[ServerApplicationStarter] Start connect as instance server peer to master server room");
        // The id is the first value that Launcher reads after the marker. The request waits for
        // the connection and the main menu, and the launch goes on only once the master server's
        // client reports the room joined.
        master->SendJoinInstanceServerPeerToRoom(network.instanceRoomId);
        Note("[ServerApplicationStarter] Wait connection to master server room as instance server peer");
        co_await Until([master] { return master->IsConnectedToRoomAsInstanceServer(); });
    }

    Note(FormatText("[ServerApplicationStarter] Start connect instance peer to instance server: {0}:{1}",
                    servers.instanceServerAddress, servers.instanceServerPort));
    // The process connects to its own server as a client. That is why a dedicated instance is
    // itself counted in its room when the empty-room limit is tested.
    network.ConnectToInstanceServer();
    Note("[ServerApplicationStarter] Wait connection to instance server");
    const Ref<NetworkApi::InstanceServerClient> instance = network.instanceServerClient;
    co_await Until([instance] { return instance->IsConnected(); });
    Note("[ServerApplicationStarter] Wait main menu loading");
    // Not a mere repeat of the wait above: debug mode skips that one and meets the main menu
    // condition here for the first time.
    co_await Until([] { return IsSceneReady(Scenes::MainMenu); });

    // The room's custom parameters draw on the spell library, which the remote settings set up.
    Note("[ServerApplicationStarter] Wait remote settings");
    co_await Until([] { return RemoteSettingsLinker::HasLoaded(); });
    Note("[ServerApplicationStarter] Start creating room on instance server");
    CreateInstanceServerRoom();
    Note("[ServerApplicationStarter] Wait room loading");
    co_await Until([instance] { return instance->InRoom(); });

    // Only a listen host has a player of its own to wait for.
    if (!ServerMode::IsDedicatedServer()) {
        Note("[ServerApplicationStarter] Wait local player spawn");
        co_await Until([] { return IsLocalPlayerSpawned(); });
    }
    Note("[ServerApplicationStarter] Wait BattleManager instantiate");
    co_await Until([] { return bool(BattleManager::instance); });
    Note("[ServerApplicationStarter] Wait GameMode instantiate");
    co_await Until([] { return IsGameModeInstantiated(); });
    Note("[ServerApplicationStarter] Check SceneDynamicLoader component persistence");
    // A level without such a loader goes straight on. With several, only the first is waited for,
    // and a reference that has become empty ends the wait as well.
    if (const auto loaders = SceneObject::FindAllInScenes<SceneDynamicLoader>(); !loaders.empty()) {
        Note("[ServerApplicationStarter] SceneDynamicLoader founded! Wait while all scenes loaded");
        const Ref<SceneDynamicLoader> loader = loaders.front();
        co_await Until([loader] { return !loader || loader->IsAllScenesLoaded(); });
    }

    if (debugMode) {
        Note("[ServerApplicationStarter][Debug mode]. Skip send ready instance event and subscription on timeout "
             "events.");
    } else {
        // Enabling the link starts the reports, and these call the instance ready in every case,
        // so it must not happen before the room and game mode are up.
        if (const Ref<InstanceManagerConnection> link = FindComponent<InstanceManagerConnection>())
            link->SetEnabled(true);
        StartListenRoomTimeouts();
    }
    // Paced by its own clock alone, so that a listen host's match runs at the same rate as a dedicated one.
    GraphicsQuality::Current().verticalBlanks = 0;
    Time::SetTargetFrameRate(ReadyFrameRate);
    Note("[ServerApplicationStarter] Ready for incoming connections!");
}

// After a full launch the guid and the number of places come from the command line; a listen host
// uses what the NetworkManager already holds.
void ServerApplicationStarter::CreateInstanceServerRoom() {
    NetworkManager& network = Network();
    network.LoadRoomLevelAndCreateRoom(std::string(RoomNametag) + " " + network.instanceGuid,
                                       network.defaultMaxPlayers);
}

// Needs the client to be in a room, which is why the room events are subscribed to only after the
// wait for InRoom.
int ServerApplicationStarter::PlayersCount() const {
    return int(Network().instanceServerClient->GetRoom()->NetworkPlayers().size());
}

// The highest count that still means an empty room. On a dedicated instance the server's own
// client is one member: a first player makes it 2, above the limit of 1, and the countdown stops;
// when that player leaves, the count is 1 again and it starts. On a listen host the own client is
// a real player, so only 0 is empty.
int ServerApplicationStarter::GetPlayersCountForEmptyRoomTimeout() const {
    return ServerMode::IsDedicatedServer() ? 1 : 0;
}

void ServerApplicationStarter::StartListenRoomTimeouts() {
    using OperationsHandlers::Room;
    Room::OnSomeoneJoinTheRoom.Add(this, [this] { OnPlayerJoin(); });
    Room::OnSomeoneLeaveRoom.Add(this, [this] { OnPlayerLeave(); });
    // Nobody may have joined yet, and then no event would come to start the countdown, so the
    // count is tested once by hand.
    if (PlayersCount() <= GetPlayersCountForEmptyRoomTimeout()) StartEmptyRoomTimeout();
}

void ServerApplicationStarter::OnPlayerJoin() {
    Warn(FormatText("[Instance Server] players in instance room stay: {0}", PlayersCount()));
    if (PlayersCount() > GetPlayersCountForEmptyRoomTimeout()) StopEmptyRoomTimeout();
}

void ServerApplicationStarter::OnPlayerLeave() {
    Warn(FormatText("[Instance Server] players in instance room left: {0}", PlayersCount()));
    if (PlayersCount() <= GetPlayersCountForEmptyRoomTimeout()) StartEmptyRoomTimeout();
}

void ServerApplicationStarter::StartEmptyRoomTimeout() {
    // A countdown under way is replaced, not joined by a second one: two at once would both
    // subtract from timeoutTimeLeft and halve the wait. Each leave at or below the limit therefore
    // starts the full time anew.
    StopRoutine(emptyRoomTimeoutRoutine);
    Warn("[Instance Server] start timeout timer!");
    emptyRoomTimeoutRoutine = StartRoutine(EmptyRoomTimeout());
}

void ServerApplicationStarter::StopEmptyRoomTimeout() {
    // Each join above the limit comes here, also when no countdown runs; the test keeps the log
    // free of stops that stop nothing.
    if (!emptyRoomTimeoutRoutine.IsRunning()) return;
    Warn("[Instance Server] stop timeout timer!");
    StopRoutine(emptyRoomTimeoutRoutine);
}

Routine ServerApplicationStarter::EmptyRoomTimeout() {
    // Read at each start, so a changed timeout takes effect with the next countdown. Zero or less
    // falls straight through to the exit.
    timeoutTimeLeft = Network().emptyInstanceRoomTimeout;
    while (timeoutTimeLeft > 0) {
        co_await NextFrame();
        // Unscaled, so that a slowed or paused match does not hold the countdown up. At 50 frames
        // a second, 60 s take some 3000 rounds.
        timeoutTimeLeft -= Time::UnscaledDelta();
    }
    Warn("[Instance Server] empty room timeout exceeded! Close instance!");
    // Sent ahead of the exit, while the process can still tell the master server that the instance
    // is leaving.
    Network().masterServerClient->SendLeaveInstanceServerPeerFromRoom();
    GameManager::instance->ExitGame();
}

// Static, so it reaches the starter by way of the settings component; if either is missing,
// nothing happens. It does not wait for ShutDown to finish, and destroying the starter stops that
// routine too.
void ServerApplicationStarter::ShutDownInstanceServer() {
    if (const Ref<ServerSettings> settings = ServerSettings::Instance())
        if (const Ref<ServerApplicationStarter> starter = settings->FindComponent<ServerApplicationStarter>())
            starter->StartRoutine(starter->ShutDown());
}

// The own client leaves first and is waited for, so that its disconnect still finds a running
// server to handle it. Only then do the server's loops end.
Routine ServerApplicationStarter::ShutDown() {
    Warn("[Instance Server] Start shut down procedure:");
    Warn("[Instance Server] Disconnect instance peer from instance server:");
    const Ref<NetworkApi::InstanceServerClient> instance = Network().instanceServerClient;
    instance->SendDisconnect();
    Warn("[Instance Server] Wait instance peer disconnection:");
    co_await Until([instance] { return !instance->IsConnected(); });
    Warn("[Instance Server] Shut down instance server:");
    ServerApplication::Stop();
    Warn("[Instance Server] Wait instance server disconnection:");
    // Stop has emptied the socket slot by the time it returns, so this holds at the first test
    // unless another server has been started.
    co_await Until([] { return !ServerApplication::IsServerRunning(); });
    Warn("[Instance Server] Done shutting down instance server!");
}

void ServerApplicationStarter::Note(std::string_view text) const {
    Log::Info(DebugUtils::AddColorTag(text, debugLogColor));
}

void ServerApplicationStarter::Warn(std::string_view text) const {
    Log::Warning(DebugUtils::AddColorTag(text, debugLogColor));
}

} // namespace Torvane::InstanceServer
