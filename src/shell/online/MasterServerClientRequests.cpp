// The senders: one for each request that a client or an instance makes of the master server.
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/GraphicsDevice.h"
#include "match/presets/GameModePreset.h"
#include "net/transport/protocol/DataConst.h"
#include "net/transport/protocol/EventKey.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"

namespace Torvane {

using NetworkBase::EventKey;
using NetworkBase::MessageContentCode;
using NetworkBase::RoomCreationType;

namespace {

EventDictionary PresetParameters(const GameModePreset& preset) {
    return {{EventKey::Map, uint8_t(preset.mapInfo.mapScene)},
            {EventKey::GameModeType, preset.gameModeType},
            {EventKey::GameModePresetId, preset.id}};
}

// Logs the refusal, with `what` filling {0}, and returns false outside an instance server. Nothing
// is thrown, so a sender must test the result before it calls `Send`.
bool MaySendAsInstance(std::string_view what) {
    if (!ServerMode::IsInstanceServer()) Log::Warning("[MasterServer] Try send {0} without permission!", what);
    return ServerMode::IsInstanceServer();
}

} // namespace

// Makes no test of the connection or of the room, so a sender whose message depends on either
// tests it first, as the pause senders and `RequestRoom` do.
void MasterServerClient::Send(MessageContentCode code, const EventDictionary& data) {
    networkClient.SendEvent(data, code);
}

// The address is stored before the routine starts, because `OpenConnection` reads it from the
// fields and not from arguments. An earlier login is stopped first, or two routines would work on
// the one `networkClient`. `LogIn` takes the name by value, so the routine keeps its own copy
// after the caller's string is gone.
void MasterServerClient::SendConnect(const std::string& serverIp, int serverPort, const std::string& playerName) {
    connectionIp = serverIp;
    connectionPort = serverPort;
    StopRoutine(loginRoutine);
    loginRoutine = StartRoutine(LogIn(playerName));
}

// A `std::exception` from opening the socket is logged and becomes false. True says only that the
// socket call returned without throwing: the login is a separate message, sent by `SendLogin`.
bool MasterServerClient::OpenConnection() {
    try {
        networkClient.InitializeSocket(*this, connectionIp, connectionPort);
    } catch (const std::exception& failure) {
        Log::Error("[MasterServer] Cannot connect to {0}:{1}: {2}", connectionIp, connectionPort, failure.what());
        return false;
    }
    networkClient.ClearMessagesCache();
    return true;
}

void MasterServerClient::SendLogin(const std::string& playerName) {
    EventDictionary data{{EventKey::PlayerName, playerName},
                         {EventKey::BuildVersion, TORVANE_VERSION},
                         {EventKey::NetworkApiVersion, NetworkBase::DataConst::NetworkApiVersion.ToString()},
                         {EventKey::DeviceId, Device::UniqueIdentifier()},
                         {EventKey::SystemMemorySize, Device::MemoryMegabytes()},
                         {EventKey::GraphicsDeviceName, GraphicsDevice::Get().Name()},
                         {EventKey::ProcessorType, Device::ProcessorName()}};
    // Only an instance server's login carries this key; in a player's login it is absent, not
    // empty.
    if (ServerMode::IsInstanceServer()) data.Add(EventKey::AccessPassword, GameNetwork()->serverAccessPassword);
    Send(MessageContentCode::Connect, data);
}

void MasterServerClient::SendDisconnect() { Send(MessageContentCode::Disconnect); }
void MasterServerClient::SendEcho() { Send(MessageContentCode::Echo); }
void MasterServerClient::SendLeaveRoom() { Send(MessageContentCode::LeaveRoom); }
void MasterServerClient::SendFindFreeRooms() { Send(MessageContentCode::FindFreeRooms); }

// A pause that begins while there is no connection is dropped, not kept, so nothing tells the
// master of it after a later login.
void MasterServerClient::SendStartApplicationPause() {
    if (isConnected) Send(MessageContentCode::StartApplicationPause);
}

void MasterServerClient::SendStopApplicationPause() {
    if (isConnected) Send(MessageContentCode::EndApplicationPause);
}

void MasterServerClient::SendUpdatePlayerName(const std::string& playerName) {
    Send(MessageContentCode::UpdatePlayerName, {{EventKey::PlayerName, playerName}});
}

// Both tests come before the send, so a refused request changes nothing. With two calls of
// `SendJoinRoom(7)` in a row, the first sends and marks the join as pending, and the second only
// logs a warning. The mark is set after `Send` returns, so if that throws, the client is still
// free to ask again.
void MasterServerClient::RequestRoom(MessageContentCode code, const EventDictionary& data) {
    if (isRoomJoinPending) return Log::Warning("[MasterServer] Room joining is already pending!");
    if (room.roomIsJoined) return Log::Warning("[MasterServer] Already connected to room!");
    Send(code, data);
    SetRoomJoinPending(true);
}

// The preset is dereferenced without a test, so it must not be null; the same holds for
// matchmaking below.
void MasterServerClient::SendCreateRoom(const std::string& roomName, Ref<GameModePreset> gameModePreset,
                                        uint8_t maxPlayers) {
    EventDictionary data{{EventKey::RoomCreationType, RoomCreationType::CreateAndJoin},
                         {EventKey::RoomName, roomName},
                         {EventKey::MaxPlayers, maxPlayers}};
    data.Merge(PresetParameters(*gameModePreset));
    RequestRoom(MessageContentCode::CreateOrJoinRoom, data);
}

// Creating and joining share one message code, and `RoomCreationType` tells them apart. A join
// names only the room's id, with no preset, name or size.
void MasterServerClient::SendJoinRoom(int roomId) {
    RequestRoom(MessageContentCode::CreateOrJoinRoom,
                {{EventKey::RoomCreationType, RoomCreationType::Join}, {EventKey::RoomId, roomId}});
}

void MasterServerClient::SendFindAndJoinToMatchMakingRoom(Ref<GameModePreset> gameModePreset) {
    RequestRoom(MessageContentCode::FindAndJoinToMatchMakingRoom, PresetParameters(*gameModePreset));
}

void MasterServerClient::SendJoinInstanceServerPeerToRoom(int roomId) {
    if (MaySendAsInstance("join instance server peer to room"))
        Send(MessageContentCode::JoinInstanceServerPeerToRoom, {{EventKey::RoomId, roomId}});
}

// Needs two things: the process must be an instance server, and it must already be in the room as
// the instance's peer. Each has its own warning, so the log shows which one failed.
void MasterServerClient::SendLeaveInstanceServerPeerFromRoom() {
    if (!MaySendAsInstance("leave instance server peer from room")) return;
    if (!isInstancePeer)
        return Log::Warning("[MasterServer] Not connect to master server room as instance server peer!");
    Send(MessageContentCode::LeaveInstanceServerPeerFromRoom);
}

void MasterServerClient::SendInstanceRoomIsReady() {
    if (MaySendAsInstance("room is ready event")) Send(MessageContentCode::RoomIsReady);
}

void MasterServerClient::SendInstanceRoomIsStartGame() {
    if (MaySendAsInstance("start game in room event")) Send(MessageContentCode::RoomIsStartGame);
}

// The lists are matched by position: with ids {4, 9}, the first record belongs to player 4 and the
// second to player 9. They must therefore have the same length and order.
void MasterServerClient::SendEndGameStatistic(const std::vector<int>& networkPlayersNetId,
                                              const std::vector<std::string>& statisticsData) {
    Send(MessageContentCode::Statistic,
         {{EventKey::Players, networkPlayersNetId}, {EventKey::Statistics, statisticsData}});
}

} // namespace Torvane
