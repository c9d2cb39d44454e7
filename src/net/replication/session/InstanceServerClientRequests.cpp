// The session's senders: one for each request that a client makes of the instance server.
#include "net/replication/session/InstanceServerClient.h"

#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "net/replication/session/Room.h"
#include "net/transport/protocol/DataConst.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/records/NetworkObjectData.h"
#include "net/transport/records/RpcData.h"

namespace Torvane::NetworkApi {

using NetworkBase::EventKey;
using NetworkBase::MessageContentCode;
using NetworkBase::NetworkObjectData;
using NetworkBase::RoomCreationType;

// Every request in this file ends here, and a request without parameters sends an empty
// dictionary. The connection state is not checked, so a sender that needs a connection, a role or
// a player must test for it first, as the pause, room and Rpc senders do.
void InstanceServerClient::Send(MessageContentCode code, const EventDictionary& data) {
    networkClient.SendEvent(data, code);
}

// Reports the build version and the network API version as two separate entries, next to the
// device id and the id that the player has on the master server.
void InstanceServerClient::SendConnect(int playerNetIdOnMasterServer) {
    Send(MessageContentCode::Connect,
         {{EventKey::BuildVersion, TORVANE_VERSION},
          {EventKey::NetworkApiVersion, NetworkBase::DataConst::NetworkApiVersion.ToString()},
          {EventKey::DeviceId, Device::UniqueIdentifier()},
          {EventKey::MasterServerPlayerId, playerNetIdOnMasterServer}});
}

// The session counts as ended from this call on, before the server has answered: IsConnected() and
// InRoom() give false at once, and the pause senders, which test isConnected, fall silent.
void InstanceServerClient::SendDisconnect() {
    Send(MessageContentCode::Disconnect);
    networkClient.ClearMessagesCache();
    isJoinedToRoom = isConnected = false;
    // Stays set while the answer is awaited, when isConnected alone could not tell a session being
    // closed from one that never began.
    hasSaidGoodbye = true;
}

void InstanceServerClient::SendGetInstanceServerRoom() { Send(MessageContentCode::GetInstanceServerRoom); }

// Both custom dictionaries travel nested under keys of their own, so their entries cannot collide
// with the room's settings. The room is described by its name and settings; parameters.roomId is
// not sent, because only SendJoinRoom addresses a room by id.
void InstanceServerClient::SendCreateOrJoinRoom(const RoomParameters& parameters,
                                                const EventDictionary& roomCustomParameters,
                                                const EventDictionary& playerCustomParameters) {
    // The play area goes out as four numbers, the x range and then the y range, not as two
    // corners. An area from (-50, -20) to (50, 30) is sent as -50, 50, -20, 30, and a reader must
    // keep that order.
    const Vector2 min = parameters.locationSize.Min(), max = parameters.locationSize.Max();
    Send(MessageContentCode::CreateOrJoinRoom, {{EventKey::RoomCreationType, RoomCreationType::CreateAndJoin},
                                                {EventKey::RoomName, parameters.roomName},
                                                {EventKey::MaxPlayers, parameters.maxPlayers},
                                                {EventKey::StartGameDelay, parameters.delayBeforeStart},
                                                {EventKey::GameModeType, parameters.gameModeId},
                                                {EventKey::GameModePresetId, parameters.gameModePresetId},
                                                {EventKey::Map, parameters.mapId},
                                                {EventKey::PlayArea, TaggedList{min.x, max.x, min.y, max.y}},
                                                {EventKey::RoomCustomParameters, roomCustomParameters},
                                                {EventKey::PlayerCustomParameters, playerCustomParameters}});
}

// Uses the same message code as SendCreateOrJoinRoom; the creation type tells the two apart. Of
// the parameters only roomId is read, so a name, map or mode set by the caller has no effect here.
void InstanceServerClient::SendJoinRoom(const RoomParameters& parameters,
                                        const EventDictionary& playerCustomParameters) {
    Send(MessageContentCode::CreateOrJoinRoom, {{EventKey::RoomCreationType, int32_t(RoomCreationType::Join)},
                                                {EventKey::RoomId, parameters.roomId},
                                                {EventKey::PlayerCustomParameters, playerCustomParameters}});
}

void InstanceServerClient::SendLeaveRoom() {
    // Cleared without waiting for the reply, so InRoom() is already false when this method
    // returns.
    isJoinedToRoom = false;
    Send(MessageContentCode::LeaveRoom);
}

// Sends only when this client is the master and the game has not started. Otherwise it logs the
// reason and returns, so the caller gets no result to test.
void InstanceServerClient::SendRoomIsReady() {
    if (!IsMasterClient()) return Log::Warning("[InstanceServer] Can't SendRoomIsReady cause not master client!");
    if (OperationsHandlers::Room::IsGameStarted()) return Log::Warning("[InstanceServer] Room is already in game!");
    Send(MessageContentCode::StartGameForced);
}

// A call from a client that is not the master is dropped without a warning, unlike in
// SendRoomIsReady.
void InstanceServerClient::SendCloseRoom() {
    if (IsMasterClient()) Send(MessageContentCode::CloseRoom);
}

void InstanceServerClient::SendLogin(const std::string& playerName, const EventDictionary& customParameters) {
    Send(MessageContentCode::Login,
         {{EventKey::PlayerName, playerName}, {EventKey::PlayerCustomParameters, customParameters}});
}

void InstanceServerClient::SendUpdatePlayerName(const std::string& name) {
    Send(MessageContentCode::UpdatePlayerName, {{EventKey::PlayerName, name}});
}

// Sends exactly the dictionary it is given. NetworkPlayer::UpdateCustomParameter merges its
// changes first and passes the whole set, not just the changed keys.
void InstanceServerClient::SendUpdatePlayerCustomParameters(const EventDictionary& customParameters) {
    Send(MessageContentCode::UpdatePlayerCustomParameters, {{EventKey::PlayerCustomParameters, customParameters}});
}

void InstanceServerClient::SendChatMesage(const std::string& message) {
    Send(MessageContentCode::ChatMessage, {{EventKey::ChatText, message}});
}

// Without a connection the notice is dropped, not queued, so a pause that begins before connecting
// is not reported later. SendStopApplicationPause follows the same rule.
void InstanceServerClient::SendStartApplicationPause() {
    if (isConnected) Send(MessageContentCode::StartApplicationPause);
}

void InstanceServerClient::SendStopApplicationPause() {
    if (isConnected) Send(MessageContentCode::EndApplicationPause);
}

void InstanceServerClient::SendUpdateServerTime() { Send(MessageContentCode::GetServerTime); }

// Takes only the name, the update flag, the transform data and the parameters from the
// description; any other field set in it is ignored.
void InstanceServerClient::SendInstantiateNetworkObject(int instantiationId, const NetworkObjectData& object) {
    Send(MessageContentCode::InstantiateNetworkObject, {{EventKey::NetworkObjectName, object.name},
                                                        {EventKey::InstantiationId, instantiationId},
                                                        {EventKey::AlwaysUpdate, object.alwaysUpdate},
                                                        {EventKey::TransformData, object.transformData},
                                                        {EventKey::NetworkObjectParameters, object.customParameters}});
}

// Puts all the objects into one message. Unlike SendInstantiateNetworkObject it sends each
// object's net id, so the ids must be set before the call. An empty span still sends a message,
// with an empty list.
void InstanceServerClient::SendInitializeStaticNetworkObjects(std::span<const NetworkObjectData> objects) {
    TaggedList entries;
    for (const NetworkObjectData& object : objects)
        entries.push_back(EventDictionary{{EventKey::NetworkObjectName, object.name},
                                          {EventKey::NetworkObjectId, object.netId},
                                          {EventKey::AlwaysUpdate, object.alwaysUpdate},
                                          {EventKey::TransformData, object.transformData},
                                          {EventKey::NetworkObjectParameters, object.customParameters}});
    Send(MessageContentCode::InitializeStaticNetworkObjects, {{EventKey::StaticObjects, std::move(entries)}});
}

// Only sends the request: nothing is destroyed here, and the caller's right to the object is not
// checked.
void InstanceServerClient::SendDestroyNetworkObject(int networkObjectNetId, const EventDictionary& destroyParameters) {
    Send(MessageContentCode::DestroyNetworkObject,
         {{EventKey::NetworkObjectId, networkObjectNetId}, {EventKey::DestroyParameters, destroyParameters}});
}

// Changes no local state; the new owner is only asked for here.
void InstanceServerClient::SendNetworkObjectChangeOwner(int networkObjectNetId, int newOwnerNetId) {
    Send(MessageContentCode::ChangeNetworkObjectOwner,
         {{EventKey::NetworkObjectId, networkObjectNetId}, {EventKey::OwnerId, newOwnerNetId}});
}

void InstanceServerClient::SendChangeNetworkObjectCustomParameters(int networkObjectNetId,
                                                                   const EventDictionary& parameters) {
    Send(MessageContentCode::ChangeNetworkObjectParameters,
         {{EventKey::NetworkObjectId, networkObjectNetId}, {EventKey::NetworkObjectParameters, parameters}});
}

// Names its receivers by the targets value, so the set of player ids stays empty. As in the other
// overloads, the caller's id is left to SendRpc.
void InstanceServerClient::Rpc(int networkObjectNetId, std::string methodName, RpcTargets targets,
                               TaggedList parameters) {
    SendRpc({0, networkObjectNetId, std::move(methodName), targets, {}, std::move(parameters)});
}

// A call to one player is a Custom call whose id set has a single member.
void InstanceServerClient::Rpc(int networkObjectNetId, std::string methodName, const NetworkPlayer& networkPlayer,
                               TaggedList parameters) {
    SendRpc({0,
             networkObjectNetId,
             std::move(methodName),
             RpcTargets::Custom,
             {networkPlayer.PlayerNetId()},
             std::move(parameters)});
}

void InstanceServerClient::Rpc(int networkObjectNetId, std::string methodName,
                               std::span<const Shared<NetworkPlayer>> networkPlayers, TaggedList parameters) {
    // The set keeps each id once, so a player listed twice is still addressed once. Players with
    // ids 4, 7 and 4 give the set 4, 7 and one warning. Null entries are skipped silently, and if
    // no player remains the call is still sent, with an empty set.
    std::set<int> ids;
    for (const Shared<NetworkPlayer>& player : networkPlayers)
        if (player && !ids.insert(player->PlayerNetId()).second)
            Log::Warning("[InstanceServer] Same NetworkPlayer [id: {0}] in Rpc parameters founded!",
                         player->PlayerNetId());
    SendRpc({0, networkObjectNetId, std::move(methodName), RpcTargets::Custom, std::move(ids), std::move(parameters)});
}

// The common end of the three Rpc overloads. It takes the record by value, because it writes the
// local player's id into it as the owner before sending; the overloads therefore need not know who
// is calling.
void InstanceServerClient::SendRpc(NetworkBase::RpcData call) {
    // The next line reads the id through this pointer, so a call made before there is a local
    // player ends here, without a warning.
    if (!LocalPlayer()) return;
    call.ownerNetId = LocalPlayer()->PlayerNetId();
    Send(MessageContentCode::Rpc, call.ToNetData());
}

// Sends no group id; the presence of one is what marks the same message as a join.
void InstanceServerClient::SendCreateMatchMakingGroup() { Send(MessageContentCode::CreateMatchMakingGroup); }

// A join travels as a creation that names its group.
void InstanceServerClient::SendJoinMatchMakingGroup(int matchMakingGroupID) {
    Send(MessageContentCode::CreateMatchMakingGroup, {{EventKey::MatchMakingGroupId, matchMakingGroupID}});
}

void InstanceServerClient::SendLeaveMatchMakingGroup() { Send(MessageContentCode::LeaveMatchMakingGroup); }

// The type is cast, so the dictionary holds it as a plain 32-bit number.
void InstanceServerClient::SendFindMatchMakingRoom(NetworkBase::MatchMakingType matchMakingType) {
    Send(MessageContentCode::FindMatchMakingRoom, {{EventKey::MatchMakingType, int32_t(matchMakingType)}});
}

// The operation's data stays a nested dictionary under its own key, so its keys may repeat those
// of the message.
void InstanceServerClient::SendAdminPanelOperation(NetworkBase::AdminPanelOperation operation,
                                                   const EventDictionary& operationData) {
    Send(MessageContentCode::AdminPanelOperation,
         {{EventKey::AdminPanelOperation, operation}, {EventKey::AdminPanelData, operationData}});
}

} // namespace Torvane::NetworkApi
