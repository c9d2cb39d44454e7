/*
 * Turns the events of two connections, to the master server and to a room's instance, into the
 * next step of entering or leaving a match. On the way in, the master's ready event supplies the
 * instance's address, the instance is asked for its room, the room's map is loaded, and only then
 * does the join request go out. `roomId` and the stored creation parameters carry a request across
 * that load. On the way out, several events can report the same departure, and
 * `isLeavingMasterRoom` keeps them from asking the master twice.
 */
#include "shell/online/NetworkManager.h"

#include "ai/autotest/TestManager.h"
#include "debug/DebugManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "foundation/ids/CustomParameters.h"
#include "match/presets/GameModeLibrary.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "server/ServerMode.h"
#include "server/launch/Launcher.h"
#include "shell/BattleManager.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/ServerSettings.h"
#include "shell/scenes/LoadingManager.h"
#include "spells/library/SpellLibrary.h"

namespace Torvane {
namespace {

RoomPreset ToRoomPreset(const GameModePreset& preset) {
    return {preset.id, preset.gameModeType, preset.mapInfo.mapScene, preset.mapInfo.mapRect};
}

// An id that the library does not find gives an empty optional, so the null preset is never
// dereferenced.
std::optional<RoomPreset> FindRoomPreset(uint8_t presetId) {
    const Ref<GameModePreset> preset = GameData::Current()->gameModeLibrary->FindGameModePreset(presetId);
    return preset ? std::optional(ToRoomPreset(*preset)) : std::nullopt;
}

} // namespace

REGISTER(NetworkManager);

void NetworkManager::Describe(Fields& f) {
    f("serverSettings", serverSettings);
    f("defaultMaxPlayers", defaultMaxPlayers);
    f("instanceServerCloseTime", instanceServerCloseTime);
    f("gameStartDelay", gameStartDelay);
    f("emptyInstanceRoomTimeout", emptyInstanceRoomTimeout);
    f("debugLogColor", debugLogColor);
}

// `WhenCreated` dereferences both clients to attach its handlers, so they must have been found by
// then.
void NetworkManager::OnValidate() {
    masterServerClient = FindComponent<MasterServerClient>();
    instanceServerClient = FindComponent<InstanceServerClient>();
}

// The handlers are attached before the two launches are set to wait for the game manager, so
// whatever a launch starts finds them in place.
void NetworkManager::WhenCreated() {
    ListenToMaster();
    ListenToInstance();
    GameManager::onGameManagerInitialized.WaitEvent(this, [] { InstanceServer::Launcher::LaunchInstance(); });
    GameManager::onGameManagerInitialized.WaitEvent(this, [] { TestManager::LaunchAutoTest(); });
}

void NetworkManager::ListenToMaster() {
    masterServerClient->OnConnect.Add(this, &NetworkManager::OnMasterConnected);
    masterServerClient->OnDisconnect.Add(this, &NetworkManager::OnMasterDisconnected);
    // Joining a room allows `LeaveMasterRoom` to send again. Without this, the flag set by the
    // first departure would block the request to leave every later room.
    masterServerClient->OnJoinRoom.Add(this, [this] { isLeavingMasterRoom = false; });
    masterServerClient->OnLeaveRoom.Add(this, &NetworkManager::OnMasterRoomLeft);
    masterServerClient->OnReadyToConnectToInstance.Add(this, &NetworkManager::OnReadyToConnectToInstance);
}

void NetworkManager::ListenToInstance() {
    using OperationsHandlers::Room;
    instanceServerClient->GetRoom()->SetPresetFinder(FindRoomPreset);
    instanceServerClient->OnConnect.Add(this, &NetworkManager::OnInstanceConnected);
    instanceServerClient->OnDisconnect.Add(this, &NetworkManager::OnInstanceDisconnected);
    instanceServerClient->OnCloseRoom.Add(this, &NetworkManager::OnInstanceRoomClosed);
    instanceServerClient->OnLeaveRoom.Add(this, &NetworkManager::OnInstanceRoomLeft);
    Room::OnLocalPlayerJoined.Add(
        this, [this] { instanceServerClient->SendUpdatePlayerName(GameData::Current()->UserNickname()); });
    Room::onReady.WaitEvent(this, [this] {
        if (ServerMode::IsDedicatedServer()) masterServerClient->SendInstanceRoomIsReady();
    });
    Room::onStartGame.WaitEvent(this, [this] {
        if (ServerMode::IsDedicatedServer()) masterServerClient->SendInstanceRoomIsStartGame();
    });
}

void NetworkManager::ConnectToMasterServer() {
    masterServerClient->SendConnect(serverSettings->masterServerAddress, serverSettings->masterServerPort,
                                    GameData::Current()->UserNickname());
}

// Takes the address from `serverSettings`, which `OnReadyToConnectToInstance` fills just before,
// but the player's id from the master's room. Called on its own, it connects to whatever address
// was stored last.
void NetworkManager::ConnectToInstanceServer() {
    instanceServerClient->InitializeSocket(serverSettings->instanceServerAddress, serverSettings->instanceServerPort,
                                           masterServerClient->Room().playerNetId);
}

void NetworkManager::DisconnectFromMasterServer() { masterServerClient->SendDisconnect(); }
void NetworkManager::DisconnectFromInstanceServer() { instanceServerClient->SendDisconnect(); }
bool NetworkManager::IsConnectedToMasterServer() const { return masterServerClient->IsConnected(); }
bool NetworkManager::IsConnectedToInstanceServer() const { return instanceServerClient->IsConnected(); }
void NetworkManager::LeaveRoom() { instanceServerClient->SendLeaveRoom(); }

EventDictionary NetworkManager::PlayerCustomParameters() const {
    return GameData::Current()->playerPreset.PlayerCustomParameters();
}

void NetworkManager::OnMasterConnected() {
    const std::string& nickname = GameData::Current()->UserNickname();
    // The nickname "Rook" gives "Rook's room". This name is set at each connection to the master,
    // so a nickname changed later does not alter it until the next one.
    defaultRoomName = nickname.empty() ? "no name room" : nickname + "'s room";
    // Debug mode is a right that the master gives the account.
    DebugManager::SetDebugMode(masterServerClient->IsTester());
    Note("Connected to master server!");
}

void NetworkManager::OnMasterDisconnected() {
    Note("Disconnected from master server!");
    // The client now goes to the login screen, and must not stay in its match as a ghost.
    if (ServerMode::IsClient() && IsConnectedToInstanceServer()) DisconnectFromInstanceServer();
}

// A player leaves the instance before the master's room, so a room that the master sends him out of while he still
// plays in it has been closed under him: its instance is gone or going, and what he asks of it would wait for the
// idle time-out.
void NetworkManager::OnMasterRoomLeft() {
    if (ServerMode::IsDedicatedServer() || !IsConnectedToInstanceServer()) return;
    Note("Master server room was closed! Disconnect from instance server");
    StopWaitingForLevel();
    DisconnectFromInstanceServer();
}

void NetworkManager::OnReadyToConnectToInstance() {
    const InstanceRoomInfo& room = masterServerClient->Room();
    serverSettings->instanceServerAddress = room.instanceAddress;
    serverSettings->instanceServerPort = room.instancePort;
    Note("Start connect to instance server [Guid: " + room.instanceGuid + "]!");
    ConnectToInstanceServer();
}

void NetworkManager::OnInstanceConnected() {
    Note("Connected to instance server!");
    FindInstanceServerRoomAndJoin();
}

void NetworkManager::OnInstanceDisconnected() {
    Note("Disconnected from instance server!");
    // The map may still be loading. If its handler stayed, the end of the load would send a join
    // or create request over a connection that is gone.
    StopWaitingForLevel();
    // The master would refuse every later match to a client that stayed in the room.
    if (!ServerMode::IsDedicatedServer()) LeaveMasterRoom();
}

void NetworkManager::OnInstanceRoomClosed() {
    // A dedicated instance neither disconnects nor leaves the master's room here; it only
    // schedules its exit, ten seconds later by default. A client gives up both at once.
    if (ServerMode::IsDedicatedServer()) {
        Note(FormatText("Instance room was closed! Automatically close instance server process after {0} seconds!",
                        instanceServerCloseTime));
        CallAfter(instanceServerCloseTime, [] { GameManager::instance->ExitGame(); });
        return;
    }
    Note("Instance room was closed! Disconnect from instance server");
    DisconnectFromInstanceServer();
    LeaveMasterRoom();
}

void NetworkManager::OnInstanceRoomLeft() {
    Note("Instance room was closed! Disconnect from instance server and leave master server room");
    DisconnectFromInstanceServer();
    LeaveMasterRoom();
}

// `std::exchange` sets the flag and returns its old value, so the first call sees false and sends,
// and a second sees true and does nothing. This matters when a closed room calls it and the
// disconnection that follows calls it again. Membership is tested first, so a call made outside a
// room leaves the flag alone and does not block a later departure.
void NetworkManager::LeaveMasterRoom() {
    if (masterServerClient->IsConnectedToRoom() && !std::exchange(isLeavingMasterRoom, true))
        masterServerClient->SendLeaveRoom();
}

void NetworkManager::FindInstanceServerRoomAndJoin() {
    auto& answered = OperationsHandlers::Room::OnGetInstanceServerRoomResponse;
    answered.RemoveAll(this); // An earlier query may never have been answered.
    answered.Add(this, &NetworkManager::OnInstanceRoomFound);
    instanceServerClient->SendGetInstanceServerRoom();
}

void NetworkManager::OnInstanceRoomFound(const RoomInfo& roomInfo) {
    // One answer is enough: a further one would otherwise load the level and join again.
    OperationsHandlers::Room::OnGetInstanceServerRoomResponse.RemoveAll(this);
    LoadRoomLevelAndJoin(roomInfo);
}

void NetworkManager::LoadRoomLevelAndJoin(const RoomInfo& roomInfo) {
    // Kept in a field because the request is sent only by `JoinLoadedRoom`, after the map has
    // loaded, when `roomInfo` may no longer exist.
    roomId = roomInfo.roomId;
    GamePresets()->SwitchGameModePreset(roomInfo.gameModePresetId);
    LoadRoomLevel(roomInfo.mapScene, &NetworkManager::JoinLoadedRoom);
}

void NetworkManager::LoadRoomLevelAndCreateRoom(const std::string& roomName, uint8_t maxPlayersCount) {
    LoadRoomLevelAndCreateRoom(roomName, maxPlayersCount, GamePresets()->SelectedGameModePreset());
}

void NetworkManager::LoadRoomLevelAndCreateRoom(const std::string& roomName, uint8_t maxPlayers,
                                                Ref<GameModePreset> gameModePreset) {
    // Both parameter sets are fixed now and sent after the load, so a preset selected in the
    // meantime does not change the room being created. The preset must not be null.
    roomMainParametersForCreate =
        RoomParameters::ForCreatingRoom(roomName, maxPlayers, gameStartDelay, ToRoomPreset(*gameModePreset));
    // Each room draws the spell presets that its players find.
    const Ref<SpellLibrary> spells = SpellLibrary::Current();
    // Without a spell library the index falls back to 0.
    roomCustomParametersForCreate = {
        {RoomCustomParameter::AbilityPresetIndex, spells ? spells->GetRandomAbilityPresetIndex() : 0},
        {RoomCustomParameter::SquadLimit, GameData::Current()->squadLimit}};
    GamePresets()->SetSelectedGameModePreset(gameModePreset);
    LoadRoomLevel(gameModePreset->mapInfo.mapScene, &NetworkManager::CreateLoadedRoom);
}

// At most one request waits for a map. If a join is followed by a create before the first map is
// ready, the join's handler is removed and only `CreateLoadedRoom` runs. The new handler is added
// before `LoadScene`, so a load that finished within that call would not be missed.
void NetworkManager::LoadRoomLevel(Scenes mapScene, void (NetworkManager::*request)()) {
    StopWaitingForLevel();
    BattleManager::RoomSceneLoaded.Add(this, request);
    GameLoading()->LoadScene(mapScene);
}

void NetworkManager::StopWaitingForLevel() { BattleManager::RoomSceneLoaded.RemoveAll(this); }

// The handler removes itself first; otherwise the next map to load, for whatever reason, would
// send this join again.
void NetworkManager::JoinLoadedRoom() {
    StopWaitingForLevel();
    instanceServerClient->SendJoinRoom(RoomParameters::ForJoinRoom(roomId), PlayerCustomParameters());
}

// Sends what `LoadRoomLevelAndCreateRoom` stored, but reads the player's own parameters now, so a
// change made during the load is included.
void NetworkManager::CreateLoadedRoom() {
    StopWaitingForLevel();
    instanceServerClient->SendCreateOrJoinRoom(roomMainParametersForCreate, roomCustomParametersForCreate,
                                               PlayerCustomParameters());
}

void NetworkManager::Note(std::string_view text) const {
    Log::Info(DebugUtils::AddColorTag(fmt::format("[NetworkManager] {}", text), debugLogColor));
}

} // namespace Torvane
