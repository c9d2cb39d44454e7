/*
 * Serves the lobby: clients log in over UDP, find or make rooms, and are told the address of the
 * game instance that runs theirs. Step drives it all on one thread: it passes incoming messages
 * through OnMessage to the sender's session, which hands decoded requests to OnEvent, and then
 * deals with lost connections and timeouts. Sessions and rooms live in two maps and refer to each
 * other by id, with 0 for none, so leaving, closing and ending must clear both sides. A room comes
 * from CreateRoom, which has the launcher start an instance; OnInstanceReady and OnInstanceGone
 * bring the news of that process, and the instance also logs in as a session of its own.
 */
#include "services/MasterServer.h"

#include "engine/core/Clock.h"
#include "engine/core/Data.h"
#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/DataSender.h"
#include "net/transport/messages/KeyController.h"
#include "net/transport/peers/ServerPeer.h"
#include "net/transport/protocol/DataConst.h"
#include "net/transport/protocol/EventKey.h"
#include "services/MasterSession.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

namespace Torvane::Services {

using NetworkBase::ComparableEndPoint;
using NetworkBase::DataErrorCode;
using NetworkBase::DisconnectionReasonCode;
using NetworkBase::EventKey;
using NetworkBase::MessageContentCode;
using NetworkBase::MessageTypeCode;
using enum NetworkBase::MessageContentCode;

// The socket of the master: a transport server whose messages the master reads on its own thread.
class MasterSocket final : public NetworkBase::SocketBase {
public:
    // This counts connections of the transport, of which there are more than sessions: pings and
    // clients that have not logged in take places too. Hence it is above the default of
    // master.max_sessions.
    static constexpr int MaxClients = 1024;

    // Must be set before the first message is received, as calling an empty std::function throws.
    std::function<void(const NetworkLib::PacketPoolItemRef&, NetworkLib::Packet&)> onMessage;

    explicit MasterSocket(Shared<NetworkLib::IServerPeer> transport) { SetNetPeer(std::move(transport)); }
    ~MasterSocket() override { netPeer->Dispose(); }

