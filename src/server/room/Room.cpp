/*
 * Runs one match room: takes players in and out, keeps what they share and spreads events and
 * regular data among them. The players list is copied, changed and swapped in whole under
 * playersLocker, so senders work on a snapshot without holding the lock. A start goes from waiting
 * to ready in SetRoomIsReady and on to in game in OnTimerTick, both under startLocker. Joins,
 * leaves other than the master client's, GetPlayersExcept and readable regular data push back the
 * idle limit that OnTimerTick checks. A shared pointer must own the room before Subscribe or
 * JoinPlayer, since both call shared_from_this.
 */
#include "server/room/Room.h"

#include "engine/core/Guid.h"
#include "net/transport/protocol/DataConst.h"
#include "net/transport/protocol/EventKey.h"
#include "server/ServerContext.h"
#include "server/ServerMode.h"
#include "server/room/RegularDataRelay.h"
#include "server/session/ServerPeer.h"

#include <algorithm>

namespace Torvane::InstanceServer::Logic {

// The later initializers read roomConfig, as config has been moved from by then; that works
// because roomConfig is declared before the members built from it. A negative byte setting counts
// as 0: 1000 bytes per player and 11 places give the buffered calls 11000 bytes.
Room::Room(ServerContext& server, RoomConfig config)
    : server(server), roomConfig(std::move(config)),
      bufferedRpc(size_t(std::max(server.settings.MaxBufferedCallsBytesPerPlayer, 0)) * roomConfig.maxPlayers),
      interestsManager(roomConfig, server.settings) {
    roomConfig.uid = FastSerializer::ReadInt4(Guid::New().bytes);
    logger.Info("Room [id:{0}][uid:{1}][build v: {2}] was created. (Max players: {3})", roomConfig.roomId,
                roomConfig.uid, roomConfig.buildVersion, roomConfig.maxPlayers);
}

EventDictionary Room::Summary() const {
    return {{EventKey::RoomId, roomConfig.roomId},
            {EventKey::RoomUid, roomConfig.uid},
            {EventKey::RoomName, roomConfig.roomName},
            {EventKey::Map, roomConfig.mapId},
            {EventKey::GameModeType, roomConfig.gameModeId},
            {EventKey::GameModePresetId, roomConfig.gameModePresetId},
            {EventKey::BuildVersion, roomConfig.buildVersion},
            {EventKey::MaxPlayers, roomConfig.maxPlayers},
            {EventKey::PlayersCount, int(Players()->size())},
            {EventKey::RoomCustomParameters, CustomParameters()}};
}

TaggedValue Room::CustomParameters() const {
    const std::scoped_lock lock(roomParametersLocker);
    return roomCustomParameters;
}

void Room::SetCustomParameters(TaggedValue parameters) {
    const std::scoped_lock lock(roomParametersLocker);
    roomCustomParameters = std::move(parameters);
}

Shared<const Sessions> Room::Players() const {
    // Only the pointer is copied under the lock. A list is not changed once it is published here,
    // so readers need no lock to walk it.
    const std::scoped_lock lock(playersLocker);
    return players;
}

void Room::RecordActivity() {
    const std::scoped_lock lock(roomActivityTimeLocker);
    lastRequestTime = Clock::Seconds();
}

double Room::SecondsSinceActivity() const {
    const std::scoped_lock lock(roomActivityTimeLocker);
    return Clock::Seconds() - lastRequestTime;
}

void Room::Subscribe() {
    const auto self = shared_from_this();
    server.timer.Subscribe(self);
    // The votes keep the whole room alive while they are ticked.
    server.timer.Subscribe(Shared<VotingSystem>(self, &votingSystem));
}

void Room::RemoveRoom() {
    server.timer.Unsubscribe(this);
    server.timer.Unsubscribe(&votingSystem);
    // Must run without playersLocker: the manager takes activeRoomLocker here, and on a join it
    // already holds that one when JoinPlayer asks for playersLocker. The opposite order could
    // deadlock.
    server.rooms.RemoveRoom(*this);
}

void Room::SetRoomIsReady() {
    {
        const std::scoped_lock lock(startLocker);
        // State and start time change under one lock, so a newcomer in AnnounceStartTo cannot see
        // the ready state with a stale time.
        state = RoomsState::Ready;
        startGameTime = DateTime::UtcNow().AddSeconds(roomConfig.delayBeforeStart);
    }
    logger.Info("Room [id:{0}] is ready. Start time: {1}. (players count: {2})", roomConfig.roomId,
                startGameTime.ToString(), Players()->size());
    AnnounceStart(MessageContentCode::RoomIsReady);
}

void Room::OnTimerTick() {
    interestsManager.UpdateInterestsZones(objects);
    // The limit runs from the last activity, whether or not anyone is still in the room. With a
    // lifetime of 60, a room idle for exactly 60 seconds stays and one idle for 60.1 goes.
    if (const int lifetime = server.settings.EmptyRoomLifetime; SecondsSinceActivity() > lifetime) {
        logger.Warn("Room [id: {0}] exceeded emptyRoomLifetime ({1} sec) from last request!", roomConfig.roomId,
                    lifetime);
        RemoveRoom();
    }
    if (std::unique_lock lock(startLocker); state == RoomsState::Ready && DateTime::UtcNow() >= startGameTime) {
        // The state changes before the lock is released, so a later tick does not start the game
        // again. The sending comes after, so that newcomers in AnnounceStartTo need not wait for
        // it.
        state = RoomsState::InGame;
        lock.unlock();
        logger.Info("Room [id:{0}] start game. Start time: {1}. (players count: {2})", roomConfig.roomId,
                    startGameTime.ToString(), Players()->size());
        AnnounceStart(MessageContentCode::RoomIsStartGame);
    }
}

void Room::AnnounceStart(MessageContentCode code) const {
    SendToAll(code, {{EventKey::StartGameTime, startGameTime.ToString(DataConst::TimeFormat)}});
}

void Room::AnnounceStartTo(const Session& newcomer) const {
    // Held through both sends, so the timer cannot start the game between the two looks at the
    // state. While the room is only ready, the start event is left to OnTimerTick, which sends it
    // to everyone in the list by then.
    const std::scoped_lock lock(startLocker);
    if (state == RoomsState::WaitingForPlayers) return;
    const EventDictionary start{{EventKey::StartGameTime, startGameTime.ToString(DataConst::TimeFormat)}};
    PeerBase::SendEventMessage(start, MessageContentCode::RoomIsReady, Sessions{newcomer});
    if (state != RoomsState::Ready)
        PeerBase::SendEventMessage(start, MessageContentCode::RoomIsStartGame, Sessions{newcomer});
}

void Room::JoinPlayer(const Session& player) {
    std::unique_lock lock(playersLocker);
    Sessions joined = *players;
    if (joined.size() >= roomConfig.maxPlayers) {
        lock.unlock();
        return player->SendErrorMessage(DataErrorCode::RoomJoinFail);
    }
    // The first one in becomes the master client, and the room's key part is made from his end
    // point.
    if (joined.empty()) {
        roomEncryptionKeyPart = KeyController::GenerateKeyPart(player->GetEndPoint());
        player->MarkAsMasterClient(true);
    }
    // The counter wraps, but there are more ids than places.
    const auto isTaken = [&](int id) {
        // Searches the local copy, since GetPlayer would lock playersLocker a second time and
        // hang. With the counter at 255 the next id tried is 0, then 1, until one is free.
        return std::ranges::find(joined, id, &ServerClient::ServerPeer::PlayerNetId) != joined.end();
    };
    do ++roomConfig.playersCounter;
    while (isTaken(roomConfig.playersCounter));
    // Comes before the new list is published, so whoever finds the player there finds him with his
    // room set. playersLocker is still held and is not recursive: nothing called from here may ask
    // for Players().
    player->SetActiveRoom(shared_from_this());
    joined.push_back(player);
    players = MakeShared<Sessions>(std::move(joined));
    lock.unlock();
    logger.Info("Player [id:{0}][name: {1}][build version: {2}] was joined to room [id:{3}][build version: {4}]",
                player->PlayerNetId(), player->PlayerName(), player->BuildVersion(), roomConfig.roomId,
                roomConfig.buildVersion);
    RecordActivity();
}

void Room::RemovePlayer(ServerClient::ServerPeer& player) {
    std::unique_lock lock(playersLocker);
    Sessions staying = *players;
    std::erase(staying, player.shared_from_this());
    const bool isEmpty = staying.empty();
    players = MakeShared<Sessions>(std::move(staying));
    // Released before the calls below, because GetMasterClient takes the same lock and RemoveRoom
    // takes the manager's.
    lock.unlock();
    player.SetActiveRoom(nullptr);
    // When the master client goes, his objects are not handed over and no activity is recorded.
    // The room is not removed here even if he was the last, which leaves it to the idle limit.
    if (player.IsMasterClient()) {
        player.MarkAsMasterClient(false);
        return logger.Warn("Master client [id: {0}][name: {1}] leave room. This will lead to server shutdown",
                           player.PlayerNetId(), player.PlayerName());
    }
    RecordActivity();
    // Looks in the list that the leaver is already out of. With no master client there, the
    // objects keep their old owner id.
    if (const Session master = GetMasterClient()) ChangeAllNetworkObjectOwnerNetId(player, *master);
    if (isEmpty) RemoveRoom();
}

void Room::ChangeAllNetworkObjectOwnerNetId(const ServerClient::ServerPeer& oldOwner,
                                            ServerClient::ServerPeer& newOwner) {
    // The whole table is changed in one go under its lock, and the messages follow once that lock
    // is free.
    for (const int netId : objects.HandOver(oldOwner.PlayerNetId(), newOwner.PlayerNetId()))
        newOwner.SendChangeNetworkObjectOwner(netId, newOwner.PlayerNetId());
}

Sessions Room::GetPlayersExcept(const ServerClient::ServerPeer& player) {
    RecordActivity();
    Sessions others = *Players();
    std::erase_if(others, [&](const Session& other) { return other.get() == &player; });
    return others;
}

Sessions Room::GetPlayers(const std::set<int>& playerNetIds) const {
    Sessions found;
    // Ids without a player are skipped, so the result can be shorter than the set. It is ordered
    // by id, not by joining.
    for (const int id : playerNetIds)
        if (Session player = GetPlayer(id)) found.push_back(std::move(player));
    return found;
}

Session Room::GetPlayer(int playerNetId) const {
    const auto all = Players();
    const auto found = std::ranges::find(*all, playerNetId, &ServerClient::ServerPeer::PlayerNetId);
    return found == all->end() ? nullptr : *found;
}

Session Room::GetMasterClient() const {
    const auto all = Players();
    const auto found = std::ranges::find_if(*all, &ServerClient::ServerPeer::IsMasterClient);
    return found == all->end() ? nullptr : *found;
}

std::vector<std::string> Room::GetPlayerNamesList() const {
    std::vector<std::string> names;
    // The snapshot is named in the loop so that it outlives the walk; looping over *Players()
    // directly could leave the list without an owner.
    for (const auto all = Players(); const Session& player : *all)
        if (!player->IsMasterClient() || ServerMode::IsListenServer()) names.push_back(player->PlayerName());
    return names;
}

void Room::SendToAll(MessageContentCode code, const EventDictionary& data) const {
    PeerBase::SendEventMessage(data, code, *Players());
}

void Room::RemoveNetworkObject(int netId) {
    // Buffered calls are touched only when the object was really there, so a repeated removal
    // changes nothing.
    if (objects.RemoveNetworkObject(netId)) bufferedRpc.RemoveBufferedRpc(netId);
}

void Room::HandleRegularMessage(ServerClient::ServerPeer& messageSender, RequestMessage& request) {
    thread_local RegularDataRelay relay;
    // An unreadable record ends here, before RecordActivity, and so does not keep the room alive.
    if (!relay.Read(request.Reader, messageSender)) return;
    RecordActivity();
    // Keeps the receivers alive until the last send.
    const auto present = Players();
    relay.Apply(messageSender, *present, objects, interestsManager);
    // Records are relayed beside the events: one that a leaver sent just before he went can come after his objects
    // were handed over, and is no fault of his. He is out of the room's list before the hand-over, so a look at the
    // list now tells that case.
    const auto hasLeft = [&] {
        // Takes a fresh list, because the snapshot above may date from before the sender left.
        const auto now = Players();
        return std::ranges::none_of(*now, [&](const Session& player) { return player.get() == &messageSender; });
    };
    if (const int stray = relay.StrayViews(); stray && !hasLeft()) {
        // One limit shared by all rooms and threads. The drop counter goes up among the arguments
        // of the call, so it advances even when the line itself is held back: 3 strays on top of
        // 10 make 13.
        static LineRateLimit strayLines;
        logger.Warn(strayLines,
                    "Player [id:{0}] sent regular data for {1} NetworkObject(s) that he does not own, [netId: {2}] the "
                    "first! They go to nobody. [dropped in this room: {3}]",
                    messageSender.PlayerNetId(), stray, relay.FirstStrayView(), strayViews += stray);
    }
    // Runs after strays too: the sender's own views in the same record still go out.
    relay.Send(messageSender, interestsManager);
}

} // namespace Torvane::InstanceServer::Logic
