/*
 * Keeps the client's record of its current room by turning session events into a player table, a
 * room description and static events that other code can listen to. A join reply is read into a
 * JoinReply, its key part goes to the session, and Enter then fills the state, announcing the
 * local player before adding the others. roomInfo doubles as the in-room flag, and several
 * handlers do nothing while it is null. Name and parameter updates for ids not in the table wait
 * in two maps until OnPlayerJoined collects them. OnClearNetworkData empties the tables and drops
 * the room when the session clears, the room is left or the component is destroyed in a room.
 */
#include "net/replication/session/Room.h"

#include "engine/core/Log.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/TimeSynchronizer.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/protocol/ProtocolError.h"
#include <vector>

namespace Torvane::NetworkApi::OperationsHandlers {

using NetworkBase::EventKey;
using NetworkBase::ProtocolError;

namespace {

// The master flag is an argument because its source differs: a join reply carries it for each
// player, while OnPlayerJoined passes false. Name and custom parameters may be missing from the
// data.
Shared<NetworkPlayer> ReadPlayer(const EventDictionary& data, bool isMine, bool isMasterClient) {
    auto player = MakeShared<NetworkPlayer>(data.Get<int>(EventKey::PlayerId),
                                            data.Get<int>(EventKey::MasterServerPlayerId), isMine, isMasterClient);
    player->SetNickname(data.GetOr<std::string>(EventKey::PlayerName));
    player->SetCustomParameters(CustomParametersOf(data, EventKey::PlayerCustomParameters));
    return player;
}

} // namespace

// Read whole before anything changes, so that a bad reply leaves no half-joined room.
struct Room::JoinReply {
    RoomInfo info;
    Shared<NetworkPlayer> localPlayer;
    // Passed to the session's ApplyRegularDataKey before Enter runs, so the room is entered only
    // once the key part has been accepted.
    std::vector<uint8_t> keyPart;
    std::vector<Shared<NetworkPlayer>> otherPlayers;
    std::vector<int> destroyedStaticObjects;
};

REGISTER(Room);

void Room::WhenCreated() {
    session = FindComponent<InstanceServerClient>();
    session->ClearNetworkData.Add(this, &Room::OnClearNetworkData);
}

void Room::WhenStarted() {
    objects = FindComponent<IRoomObjects>();
    // Only describes a room to listeners: the reply goes through ReadRoomInfo, and neither
    // roomInfo nor the player table changes.
    session->OnGetInstanceServerRoom.Add(
        this, [this](const EventDictionary& data) { OnGetInstanceServerRoomResponse(ReadRoomInfo(data)); });
    session->CreateOrJoinRoom.Add(this, &Room::OnRoomJoined);
    session->OnLeaveRoom.Add(this, &Room::OnRoomLeft);
    session->OnRoomIsReady.Add(this, &Room::OnRoomIsReady);
    session->OnRoomIsStartGame.Add(this, &Room::OnRoomIsStartGame);
    session->OnSomeoneJoinTheRoom.Add(this, &Room::OnPlayerJoined);
    session->OnSomeoneLeaveRoom.Add(this, &Room::OnPlayerLeft);
    session->OnRegularMessage.Add(this, &Room::OnRegularMessage);
    session->OnPlayerCustomParametersUpdated.Add(this, &Room::OnPlayerCustomParametersUpdated);
    session->OnPlayerNameUpdated.Add(this, &Room::OnPlayerNameUpdated);
    session->OnStaticNetworkObjectInitialized.Add(this, &Room::OnStaticNetworkObjectInitialized);
}

// The latched events are static, and must not outlive the room that raised them.
void Room::WhenDestroyed() {
    // With roomInfo null, this room has latched nothing since its last clear, because
    // OnRoomIsReady and OnRoomIsStartGame return early. The shared events are then left alone.
    if (roomInfo) OnClearNetworkData();
}

bool Room::ContainParameter(ByteKey parameterKey) const {
    // Both conditions count: the session must report a room, and roomInfo must be set before it is
    // dereferenced. GetCustomParameter relies on this check and reads roomInfo only after a true
    // result.
    if (session->InRoom() && roomInfo) return roomInfo->customParameters.ContainsKey(parameterKey);
    Log::Warning("[InstanceServer Room] Can't get current room parameter. Not connected to room!");
    return false;
}

void Room::LogRooms(std::span<const RoomInfo> rooms) {
    for (const RoomInfo& room : rooms) Log::Info("[InstanceServer Room] Room: {0}", room.ToStringFull());
}

RoomInfo Room::ReadRoomInfo(const EventDictionary& data) const {
    const auto presetId = data.Get<uint8_t>(EventKey::GameModePresetId);
    // An unset finder is treated like an unknown preset, so SetPresetFinder must be called before
    // the first room reply arrives.
    const std::optional<RoomPreset> preset = findPreset ? findPreset(presetId) : std::nullopt;
    if (!preset) throw ProtocolError("[InstanceServer Room] The room has the unknown game-mode preset {0}", presetId);
    return RoomInfo::FromNetData(data, *preset);
}

Room::JoinReply Room::ReadJoinReply(const EventDictionary& data) const {
    JoinReply reply;
    reply.info = ReadRoomInfo(data);
    reply.localPlayer = ReadPlayer(data, true, data.Get<bool>(EventKey::IsMasterClient));
    reply.keyPart = data.Get<std::vector<uint8_t>>(EventKey::KeyPart);
    for (const EventDictionary& other : data.Get<std::vector<EventDictionary>>(EventKey::Players))
        reply.otherPlayers.push_back(ReadPlayer(other, false, other.Get<bool>(EventKey::IsMasterClient)));
    reply.destroyedStaticObjects = data.Get<std::vector<int>>(EventKey::DestroyedStaticObjects);
    return reply;
}

void Room::OnRoomJoined(const EventDictionary& data) {
    // Thrown outside the try block, so a stray second reply does not send a leave request for the
    // room that is already held.
    if (roomInfo) throw ProtocolError("[InstanceServer Room] A join reply came while in a room");
    JoinReply reply;
    try {
        reply = ReadJoinReply(data);
        // Kept inside the try block with the parsing: if the key part is refused with a
        // ProtocolError, the room is given up just as it is for an unreadable reply.
        session->ApplyRegularDataKey(reply.keyPart);
    } catch (const ProtocolError&) {
        // The server has already answered the join, so it is told that this client is not staying.
        // The error then goes on to the caller, and roomInfo is still null.
        session->SendLeaveRoom();
        throw;
    }
    Enter(reply);
}

void Room::Enter(const JoinReply& reply) {
    // Set before any player is added or event raised, so that OnLocalPlayerJoined listeners can
    // already read the room's description and parameters.
    roomInfo = MakeShared<RoomInfo>(reply.info);
    localPlayer = reply.localPlayer;
    AddPlayer(localPlayer);
    if (objects) objects->InstantiateOwnerWaitingNetworkObjects(localPlayer->PlayerNetId());
    // Only the master client initializes the static objects here. Other clients get theirs through
    // OnStaticNetworkObjectInitialized.
    if (objects && localPlayer->IsMasterClient()) objects->InitializeStaticNetworkObjects();
    OnLocalPlayerJoined(localPlayer);
    Log::Info("[InstanceServer Room] Local network player peer joined. Player [id:{0}] [IsMasterClient:{1}]",
              reply.localPlayer->PlayerNetId(), reply.localPlayer->IsMasterClient());

    // currentPlayers is not touched in this loop, because the reply brought its own count. Only
    // later arrivals and departures adjust it.
    for (const Shared<NetworkPlayer>& player : reply.otherPlayers) {
        AddPlayer(player);
        Log::Info("[InstanceServer Room] Player [id:{0}] already has been in room. [MasterClient:{1}]",
                  player->PlayerNetId(), player->IsMasterClient());
        if (objects) objects->InstantiateOwnerWaitingNetworkObjects(player->PlayerNetId());
    }

    if (!objects) return;
    objects->CollectStaticNetworkObjects();
    // These are the static objects that were already destroyed when this client joined. They are
    // removed between two collections, so the last collection runs after the removals.
    for (const int netId : reply.destroyedStaticObjects) objects->DestroyStaticNetworkObject(netId);
    objects->CollectStaticNetworkObjects();
}

void Room::AddPlayer(const Shared<NetworkPlayer>& player) {
    // try_emplace leaves an existing entry as it was, so a duplicate id throws without replacing
    // the player or touching masterClient.
    if (!networkPlayers.try_emplace(player->PlayerNetId(), player).second)
        throw ProtocolError("[InstanceServer Room] Player [id: {0}] is already in the room", player->PlayerNetId());
    if (player->IsMasterClient()) masterClient = player;
}

void Room::OnRoomLeft() {
    OnClearNetworkData();
    Log::Info("[InstanceServer Room] Leave room");
}

void Room::OnRoomIsReady(const EventDictionary& data) {
    // onReady is static and latched, so a message handled outside a room would leave it raised for
    // whoever looks next.
    if (!roomInfo) return;
    // Stored before the event is raised, so that a listener calling GameStartTime() gets the same
    // value as its argument.
    gameStartTime = TimeSynchronizer::DeserializeTime(data[EventKey::StartGameTime]);
    Log::Info("[InstanceServer Room] Room is ready. Game start time: {0}", gameStartTime.ToString());
    onReady.InvokeEvent(gameStartTime);
}

void Room::OnRoomIsStartGame(const EventDictionary& data) {
    if (!roomInfo) return;
    // Overwrites the time that OnRoomIsReady stored, so the start message has the last word.
    // IsGameStarted depends on the onStartGame latch and not on this time.
    gameStartTime = TimeSynchronizer::DeserializeTime(data[EventKey::StartGameTime]);
    Log::Info("[InstanceServer Room] Room is start game. Game start time: {0}", gameStartTime.ToString());
    onStartGame.InvokeEvent(gameStartTime);
}

void Room::OnPlayerJoined(const EventDictionary& data) {
    if (!roomInfo) return;
    const Shared<NetworkPlayer> player = ReadPlayer(data, false, false);
    const int id = player->PlayerNetId();
    // An update can overtake the join message. If a new name for player 7 came first, it was
    // cached under 7, and here it replaces the name in the join data. extract also removes the
    // entry, so it is used once.
    if (auto name = playersNameWaitingForInitialization.extract(id)) player->SetNickname(std::move(name.mapped()));
    if (auto parameters = playersCustomParametersWaitingForInitialization.extract(id))
        player->SetCustomParameters(std::move(parameters.mapped()));
    // Comes after the cached values are applied and before objects or listeners are told, so they
    // find a complete player in the table. A duplicate id throws here, before the count is raised.
    AddPlayer(player);
    ++roomInfo->currentPlayers;
    if (objects) objects->InstantiateOwnerWaitingNetworkObjects(id);
    Log::Info("[InstanceServer Room] Player [id: {0}] joined to the room.", id);
    OnSomeoneJoinTheRoom(player);
}

void Room::OnPlayerLeft(const EventDictionary& data) {
    if (!session->InRoom()) return;
    const int id = data.Get<int>(EventKey::PlayerId);
    // This pointer keeps the player alive after the erase below, so OnSomeoneLeaveRoom can still
    // hand it out.
    const Shared<NetworkPlayer> player = GetNetworkPlayer(id);
    if (!player) return Log::Warning("[InstanceServer Room] Unknown player [id: {0}] leaves the room.", id);
    networkPlayers.erase(id);
    // roomInfo needs no check here: players are added only while it is set, and OnClearNetworkData
    // drops both together, so a player found in the table implies a room.
    --roomInfo->currentPlayers;
    Log::Info("[InstanceServer Room] Player: id: {0}] leaves the room.", id);
    OnSomeoneLeaveRoom(player);
}

void Room::OnPlayerNameUpdated(const EventDictionary& data) {
    const int id = data.Get<int>(EventKey::PlayerId);
    std::string name = data.Get<std::string>(EventKey::PlayerName);
    if (const Shared<NetworkPlayer> player = GetNetworkPlayer(id)) {
        player->SetNickname(std::move(name));
        Log::Info("[InstanceServer Room] Update nickname for player [id: {0}]", id);
    } else {
        Log::Warning("[InstanceServer Room] NetworkPlayer [id: {0}] not founded! Cache player name!", id);
        // A later update for the same id overwrites the earlier one, so OnPlayerJoined receives
        // the newest name. Clearing the room discards whatever is still waiting.
        playersNameWaitingForInitialization[id] = std::move(name);
    }
}

void Room::OnPlayerCustomParametersUpdated(const EventDictionary& data) {
    const int id = data.Get<int>(EventKey::PlayerId);
    // A missing or non-dictionary value becomes an empty dictionary, which is still passed on to
    // the player or cached.
    EventDictionary parameters = CustomParametersOf(data, EventKey::PlayerCustomParameters);
    if (const Shared<NetworkPlayer> player = GetNetworkPlayer(id)) {
        player->SetCustomParameters(std::move(parameters));
        Log::Info("[InstanceServer Room] Update custom parameters for player [id: {0}]", id);
    } else {
        Log::Warning("[InstanceServer Room] NetworkPlayer [id: {0}] not founded! Cache player custom parameters!", id);
        playersCustomParametersWaitingForInitialization[id] = std::move(parameters);
    }
}

void Room::OnStaticNetworkObjectInitialized(const EventDictionary& data) {
    for (const EventDictionary& entry : data.Get<std::vector<EventDictionary>>(EventKey::StaticObjects)) {
        const int netId = entry.Get<int>(EventKey::NetworkObjectId);
        // The presence of the key decides, whatever its value. OwnerId is read only for entries
        // without it.
        if (entry.ContainsKey(EventKey::IsDestroyed))
            objects->DestroyStaticNetworkObject(netId);
        else
            objects->InitializeStaticNetworkObject(entry.Get<int>(EventKey::OwnerId), netId);
    }
}

void Room::OnRegularMessage(NetworkLib::PacketReader& reader) {
    // The sender's id is taken from the reader first, to find the player, and the record is then
    // read from the same reader. Data from an unknown player is dropped, as is a record that
    // cannot be read.
    const int id = NetworkBase::NetworkPlayerRegularData::GetPlayerNetId(reader);
    const Shared<NetworkPlayer> player = GetNetworkPlayer(id);
    if (!player) return Log::Info("[InstanceServer Room] NetworkPlayer {0} does not exist.", id);
    if (record.ReadFrom(reader)) player->ReceiveRegularData(record);
}

// The subscriptions, the objects reference and the preset finder stay in place, so the same
// component can join another room afterwards.
void Room::OnClearNetworkData() {
    LogReset("[InstanceServer Room]");
    networkPlayers.clear();
    networkViews.clear();
    playersNameWaitingForInitialization.clear();
    playersCustomParametersWaitingForInitialization.clear();
    onReady.Reset();
    onStartGame.Reset();
    localPlayer = masterClient = nullptr;
    roomInfo = nullptr;
}

} // namespace Torvane::NetworkApi::OperationsHandlers