    // The range is checked before the cast to 16 bits. A transport that gives no server peer makes
    // this false as well.
    bool Open(const std::string& address, int port) {
        return port >= 1 && port <= UINT16_MAX && NetServerPeer() &&
               NetServerPeer()->Initialize(address, uint16_t(port), "", MaxClients);
    }

private:
    void ProcessIncomingPacket(const NetworkLib::PacketPoolItemRef& root, NetworkLib::Packet& message) override {
        onMessage(root, message);
    }
};

namespace {

const Setting<std::string> MasterAddress{"master.address", "127.0.0.1", "Address of the master server"};
const Setting<int> MasterPort{"master.port", 29994, "UDP port of the master server"};
const Setting<int> MaxSessions{"master.max_sessions", 256, "Most clients and instances that the master serves at once"};
const Setting<int> MaxRooms{"master.max_rooms", 8, "Most rooms at once, each of which runs an instance"};
const Setting<int> RoomSize{"master.room_size", 16,
                            "Players of a matchmaking room whose preset has no size of its own"};
const Setting<std::string> RoomSizes{"master.room_sizes", "",
                                     "Players of a matchmaking room for some presets, as PRESET=SIZE, blank-separated"};
const Setting<bool> LoopbackTesters{"master.loopback_testers", false,
                                    "Give players on this machine the tester right (never those from elsewhere)"};
const Setting<int> IdleTimeout{"master.idle_timeout", 30, "Seconds after which a silent client is dropped"};
const Setting<int> LoginTimeout{"master.login_timeout", 10,
                                "Seconds within which a new connection must log in, or be dropped"};
const Setting<int> PauseTimeout{"master.pause_timeout", 3600, "The same for a client that is loading a scene"};
const Setting<std::string> StatisticsFile{"master.statistics_file", "",
                                          "File to which end-of-game statistics are appended as JSON lines; blank "
                                          "for statistics.jsonl in the state folder"};

constexpr size_t LongestRoomName = 64;
constexpr int LargestRoom = 64;
constexpr double TimeoutCheckPeriod = 0.5;
// How long a master that shuts down keeps its transport going for its last words.
constexpr double FarewellSeconds = 0.2;

bool IsLoopback(const ComparableEndPoint& endPoint) { return (endPoint.Address() & 0xFF) == 127; }

// The first entry for the preset wins. With "3=8 5=100", preset 3 gets 8, preset 5 is held to 64,
// and preset 4 gets master.room_size, held to the same range.
uint8_t RoomSizeOf(uint8_t presetId) {
    for (const std::string& entry : Strings::Split(RoomSizes.Get(), ' ')) {
        const auto equals = entry.find('=');
        if (equals == entry.npos) continue;
        try {
            // std::stoi throws invalid_argument or out_of_range, both of them logic errors. A bad
            // entry is logged and passed over, so the preset may still find a later entry or the
            // general size.
            if (std::stoi(entry.substr(0, equals)) == presetId)
                return uint8_t(std::clamp(std::stoi(entry.substr(equals + 1)), 1, LargestRoom));
        } catch (const std::logic_error&) {
            Log::Warning("[Master] master.room_sizes: \"{0}\" is not PRESET=SIZE", entry);
        }
    }
    return uint8_t(std::clamp(RoomSize.Get(), 1, LargestRoom));
}

// The first four bytes of a new GUID read as a signed number, so a uid may be negative. It is not
// compared with those of other rooms.
int NewUid() {
    const Guid guid = Guid::New();
    int32_t uid = 0;
    std::memcpy(&uid, guid.bytes.data(), sizeof uid);
    return uid;
}

// Names and versions come from clients; as JSON text a line break in them is escaped, and cannot
// pass for a log line of its own.
std::string AsLogText(const std::string& text) { return Data(text).ToJson(); }

} // namespace

MasterServer::MasterServer(InstanceLauncher& launcher) : MasterServer(launcher, MakeShared<NetworkLib::ServerPeer>()) {}

MasterServer::MasterServer(InstanceLauncher& launcher, Shared<NetworkLib::IServerPeer> transport)
    : launcher(launcher), socket(MakeShared<MasterSocket>(std::move(transport))) {
    socket->onMessage = [this](const auto& root, auto& message) { OnMessage(root, message); };
    // Without a server peer neither callback is set: strangers stays empty, and the login timeout
    // has nobody to drop.
    if (const Shared<NetworkLib::ServerPeer> peer = socket->NetServerPeer()) {
        peer->OnClientConnected = [this](const NetworkLib::PeerInfo& remote) {
            strangers[remote.EndPoint()] = {remote.Guid, Clock::Seconds()};
        };
        peer->OnClientDisconnected = [this](const NetworkLib::PeerInfo& remote) {
            // The loss is just noted here, in the middle of the transport's work; Step ends the
            // sessions once the socket's pass is over.
            lostRemotes.push_back(remote.EndPoint());
        };
    }
    statisticsFile = StatisticsFile.Get().empty() ? Files::StateFolder() / "statistics.jsonl"
                                                  : std::filesystem::path(StatisticsFile.Get());
}

MasterServer::~MasterServer() = default;

bool MasterServer::Open() {
    address = MasterAddress.Get();
    port = MasterPort.Get();
    if (!socket->Open(address, port)) {
        Log::Error("[Master] Cannot listen on {0}:{1}: is the port in use, or the address not this machine's?", address,
                   port);
        return false;
    }
    Log::Info("[Master] Listening on {0}:{1}", address, port);
    return true;
}

void MasterServer::Step() {
    socket->ReceiveDataLoopIteration();
    // The list is emptied before it is walked, so an endpoint that is lost meanwhile waits for the
    // next step instead of changing the list under the loop.
    for (const ComparableEndPoint& lost : std::exchange(lostRemotes, {})) {
        strangers.erase(lost);
        std::vector<uint32_t> gone;
        for (const auto& [id, session] : sessions)
            if (session->GetEndPoint() == lost) gone.push_back(id);
        // The ids were collected first because EndSession erases from the map that the search
        // walks. The remote is gone, so no reason is sent.
        for (const uint32_t id : gone) EndSession(id, std::nullopt);
    }
    if (Clock::Seconds() >= nextTimeoutCheck) {
        nextTimeoutCheck = Clock::Seconds() + TimeoutCheckPeriod;
        CheckTimeouts();
    }
}

// The common layer has to come off first, since the session id and the type flag are read from
// what is left. A message reaches a session only if both its id and its endpoint match; the rest
// is treated as a first contact.
void MasterServer::OnMessage(const NetworkLib::PacketPoolItemRef& root, NetworkLib::Packet& message) {
    NetworkBase::DataSender::RemoveCommonLayer(message);
    const ComparableEndPoint endPoint = message.Sender().EndPoint();
    const auto found = sessions.find(NetworkBase::DataHandler::GetSessionId(message.UserData()));
    // Ids are easy to guess, so an id alone proves nothing.
    if (found == sessions.end() || found->second->GetEndPoint() != endPoint)
        return FirstContact(root, message, endPoint);
    // The master speaks in events alone.
    if (NetworkBase::DataHandler::GetMessageTypeFlag(message.UserData()) == MessageTypeCode::Event)
        Shared<MasterSession>(found->second)->ReceiveData(root, message);
}

// Answers a sender without a session. A ping gets an empty event and no session, a Connect may
// open one, and anything else gets an error, from which a client whose session has ended learns of
// it.
void MasterServer::FirstContact(const NetworkLib::PacketPoolItemRef& root, NetworkLib::Packet& message,
                                const ComparableEndPoint& endPoint) {
    using NetworkBase::DataHandler::GetContentCode;
    const bool isEvent = NetworkBase::DataHandler::GetMessageTypeFlag(message.UserData()) == MessageTypeCode::Event;
    // Only a client without a session sends its content code in the clear: a late message of an ended session
    // names that session, and its enciphered code would now and then read as a Connect.
    const bool isFresh = NetworkBase::DataHandler::GetSessionId(message.UserData()) == 0;
    const MessageContentCode code = isFresh ? GetContentCode(message.UserData()) : None;
    if (isEvent && code == Ping) {
        KeepPingConnection(endPoint);
        return socket->SendData(NetworkBase::DataSender::EncodeEvent("", None), endPoint, false);
    }
    if (!isEvent || code != Connect)
        return socket->SendData(NetworkBase::DataSender::EncodeError(DataErrorCode::ClientIsNotExistOnServerSide),
                                endPoint, false);
    // Checked before a session is made, so a refused client costs no id and no entry in the map.
    if (SessionsCount() >= MaxSessions.Get()) {
        Log::Warning("[Master] Client [ip: {0}] refused: {1} sessions are the most", endPoint.ToString(),
                     MaxSessions.Get());
        return socket->SendData(NetworkBase::DataSender::EncodeError(DataErrorCode::MaxCCUReached), endPoint, false);
    }
    // 0 stands for no session, so it is skipped, as are the highest number and ids in use. After
    // 4294967294 the counter passes 4294967295 and wraps to 0, both refused, and goes on at 1 if
    // that is free.
    do ++lastSessionId;
    while (lastSessionId == 0 || lastSessionId == UINT32_MAX || sessions.contains(lastSessionId));
    const auto session = MakeShared<MasterSession>(
        socket, endPoint, lastSessionId, [this](MasterSession& from, Request& request) { OnEvent(from, request); });
    sessions[lastSessionId] = session;
    // The Connect is handled inside this call, through OnEvent and OnConnect, so isConnected tells
    // right afterwards whether the login succeeded. A refused client loses its session again but
    // stays a stranger, and the login timeout still applies to it.
    session->ReceiveData(root, message);
    if (!session->isConnected)
        sessions.erase(session->SessionId());
    else
        strangers.erase(endPoint);
}

// A second Connect is ignored, as it would replace the key and the name of a running session.
// Until the login has succeeded, no other request is acted on.
void MasterServer::OnEvent(MasterSession& session, Request& request) {
    const EventDictionary& data = request.data;
    if (request.messageContentCode == Connect) return session.isConnected ? void() : OnConnect(session, data);
    if (!session.isConnected) return;
    switch (request.messageContentCode) {
    case Disconnect: return EndSession(session.SessionId(), DisconnectionReasonCode::ManualDisconnect);
    case Echo: return session.Send(Echo);
    // The flag gives the session the longer pause timeout in CheckTimeouts. The client gets the
    // same code back as confirmation.
    case StartApplicationPause: session.isPaused = true; return session.Send(StartApplicationPause);
    case EndApplicationPause: session.isPaused = false; return session.Send(EndApplicationPause);
    case UpdatePlayerName: session.nickname = data.Get<std::string>(EventKey::PlayerName); return;
    case FindAndJoinToMatchMakingRoom: return OnFindAndJoin(session, data);
    case CreateOrJoinRoom: return OnCreateOrJoin(session, data);
    case LeaveRoom: return OnLeaveRoom(session);
    case FindFreeRooms: return OnFindFreeRooms(session);
    case JoinInstanceServerPeerToRoom: return OnInstancePeerJoin(session, data);
    case RoomIsReady:
    case RoomIsStartGame:
    case LeaveInstanceServerPeerFromRoom:
    case Statistic: return OnInstanceEvent(session, request);
    default: return;
    }
}

void MasterServer::OnConnect(MasterSession& session, const EventDictionary& data) {
    const std::string version = data.GetOr<std::string>(EventKey::NetworkApiVersion);
    bool isCurrent = false;
    try {
        // A text that is no version makes Parse throw; the flag then stays false, and the client
        // is refused like an outdated one.
        isCurrent = NetworkBase::ApiVersion::Parse(version) >= NetworkBase::DataConst::MinSupportedNetworkApiVersion;
    } catch (const std::exception&) {
    }
    if (!isCurrent) {
        Log::Warning("[Master] Client [ip: {0}] speaks network API {1}, older than {2}",
                     session.GetEndPoint().ToString(), AsLogText(version),
                     NetworkBase::DataConst::MinSupportedNetworkApiVersion.ToString());
        // isConnected is still false here, so FirstContact removes the session once this returns.
        return session.SendEventMessage(
            EventDictionary{
                {EventKey::DisconnectionReason, int32_t(DisconnectionReasonCode::NotCompatibleNetworkApiVersion)}},
            Disconnect);
    }
    session.nickname = data.GetOr<std::string>(EventKey::PlayerName);
    session.buildVersion = data.GetOr<std::string>(EventKey::BuildVersion);
    session.deviceId = data.GetOr<std::string>(EventKey::DeviceId);
    // Kept for OnInstancePeerJoin, which compares it with the password of the room's ticket. Close
    // also tells instances from players by it.
    session.accessPassword = data.GetOr<std::string>(EventKey::AccessPassword);
    session.isTester = LoopbackTesters.Get() && IsLoopback(session.GetEndPoint());
    session.isConnected = true;

    const std::vector<uint8_t> keyPart = NetworkBase::KeyController::GenerateKeyPart(session.GetEndPoint());
    session.SendEventMessage(
        EventDictionary{{EventKey::NetworkApiVersion, NetworkBase::DataConst::NetworkApiVersion.ToString()},
                        {EventKey::SessionId, session.SessionId()},
                        {EventKey::KeyPart, keyPart},
                        {EventKey::IsTester, session.isTester},
                        {EventKey::PlayerName, session.nickname}},
        Connect);
    // Only now: the client reads the reply under the old key.
    session.ApplyEventKey(keyPart);
    session.AwaitKeyConfirmation();
    Log::Info("[Master] Client [ip: {0}][session: {1}][build v{2}] connected as {3}{4}",
              session.GetEndPoint().ToString(), session.SessionId(), AsLogText(session.buildVersion),
              AsLogText(session.nickname), session.isTester ? ", a tester" : "");
}

// Takes the first open room with the same preset and build, and makes a new one if there is none.
// A session that is in a room already, or serves one as its instance, is refused, since it has a
// single field for each role.
void MasterServer::OnFindAndJoin(MasterSession& session, const EventDictionary& data) {
    if (session.roomId || session.instanceOfRoom) return session.SendError(DataErrorCode::RoomJoinFail);
    const uint8_t presetId = data.Get<uint8_t>(EventKey::GameModePresetId);
    for (auto& [id, room] : rooms)
        if (room.IsOpen() && room.presetId == presetId && room.buildVersion == session.buildVersion)
            return Join(session, room);
    // CreateRoom tells the client itself when it fails, so null needs no answer here.
    if (MasterRoom* room = CreateRoom(session, session.nickname.empty() ? "Match" : session.nickname + "'s match",
                                      RoomSizeOf(presetId), data))
        Join(session, *room);
}

void MasterServer::OnCreateOrJoin(MasterSession& session, const EventDictionary& data) {
    if (session.roomId || session.instanceOfRoom) return session.SendError(DataErrorCode::RoomJoinFail);
    // A room asked for by its id must exist, not be closing, and have a place left; unlike in
    // matchmaking, preset and build are not compared.
    if (data.Get<NetworkBase::RoomCreationType>(EventKey::RoomCreationType) == NetworkBase::RoomCreationType::Join) {
        MasterRoom* room = RoomOf(data.Get<int>(EventKey::RoomId));
        if (!room || room->isClosing) return session.SendError(DataErrorCode::RoomIsNotExistOrWasDisposed);
        if (room->IsFull()) return session.SendError(DataErrorCode::RoomJoinFail);
        return Join(session, *room);
    }
    std::string name = data.Get<std::string>(EventKey::RoomName);
    if (Strings::IsBlank(name)) name = "Match";
    // Held to the range before the cast to eight bits: 300 becomes 64, where a bare cast would
    // give 44, and 0 becomes 1.
    const int maxPlayers = std::clamp(data.Get<int>(EventKey::MaxPlayers), 1, LargestRoom);
    if (MasterRoom* room = CreateRoom(session, std::move(name), uint8_t(maxPlayers), data)) Join(session, *room);
}

// The room enters the map only after its instance was launched, so a failure leaves nothing to
// clean up but a used id. The creator is told of the failure here and is not yet a player; the
// caller joins him.
MasterRoom* MasterServer::CreateRoom(MasterSession& creator, std::string name, uint8_t maxPlayers,
                                     const EventDictionary& preset) {
    if (int(rooms.size()) >= MaxRooms.Get()) {
        Log::Warning("[Master] No room for {0}: {1} rooms are the most", AsLogText(creator.nickname), MaxRooms.Get());
        creator.SendError(DataErrorCode::RoomCreateFail);
        return nullptr;
    }
    // Cut at a whole character.
    if (name.size() > LongestRoomName) {
        // In UTF-8 the bytes after a character's first have 10 as their top bits, and the cut
        // moves back past them. If a three-byte character starts at byte 63, byte 64 is one of
        // these, so the name ends after 63 bytes, without half a character.
        size_t end = LongestRoomName;
        while (end > 0 && (uint8_t(name[end]) & 0xC0) == 0x80) --end;
        name.resize(end);
    }
    MasterRoom room{.id = ++lastRoomId,
                    .uid = NewUid(),
                    .name = std::move(name),
                    .buildVersion = creator.buildVersion,
                    .presetId = preset.Get<uint8_t>(EventKey::GameModePresetId),
                    .map = preset.GetOr<uint8_t>(EventKey::Map),
                    .gameMode = preset.GetOr<uint8_t>(EventKey::GameModeType),
                    .maxPlayers = maxPlayers};
    const auto ticket = launcher.Launch({room.id, room.presetId, room.maxPlayers});
    if (!ticket) {
        creator.SendError(DataErrorCode::RoomCreateFail);
        return nullptr;
    }
    room.instance = *ticket;
    Log::Info("[Master] Room [id: {0}][preset: {1}][size: {2}] {3} made for the instance {4}", room.id, room.presetId,
              room.maxPlayers, AsLogText(room.name), room.instance.guid);
    // The pointer leads into the map, and must not be used after CloseRoom has erased the room.
    return &(rooms[room.id] = std::move(room));
}

void MasterServer::Join(MasterSession& session, MasterRoom& room) {
    room.players.push_back(session.SessionId());
    // Player numbers come from a counter and not from the size of the room, so they are not given
    // out twice: after players 1 and 2, the next one is 3 even if 1 has left.
    room.playerIds[session.SessionId()] = ++room.lastPlayerId;
    session.roomId = room.id;
    // Described after the player was added, so that the count in the reply includes him.
    EventDictionary reply = Describe(room);
    reply.Add(EventKey::PlayerId, room.lastPlayerId);
    // The reply goes out before TellOfInstance, so the client knows its room before it gets the
    // address of the instance.
    session.Send(JoinRoom, reply);
    // SessionOf is used without a check for null here: an id in room.players has a session,
    // because EndSession calls Leave before it erases one. That order has to be kept.
    for (const uint32_t other : room.players)
        if (other != session.SessionId())
            SessionOf(other)->Send(SomeoneJoinTheRoom, {{EventKey::PlayersCount, uint8_t(room.players.size())}});
    Log::Info("[Master] {0} joined the room {1} [{2}/{3}]", AsLogText(session.nickname), room.id, room.players.size(),
              room.maxPlayers);
    TellOfInstance(room);
}

void MasterServer::OnLeaveRoom(MasterSession& session) {
    Leave(session);
    session.Send(LeaveRoom);
}

// Resetting roomId while reading it makes a second call harmless, as 0 finds no room. The callers
// rely on this: EndSession calls it for sessions that are in no room, too.
void MasterServer::Leave(MasterSession& session) {
    MasterRoom* room = RoomOf(std::exchange(session.roomId, 0));
    if (!room) return;
    std::erase(room->players, session.SessionId());
    // Struck from this list as well, so that a player who comes back to the room is told the
    // address again.
    std::erase(room->toldOfInstance, session.SessionId());
    room->playerIds.erase(session.SessionId());
    for (const uint32_t other : room->players)
        SessionOf(other)->Send(SomeoneLeaveRoom, {{EventKey::PlayersCount, uint8_t(room->players.size())}});
    Log::Info("[Master] {0} left the room {1} [{2}/{3}]", AsLogText(session.nickname), room->id, room->players.size(),
              room->maxPlayers);
    // Its instance may have closed the room, and says so only when it goes; an empty one then times out.
    if (room->players.empty()) room->isClosing = true;
}

void MasterServer::OnFindFreeRooms(MasterSession& session) {
    TaggedList list;
    // The same test as in matchmaking but for the preset, so a client sees rooms of its own build
    // for all presets.
    for (const auto& [id, room] : rooms)
        if (room.IsOpen() && room.buildVersion == session.buildVersion) list.push_back(Describe(room));
    session.Send(FindFreeRooms, {{EventKey::FreeRooms, list}});
}

void MasterServer::OnInstancePeerJoin(MasterSession& session, const EventDictionary& data) {
    MasterRoom* room = RoomOf(data.Get<int>(EventKey::RoomId));
    // A room takes one instance at a time, and a session that plays in a room cannot serve one.
    // The blank password is turned away before the comparison, so that a client that sent none
    // cannot match.
    if (!room || room->instanceSession || session.roomId || session.accessPassword.empty() ||
        session.accessPassword != room->instance.password) {
        Log::Warning("[Master] Client [ip: {0}] may not serve the room {1}", session.GetEndPoint().ToString(),
                     data.Get<int>(EventKey::RoomId));
        return session.SendError(DataErrorCode::NotEnoughAccessRights);
    }
    // The link is kept on both sides, in the room and in the session; CloseRoom, EndSession and
    // the leave event have to clear both.
    room->instanceSession = session.SessionId();
    session.instanceOfRoom = room->id;
    session.Send(JoinInstanceServerPeerToRoom, Describe(*room));
    Log::Info("[Master] The instance {0} serves the room {1}", room->instance.guid, room->id);
}

void MasterServer::OnInstanceEvent(MasterSession& session, const Request& request) {
    // A session that serves no room has 0 here, which finds no room, so an ordinary client cannot
    // send the events of an instance.
    MasterRoom* room = RoomOf(session.instanceOfRoom);
    if (!room)
        return Log::Warning("[Master] Client [ip: {0}] is no instance, and may not send {1}",
                            session.GetEndPoint().ToString(), NetworkBase::ToString(request.messageContentCode));
    switch (request.messageContentCode) {
    case RoomIsReady:
        room->hasStarted = true;
        return Log::Info("[Master] The room {0} is ready: matchmaking passes it by", room->id);
    case RoomIsStartGame: return Log::Info("[Master] The room {0} has started its game", room->id);
    case Statistic: return OnStatistic(*room, request.data);
    // OnEvent passes on four codes, so what is left is LeaveInstanceServerPeerFromRoom. The link
    // is cleared before the room closes, and the players are sent out without an error, as this is
    // an orderly end.
    default:
        session.instanceOfRoom = 0;
        room->instanceSession = 0;
        Log::Info("[Master] The instance of the room {0} has left it", room->id);
        return CloseRoom(room->id, false);
    }
}

// The two lists belong together by index: players[i] is the player of records[i]. Lists of
// different lengths cannot be matched, and nothing is written for them.
void MasterServer::OnStatistic(const MasterRoom& room, const EventDictionary& data) {
    const auto players = data.Get<std::vector<int>>(EventKey::Players);
    const auto records = data.Get<std::vector<std::string>>(EventKey::Statistics);
    if (players.size() != records.size())
        return Log::Warning("[Master] Statistics of the room {0} name {1} players for {2} records", room.id,
                            players.size(), records.size());
    std::filesystem::create_directories(statisticsFile.parent_path());
    std::ofstream file(statisticsFile, std::ios::app);
    for (size_t i = 0; i < players.size(); ++i) {
        Data record;
        try {
            // Parsing the record and writing it out again keeps it on one line of the file,
            // whatever line breaks it came with. A bad record is skipped alone, and the others are
            // still written.
            record = Data::Parse(records[i]);
        } catch (const DataError& error) {
            Log::Warning("[Master] A statistics record of the room {0} is no JSON: {1}", room.id, error.what());
            continue;
        }
        file << Data(Data::Record{{"utc", DateTime::UtcNow().ToString()},
                                  {"room_id", room.id},
                                  {"room_uid", room.uid},
                                  {"player", players[i]},
                                  {"record", std::move(record)}})
                    .ToJson()
             << '\n';
    }
    // Output is buffered, so a failed write may not show before the flush. A file that could not
    // be opened is noticed here too.
    if (!file.flush()) return Log::Error("[Master] Cannot append statistics to {0}", statisticsFile.string());
    Log::Info("[Master] {0} statistics records of the room {1} appended to {2}", players.size(), room.id,
              statisticsFile.string());
}

// Players who joined while the instance was starting are told now; those who come later are told
// by Join. A repeated call changes nothing.
void MasterServer::OnInstanceReady(const std::string& guid) {
    MasterRoom* room = RoomOfInstance(guid);
    if (!room || room->isInstanceUp) return;
    room->isInstanceUp = true;
    Log::Info("[Master] The instance of the room {0} is up at {1}:{2}", room->id, room->instance.address,
              room->instance.port);
    TellOfInstance(*room);
}

void MasterServer::OnInstanceGone(const std::string& guid) {
    if (MasterRoom* room = RoomOfInstance(guid)) {
        // An instance ends as a rule once its players have left; one that leaves players behind is news.
        if (room->players.empty())
            Log::Info("[Master] The instance of the room {0} has ended", room->id);
        else
            Log::Warning("[Master] The instance of the room {0} is gone with {1} players in it", room->id,
                         room->players.size());
        // Closed as a failure, so players who are still in the room get an error along with the
        // order to leave. If the room was closed before, RoomOfInstance finds nothing and this is
        // not reached.
        CloseRoom(room->id, true);
    }
}

// Runs at each join and when the instance comes up; the list of those already told makes sure that
// a player gets the address once per stay.
void MasterServer::TellOfInstance(MasterRoom& room) {
    if (!room.isInstanceUp) return;
    for (const uint32_t player : room.players) {
        if (std::ranges::find(room.toldOfInstance, player) != room.toldOfInstance.end()) continue;
        room.toldOfInstance.push_back(player);
        SessionOf(player)->Send(InstanceIsLaunched, {{EventKey::InstanceGuid, room.instance.guid},
                                                     {EventKey::InstanceAddress, room.instance.address},
                                                     {EventKey::InstancePort, room.instance.port}});
    }
}

// The id is taken by value because callers pass it out of the very room that is erased here. Their
// pointer to the room is dead when this returns.
void MasterServer::CloseRoom(int roomId, bool failed) {
    const auto found = rooms.find(roomId);
    if (found == rooms.end()) return;
    // Taken out of the map before the players are told, so that nothing can find or join the room
    // any more while its data is still at hand.
    MasterRoom room = std::move(found->second);
    rooms.erase(found);
    // The players hear why: an instance that never came up, or one that has gone from under their match.
    const DataErrorCode why =
        room.isInstanceUp ? DataErrorCode::RoomIsNotExistOrWasDisposed : DataErrorCode::RoomInstanceLaunchFailed;
    for (const uint32_t player : room.players) {
        MasterSession& session = *SessionOf(player);
        session.roomId = 0;
        // The error alone would leave the client in the room, and barred from every later match.
        if (failed) session.SendError(why);
        session.Send(LeaveRoom);
    }
    // A room without an instance has 0 here, which is no session's id, so the lookup gives null.
    // The session itself stays connected.
    if (MasterSession* instance = SessionOf(room.instanceSession)) instance->instanceOfRoom = 0;
    Log::Info("[Master] The room {0} is closed{1}", room.id, failed ? ", its players sent back to the lobby" : "");
}

// Tells the players' clients that the server goes down and ends their sessions. The ids are
// collected first, as EndSession erases from the map.
void MasterServer::Close() {
    std::vector<uint32_t> clients;
    // An instance logs in with its room's password, and is left to its manager even once its room has closed.
    for (const auto& [id, session] : sessions)
        if (session->isConnected && !session->instanceOfRoom && session->accessPassword.empty()) clients.push_back(id);
    if (clients.empty()) return;
    Log::Info("[Master] Shutting down: {0} clients are told", clients.size());
    for (const uint32_t id : clients) {
        SessionOf(id)->SendError(DataErrorCode::ServerWasShutDown);
        EndSession(id, DisconnectionReasonCode::None);
    }
    // What was sent goes out with the transport's next passes, before it closes.
    for (const double until = Clock::Seconds() + FarewellSeconds; Clock::Seconds() < until;) {
        socket->ReceiveDataLoopIteration();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Told is the reason to send, or nothing if the remote is lost already. The session leaves its
// room while it is still in the map, and the last message goes out before it is erased.
void MasterServer::EndSession(uint32_t sessionId, std::optional<DisconnectionReasonCode> told) {
    const auto found = sessions.find(sessionId);
    if (found == sessions.end()) return;
    // This copy keeps the session alive past the erasure, for the log line at the end.
    const Shared<MasterSession> session = found->second;
    Leave(*session);
    // Noted before the link is cleared below; an instance gets no Disconnect message.
    const bool isInstance = session->instanceOfRoom != 0;
    if (MasterRoom* room = RoomOf(session->instanceOfRoom)) {
        room->instanceSession = 0;
        session->instanceOfRoom = 0;
        // Its players can no longer reach it; the manager sees the process end as well.
        room->isClosing = true;
        // An empty room can go at once. One with players stays, marked as closing, until the
        // manager reports the end of the process and OnInstanceGone sends them out.
        if (room->players.empty()) CloseRoom(room->id, false);
    }
    if (told && !isInstance)
        session->SendEventMessage(EventDictionary{{EventKey::DisconnectionReason, int32_t(*told)}}, Disconnect);
    sessions.erase(sessionId);
    Log::Info("[Master] Client [ip: {0}][session: {1}] disconnected. [clients count: {2}]",
              session->GetEndPoint().ToString(), sessionId, sessions.size());
}

// A logged-in client measures its ping over a connection of its own, kept between pings, that never logs in: dropped,
// it would come back at once, and the log would tell of a stranger every few seconds. A pinger from an address
// with no session is still dropped in time.
void MasterServer::KeepPingConnection(const ComparableEndPoint& endPoint) {
    const auto stranger = strangers.find(endPoint);
    if (stranger == strangers.end()) return;
    // Addresses are compared without their ports, since the ping connection comes from another
    // port than the session of the same client.
    const bool ofAClient = std::ranges::any_of(sessions, [&](const auto& entry) {
        return entry.second->isConnected && entry.second->GetEndPoint().Address() == endPoint.Address();
    });
    if (ofAClient) stranger->second.since = Clock::Seconds();
}

void MasterServer::CheckTimeouts() {
    // A connection that never logs in would hold one of the transport's places for good, and a flood of them all.
    const Shared<NetworkLib::ServerPeer> peer = socket->NetServerPeer();
    // The iterator is moved by hand because erase already returns the next entry. The time counts
    // from the connection, or from the last ping that KeepPingConnection accepted.
    for (auto stranger = strangers.begin(); stranger != strangers.end();) {
        if (Clock::Seconds() - stranger->second.since <= LoginTimeout.Get()) {
            ++stranger;
            continue;
        }
        Log::Info("[Master] Client [ip: {0}] dropped: it did not log in within {1} s", stranger->first.ToString(),
                  LoginTimeout.Get());
        if (peer) peer->DisconnectClient(stranger->second.guid);
        stranger = strangers.erase(stranger);
    }
    // Collected first and ended afterwards, as EndSession erases from the map being walked.
    std::vector<uint32_t> silent;
    for (const auto& [id, session] : sessions) {
        // With the defaults, a client that has been silent for 40 seconds is dropped, but one that
        // has announced a pause may be silent for an hour.
        const int timeout = session->isPaused ? PauseTimeout.Get() : IdleTimeout.Get();
        if (Clock::Seconds() - session->LastRequestTime() > timeout) silent.push_back(id);
    }
    for (const uint32_t id : silent) EndSession(id, DisconnectionReasonCode::IdleTimeOut);
}

MasterSession* MasterServer::SessionOf(uint32_t id) {
    const auto found = sessions.find(id);
    return found == sessions.end() ? nullptr : found->second.get();
}

MasterRoom* MasterServer::RoomOf(int id) {
    const auto found = rooms.find(id);
    return found == rooms.end() ? nullptr : &found->second;
}

MasterRoom* MasterServer::RoomOfInstance(const std::string& guid) {
    for (auto& [id, room] : rooms)
        if (room.instance.guid == guid) return &room;
    return nullptr;
}

// The form in which a room is shown to clients in lists and join replies, and to the instance that
// serves it. The count fits in eight bits, since a room has at most 64 places.
EventDictionary MasterServer::Describe(const MasterRoom& room) const {
    return {{EventKey::RoomId, room.id},
            {EventKey::RoomUid, room.uid},
            {EventKey::RoomName, room.name},
            {EventKey::BuildVersion, room.buildVersion},
            {EventKey::GameModePresetId, room.presetId},
            {EventKey::MaxPlayers, room.maxPlayers},
            {EventKey::PlayersCount, uint8_t(room.players.size())}};
}

} // namespace Torvane::Services
