// A session's way into the room and out of it.
#include "net/transport/protocol/EventKey.h"
#include "server/ServerContext.h"
#include "server/room/Room.h"
#include "server/session/ServerPeer.h"

namespace Torvane::InstanceServer::ServerClient {
namespace {

// How a player is introduced to one who joins later.
EventDictionary PlayerEntry(const ServerPeer& player) {
    // IsMasterClient is wanted in the list of players that a newcomer gets; Welcome takes it out
    // again before the same entry goes to the others.
    return {{EventKey::PlayerId, player.PlayerNetId()},
            {EventKey::MasterServerPlayerId, player.PlayerNetIdOnMasterServer()},
            {EventKey::PlayerName, player.PlayerName()},
            {EventKey::IsMasterClient, player.IsMasterClient()},
            {EventKey::PlayerCustomParameters, player.CustomParameters()}};
}

// A member can ask as often as he likes.
LineRateLimit rejoins;

} // namespace

void ServerPeer::OnGetInstanceServerRoom(const RequestMessage& request) {
    // Clients ignore a null payload, and go on waiting for a room.
    const auto room = server.rooms.GetActiveRoom();
    request.SendResponse(room ? TaggedValue(room->Summary()) : TaggedValue());
}

// A refused request returns before the custom parameters are stored, so the earlier ones stay as
// they were. On success they have to be stored before Welcome, which sends them to the newcomer
// and to the others.
void ServerPeer::OnCreateOrJoinRoom(const RequestMessage& request) {
    const auto type = RoomCreationType(uint8_t(request.data.Get<int>(EventKey::RoomCreationType)));
    const TaggedValue parameters = DictionaryOrNull(request.data[EventKey::PlayerCustomParameters]);
    // A second welcome would tell the others once more that he came, and they know him already. A second create is
    // refused as any create beside a room is.
    if (const auto room = CurrentRoom(); room && type != RoomCreationType::CreateAndJoin) {
        logger.Warn(rejoins, "Player [id:{0}] is in the room [id:{1}] already and cannot join it again!", PlayerNetId(),
                    room->Config().roomId);
        return SendErrorMessage(DataErrorCode::RoomJoinFail);
    }
    // The helpers send the error themselves, so a false result just ends the handler; a second
    // error here would answer the request twice.
    if (type == RoomCreationType::Join && !JoinRoom(request.data)) return;
    if (type == RoomCreationType::CreateAndJoin && !CreateRoom(request.data)) return;
    clientDataHandler.customParameters = parameters;
    if (const auto room = CurrentRoom()) Welcome(*room);
}

// The room manager's call is judged by its effect, which is whether this session has a room
// afterwards. That works only for a session without a room, as an old one would pass for success;
// OnCreateOrJoinRoom turns such a session away first.
bool ServerPeer::JoinRoom(const EventDictionary& data) {
    server.rooms.JoinRoom(shared_from_this(), data.Get<int>(EventKey::RoomId));
    if (CurrentRoom()) return true;
    SendErrorMessage(DataErrorCode::RoomIsNotExistOrWasDisposed);
    return false;
}

bool ServerPeer::CreateRoom(const EventDictionary& data) {
    RoomConfig config = RoomConfig::FromCreateRequest(data);
    config.buildVersion = BuildVersion();
    const TaggedValue roomParameters = DictionaryOrNull(data[EventKey::RoomCustomParameters]);
    // A session that has a room already yields null without asking the manager, and so shares the
    // RoomCreateFail reply below. The config is moved from here on and must not be read again.
    const auto room = CurrentRoom() ? nullptr : server.rooms.CreateAndJoinRoom(shared_from_this(), std::move(config));
    if (room)
        room->SetCustomParameters(roomParameters);
    else
        SendErrorMessage(DataErrorCode::RoomCreateFail);
    return room != nullptr;
}

void ServerPeer::Welcome(Logic::Room& room) {
    TaggedList others;
    for (const Session& player : Players(RoomPlayers::Others)) others.push_back(PlayerEntry(*player));
    EventDictionary reply{{EventKey::PlayerId, PlayerNetId()},
                          {EventKey::MasterServerPlayerId, PlayerNetIdOnMasterServer()},
                          {EventKey::Players, others},
                          {EventKey::KeyPart, room.EncryptionKeyPart()},
                          {EventKey::IsMasterClient, IsMasterClient()},
                          {EventKey::PlayerCustomParameters, CustomParameters()}};
    reply.Merge(room.Summary());
    reply.Add(EventKey::StartGameDelay, room.Config().delayBeforeStart);
    reply.Add(EventKey::DestroyedStaticObjects, room.Objects().DestroyedStaticNetworkObjects());
    SendEventMessage(reply, MessageContentCode::CreateOrJoinRoom);
    isWelcomed = true;

    // The cached objects go out before the buffered calls, because remote calls name objects of
    // the room and the newcomer must know those first.
    for (const NetworkObject& object : room.Objects().NetworkObjects())
        SendEventMessage(object.ToNetData(), MessageContentCode::InitializeCachedNetworkObject);
    for (const RpcData& call : room.Calls().GetBufferedRpcForTargetPlayer(PlayerNetId(), IsMasterClient()))
        SendEventMessage(call.ToNetData(), MessageContentCode::Rpc);

    EventDictionary newcomer = PlayerEntry(*this);
    newcomer.Remove(EventKey::IsMasterClient);
    SendTo(RoomPlayers::Others, MessageContentCode::SomeoneJoinTheRoom, newcomer);
    room.AnnounceStartTo(shared_from_this());
    // The reply above carries this key part, so the switch to it comes last. Made earlier, it
    // would come before the messages from which the client learns the key.
    ApplyRegularDataKey(room.EncryptionKeyPart());
}

// The player's number is the room's counter at this moment: with a counter of 5 the player becomes
// 5, and a second session set before the counter moves would be 5 as well. A null room clears the
// current room but leaves the number as it was.
void ServerPeer::SetActiveRoom(const Shared<Logic::Room>& room) {
    isWelcomed = false;
    if (room) clientDataHandler.roomPlayerNetId = room->Config().playersCounter;
    currentRoom.Set(room);
}

void ServerPeer::LeaveRoom() {
    const auto room = CurrentRoom();
    if (!room) return;
    // The others are told while the player is still in the room, since the message is addressed
    // through his membership of it.
    SendTo(RoomPlayers::Others, MessageContentCode::SomeoneLeaveRoom, {{EventKey::PlayerId, PlayerNetId()}});
    room->RemovePlayer(*this);
    logger.Info("Player [id:{0}][name: {1}] leaved the room [id:{2}].", PlayerNetId(), PlayerName(),
                room->Config().roomId);
    // What a host needs to know to set the bound of what a member may send.
    const CallsRecord calls = SentCalls();
    logger.Info("Player [id:{0}] sent at most {1} remote calls of {2} bytes in a second; {3} went to nobody as they "
                "came too fast, {4} as they named no object of the room.",
                PlayerNetId(), calls.mostCalls, calls.mostBytes, calls.heldBack, calls.onNoObject);
}

} // namespace Torvane::InstanceServer::ServerClient
