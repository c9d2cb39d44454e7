/*
 * Answers one client's events, from its Connect to its end, and passes its regular data to its
 * room. Requests about the session itself are handled with or without a room; the rest are dropped
 * when there is none. Changes to the player are stored in clientDataHandler and then announced
 * through SendTo, which turns a kind of receiver into a list of sessions. A session that ends by
 * request, by an unsupported version or by silence goes through Disconnect, which also takes it
 * out of ClientManager's table.
 */
#include "server/session/ServerPeer.h"

#include "engine/core/DateTime.h"
#include "net/transport/protocol/DataConst.h"
#include "net/transport/protocol/EventKey.h"
#include "server/ServerContext.h"
#include "server/room/Room.h"

namespace Torvane::InstanceServer::ServerClient {

ServerPeer::ServerPeer(ServerContext& server, const ComparableEndPoint& endPoint, uint32_t sessionId)
    : PeerBase(server.socket.shared_from_this(), endPoint, sessionId), server(server) {}

void ServerPeer::ReceiveRegularMessage(const PacketPoolItemRef&, RequestMessage& request) {
    // ClientManager runs regular data without eventsLocker, so the player may leave during this
    // call. The local pointer keeps the room alive until it returns.
    if (const auto room = CurrentRoom()) room->HandleRegularMessage(*this, request);
}

void ServerPeer::ReceiveEventMessage(RequestMessage& request) {
    using enum MessageContentCode;
    switch (request.messageContentCode) {
    case Connect: return OnConnect(request);
    case Disconnect: return this->Disconnect(DisconnectionReasonCode::ManualDisconnect);
    case Echo: return request.SendResponse();
    case GetServerTime:
        return request.SendResponse(
            EventDictionary{{EventKey::ServerTime, DateTime::UtcNow().ToString(DataConst::TimeFormat)}});
    // The state only selects which timeout CheckTimeouts applies, so a paused client is measured
    // against the pause timeout.
    case StartApplicationPause: stateCode = ClientStateCode::Paused; return request.SendResponse();
    case EndApplicationPause:
        // The state before the pause is not stored. It is worked out from the room the player has
        // now, which may have changed since.
        stateCode = CurrentRoom() ? ClientStateCode::InGame : ClientStateCode::Idle;
        return request.SendResponse();
    case Login: return OnLogin(request);
    case UpdatePlayerCustomParameters: return OnUpdatePlayerCustomParameters(request.data);
    case UpdatePlayerName: return OnUpdatePlayerName(request.data);
    case GetInstanceServerRoom: return OnGetInstanceServerRoom(request);
    case CreateOrJoinRoom: return OnCreateOrJoinRoom(request);
    case LeaveRoom: this->LeaveRoom(); return request.SendResponse();
    default:
        if (const auto room = CurrentRoom()) ReceiveRoomEvent(request, *room);
    }
}

void ServerPeer::ReceiveRoomEvent(const RequestMessage& request, Logic::Room& room) {
    using enum MessageContentCode;
    const EventDictionary& data = request.data;
    switch (request.messageContentCode) {
    case ChatMessage:
        // The sender's id comes from the session and not from the request, so a client cannot
        // speak under another player's id.
        return SendTo(
            RoomPlayers::Others, ChatMessage,
            {{EventKey::ChatText, data.Get<std::string>(EventKey::ChatText)}, {EventKey::PlayerId, PlayerNetId()}});
    case StartGameForced:
        // From anybody but the master client the request is ignored without a reply, and so is
        // CloseRoom.
        if (IsMasterClient()) room.SetRoomIsReady();
        return;
    case CloseRoom:
        if (IsMasterClient()) SendTo(RoomPlayers::All, CloseRoom, data);
        return;
    case Rpc: return OnRpc(request, room);
    case ChangeNetworkObjectOwner: return OnChangeNetworkObjectOwner(data, room);
    case ChangeNetworkObjectParameters: return OnChangeNetworkObjectParameters(data, room);
    case InstantiateNetworkObject: return OnInstantiateNetworkObject(data, room);
    case InitializeStaticNetworkObjects: return OnInitializeStaticNetworkObjects(request, room);
    case DestroyNetworkObject: return OnDestroyNetworkObject(data, room);
    default: return;
    }
}

void ServerPeer::OnConnect(const RequestMessage& request) {
    // On refusal the session has already been ended and its client told why, so there is nothing
    // left to answer.
    if (!AcceptsVersions(request.data)) return;
    auto buildVersion = request.data.Get<std::string>(EventKey::BuildVersion);
    auto deviceId = request.data.Get<std::string>(EventKey::DeviceId);
    // The last read that can fail may go straight into its field; the two before it went to locals
    // so that a failure leaves the session unchanged.
    clientDataHandler.playerNetIdOnMasterServer = request.data.Get<int>(EventKey::MasterServerPlayerId);
    clientDataHandler.buildVersion = std::move(buildVersion);
    clientDataHandler.deviceId = std::move(deviceId);

    const std::vector<uint8_t> keyPart = KeyController::GenerateKeyPart(endPoint);
    // The client needs the session id from this reply: ClientManager finds the session by the id
    // that each later message carries.
    request.SendResponse(
        EventDictionary{{EventKey::NetworkApiVersion, DataConst::MinSupportedNetworkApiVersion.ToString()},
                        {EventKey::SessionId, SessionId()},
                        {EventKey::KeyPart, keyPart}});
    // Only now: the client needs the old key to read the reply.
    ApplyEventKey(keyPart);
    logger.Info("Client [ip: {0}][build v{1}] will be connected as InstanceServer.", EndPoint(), BuildVersion());
}

// Ends the session of a client that it does not accept.
bool ServerPeer::AcceptsVersions(const EventDictionary& data) {
    constexpr ApiVersion Oldest = DataConst::MinSupportedNetworkApiVersion;
    // Holds for the first two refusals, a missing and a too old API version; only a missing build
    // version replaces it.
    auto reason = DisconnectionReasonCode::NotCompatibleNetworkApiVersion;
    // Presence is tested before each read, so a client that leaves a key out is refused with a
    // reason instead of failing in Get.
    if (!data.ContainsKey(EventKey::NetworkApiVersion)) {
        logger.Warn("Client [ip: {0}] trying to connect without or with Network API version [<2.3]! Min supported "
                    "Server API version [{1}]",
                    EndPoint(), Oldest.ToString());
    } else if (const auto version = data.Get<std::string>(EventKey::NetworkApiVersion);
               ApiVersion::Parse(version) < Oldest) {
        logger.Warn("Client [ip: {0}] trying to connect with outdated Network API version [{1}]! Min supported Server "
                    "API version [{2}]",
                    EndPoint(), version, Oldest.ToString());
    } else if (!data.ContainsKey(EventKey::BuildVersion)) {
        logger.Warn("Client [ip: {0}] trying to connect without build version!", EndPoint());
        reason = DisconnectionReasonCode::NotCompatibleBuildVersion;
    } else {
        return true;
    }
    Disconnect(reason);
    return false;
}

void ServerPeer::OnLogin(const RequestMessage& request) {
    // Read before customParameters is touched, so a request without a usable name changes nothing.
    auto name = request.data.Get<std::string>(EventKey::PlayerName);
    clientDataHandler.customParameters = DictionaryOrNull(request.data[EventKey::PlayerCustomParameters]);
    clientDataHandler.playerName = std::move(name);
    request.SendResponse();
}

void ServerPeer::OnUpdatePlayerCustomParameters(const EventDictionary& data) {
    clientDataHandler.customParameters = DictionaryOrNull(data[EventKey::PlayerCustomParameters]);
    // Sends the stored value and not the raw one, so the room sees null where the client sent
    // something other than a dictionary. The sender is among the receivers and gets no separate
    // response.
    SendTo(RoomPlayers::All, MessageContentCode::UpdatePlayerCustomParameters,
           {{EventKey::PlayerId, PlayerNetId()}, {EventKey::PlayerCustomParameters, CustomParameters()}});
}

void ServerPeer::OnUpdatePlayerName(const EventDictionary& data) {
    clientDataHandler.playerName = data.Get<std::string>(EventKey::PlayerName);
    SendTo(RoomPlayers::All, MessageContentCode::UpdatePlayerName,
           {{EventKey::PlayerId, PlayerNetId()}, {EventKey::PlayerName, PlayerName()}});
}

void ServerPeer::Disconnect(DisconnectionReasonCode reason) {
    // Makes a second call harmless: once the session has left the table, or its id belongs to a
    // newer one, nothing is sent or removed again.
    if (server.clients.FindUserBySessionID(SessionId()).get() != this) return;
    LeaveRoom();
    SendEventMessage(EventDictionary{{EventKey::DisconnectionReason, int32_t(reason)}}, MessageContentCode::Disconnect);
    logger.Info("Player [id:{0}][name: {1}] disconnected.", PlayerNetId(), PlayerName());
    // Must stay last. It gives up the table's reference, which may be the final one unless the
    // caller holds a Session, so no member may be used after it.
    server.clients.RemoveClient(SessionId());
}

void ServerPeer::OnTimerTick() { CheckTimeouts(Clock::Seconds() - LastRequestTime()); }

void ServerPeer::CheckTimeouts(double secondsFromLastRequest) {
    const auto endAfter = [&](int timeout, DisconnectionReasonCode reason) {
        // The limit itself is still allowed: with a timeout of 30, a silence of 30.0 seconds
        // passes and 30.1 ends the session. A timeout of 0 does not switch the check off but ends
        // the session at the first measurable silence.
        if (secondsFromLastRequest > timeout) Disconnect(reason);
    };
    const ServerOptions& settings = server.settings;
    using enum DisconnectionReasonCode;
    switch (stateCode) {
    case ClientStateCode::Idle: return endAfter(settings.IdlePlayerDisconnectionTimeout, IdleTimeOut);
    case ClientStateCode::Paused: return endAfter(settings.TransactionPauseDisconnectionTimeout, PauseTimeOut);
    case ClientStateCode::InGame: return endAfter(settings.ActivePlayerDisconnectionTimeout, GameTimeOut);
    }
}

void ServerPeer::SendLoginResponce(const std::string& login) {
    SendEventMessage(EventDictionary{{EventKey::PlayerName, login}}, MessageContentCode::DataServerRequest);
}

RoomPlayerData ServerPeer::ToRoomPlayerData() const {
    // The values are matched by position, and name and end point are both strings, so keep this
    // order in step with RoomPlayerData.
    return {SessionId(), PlayerNetId(), PlayerName(), EndPoint(), IsMasterClient()};
}

Sessions ServerPeer::Players(RoomPlayers receivers) {
    const auto room = CurrentRoom();
    if (!room) return {};
    switch (receivers) {
    // Returned by value, so the caller sends to its own copy of the list, whoever joins or leaves
    // meanwhile.
    case RoomPlayers::All: return *room->Players();
    case RoomPlayers::Others: return room->GetPlayersExcept(*this);
    // Works only because CreateSession makes the session as a shared object; shared_from_this
    // throws on one that no shared pointer owns.
    case RoomPlayers::Me: return {shared_from_this()};
    case RoomPlayers::MasterClient:
        // A room without a master client falls through to the empty list below, and the message
        // goes to nobody.
        if (const Session master = room->GetMasterClient()) return {master};
    }
    return {};
}

void ServerPeer::SendTo(RoomPlayers receivers, MessageContentCode code, const EventDictionary& data) {
    SendEventMessage(data, code, Players(receivers));
}

TaggedValue ServerPeer::DictionaryOrNull(const TaggedValue& value) {
    // Keeps the rule that customParameters is a dictionary or null: a number or a text becomes
    // null, and the request still goes through.
    return value.Is<EventDictionary>() ? value : TaggedValue();
}

} // namespace Torvane::InstanceServer::ServerClient
