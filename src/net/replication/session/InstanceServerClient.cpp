/*
 * Runs a client's session with one game server: it connects, passes received events on by their
 * code, sends regular data and echoes at intervals, and measures the ping. InitializeSocket begins
 * a session, the Connect reply marks it connected and starts the ping and stats loops, and
 * CreateOrJoinRoom opens it to regular data. FixedUpdate drives the network client and the timed
 * sends. When a session ends, the loops stop and ClearNetworkData tells this class and its other
 * subscribers to reset, so that the next one starts from a blank state.
 */
#include "net/replication/session/InstanceServerClient.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "foundation/DebugUtils.h"
#include "net/replication/session/Room.h"
#include "net/replication/session/TimeSynchronizer.h"
#include "net/transport/ConsoleLogger.h"
#include "net/transport/protocol/DataConst.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/serialization/PacketWriter.h"
#include "net/transport/sockets/SocketBase.h"
#include <cmath>

namespace Torvane::NetworkApi {

using NetworkBase::EventKey;
using NetworkBase::MessageContentCode;

namespace {

constexpr int DebugPingPort = 8080;
// How many regular-data intervals and round trips may pass before an object counts as quiet.
constexpr float CulloffPeriods = 4;

} // namespace

REGISTER(InstanceServerClient);

void LogReset(std::string_view tags) {
    Log::Info(DebugUtils::AddColorTag(fmt::format("{0} ClearNetworkData", tags), Colors::Cyan));
}

void InstanceServerClient::Describe(Fields& f) {
    f("regularDataSendRate", regularDataSendRate);
    f("pingUpdateRate", pingUpdateRate);
    f("statsUpdateRate", statsUpdateRate);
    f("echoSendRate", echoSendRate);
}

// LocalPlayer, MasterClient and ServerTimestamp use these two without a check, so this has to run
// before any of them is called.
void InstanceServerClient::OnValidate() {
    room = FindComponent<OperationsHandlers::Room>();
    timeSyncronizer = FindComponent<TimeSynchronizer>();
}

void InstanceServerClient::WhenCreated() {
    // The first client created keeps the place; a later one does not replace it.
    if (!instance) instance = this;
    NetworkBase::SystemConsoleRedirector::Redirect();
    networkClient.ReceiveBytes.Add(this, [this](int bytes) { networkStats.SaveReceivedMessage(bytes); });
    networkClient.SendBytes.Add(this, [this](int bytes) { networkStats.SaveSentMessage(bytes); });
    ClearNetworkData.Add(this, &InstanceServerClient::OnClearNetworkData);
    World::Current().Quitting.Add(this, [this] {
        if (isConnected) SendDisconnect();
    });
}

// False while there is no local player, so it can be asked before a room is joined.
bool InstanceServerClient::IsMasterClient() const { return LocalPlayer() && LocalPlayer()->IsMasterClient(); }
const Shared<NetworkPlayer>& InstanceServerClient::LocalPlayer() const { return room->LocalPlayer(); }
const Shared<NetworkPlayer>& InstanceServerClient::MasterClient() const { return room->MasterClient(); }
int64_t InstanceServerClient::ServerTimestamp() const { return timeSyncronizer->ServerTime().ticks; }

void InstanceServerClient::InitializeSocket(const std::string& serverIp, int serverPort,
                                            int playerNetIdOnMasterServer) {
    // A port or address that is none fails here, before anything has changed.
    NetworkBase::ComparableEndPoint::Parse(serverIp, serverPort);
    // An earlier session that never saw its end must not leak into this one.
    if (connectedServerPort != 0) {
        // Unlike HandleDisconnection, this ends the old session without raising OnDisconnect.
        networkClient.Disconnect();
        StopLoops();
        ClearNetworkData();
    }
    // Must follow ClearNetworkData, whose handler here empties the address and sets the port to 0.
    // A port other than 0 is what marks a session as begun, even before the server has replied.
    connectedServerIp = serverIp;
    connectedServerPort = serverPort;

    // If this process has a server socket with a peer of its own, the client is joined to that
    // peer directly. The address is then not used to connect, but PingLoop still pings it.
    const Shared<NetworkBase::SocketBase> ownServer = NetworkBase::ApplicationBase::GetServerSocket();
    if (const auto serverPeer = ownServer ? ownServer->NetServerPeer() : nullptr)
        networkClient.InitializeSocketDirect(*this, serverPeer);
    else
        networkClient.InitializeSocket(*this, serverIp, serverPort);
    networkClient.ClearMessagesCache();
    SendConnect(playerNetIdOnMasterServer);
}

// The flags fall first, so OnDisconnect handlers already see the session as over. ClearNetworkData
// comes after them, so they can still read what it resets, such as the address and the last ping.
void InstanceServerClient::HandleDisconnection(DisconnectionReasonCode reason) {
    isJoinedToRoom = isConnected = false;
    networkClient.ClearMessagesCache();
    networkClient.Disconnect();
    Guarded("InstanceServerClient.OnDisconnect", [&] { OnDisconnect(reason); });
    StopLoops();
    ClearNetworkData();
    Log::Info("[InstanceServer] disconnected: {0}", ToString(reason));
}

// Zero send times make the first regular message and the first echo due as soon as their flags
// allow. Clearing hasSaidGoodbye lets the next session log a stranger's error as an error again.
void InstanceServerClient::OnClearNetworkData() {
    lastPing = -1;
    pingReply = NoPingReply;
    connectedServerIp.clear();
    connectedServerPort = 0;
    isJoinedToRoom = isConnected = isPaused = hasSaidGoodbye = false;
    regularDataNextSendTime = echoNextSendTime = 0;
    networkStats.ClearStats();
}

void InstanceServerClient::FixedUpdate() {
    networkClient.Proceed();
    const double now = Time::PreciseNow();
    if (isJoinedToRoom && LocalPlayer() && now >= regularDataNextSendTime) {
        // The rate is an interval in seconds. Counting from now, not from the missed time, avoids
        // a burst after a stall: with 0.1 s, a send due at 5.0 that happens at 5.3 is followed by
        // one at 5.4, with no catching up. It is set before sending, so a failed send also waits
        // its interval.
        regularDataNextSendTime = now + regularDataSendRate;
        Guarded("InstanceServerClient.SendRegularData", [this] { SendRegularData(); });
    }
    // Echoes need only the connection, so they also go out while no room is joined.
    if (isConnected && echoNextSendTime < now) {
        Send(MessageContentCode::Echo);
        echoNextSendTime = now + echoSendRate;
    }
}

void InstanceServerClient::Update() {
    if (!Input::KeyDown(KeyCode::P)) return;
    // A debugging aid on the P key that pings this machine, whatever server the session uses. A
    // negative result means no reply.
    networkClient.Ping("127.0.0.1", DebugPingPort, [](double ping) {
        Log::Info(ping < 0 ? "[InstanceServer] No response" : fmt::format("[InstanceServer] Ping: {0}", ping));
    });
}

// The sender's id in 16 bits and the server time come first, and the subscribers of
// OnRegularMessageSend append their data behind them. A reader has to take them in the same order.
// The packet goes out even if no subscriber writes anything.
void InstanceServerClient::SendRegularData() {
    const auto packet = NetworkLib::PooledPacket::FromDefaultPool();
    NetworkLib::PacketWriter writer(*packet);
    writer.Write(uint16_t(LocalPlayer()->PlayerNetId()));
    writer.WriteDateTime(ServerTimestamp());
    OnRegularMessageSend(writer);
    networkClient.SendRegularMessage(packet);
}

void InstanceServerClient::OnEventReceived(const EventDictionary& data, MessageContentCode messageContentCode) {
    using Code = MessageContentCode;
    switch (messageContentCode) {
    case Code::Connect: return OnConnectReply(data);
    case Code::Disconnect: return OnDisconnectNotice(data);
    case Code::Echo: return OnEcho();
    case Code::GetServerTime: return OnServerTime(data);
    // The pause flag changes after the handlers have run, here and at the end of the pause, so
    // they still see the earlier state.
    case Code::StartApplicationPause:
        OnStartApplicationPause();
        isPaused = true;
        return;
    case Code::EndApplicationPause:
        OnEndApplicationPause();
        isPaused = false;
        return;
    case Code::Login: return OnLogin(data);
    case Code::UpdatePlayerCustomParameters: return OnPlayerCustomParametersUpdated(data);
    case Code::UpdatePlayerName: return OnPlayerNameUpdated(data);
    case Code::GetInstanceServerRoom: return OnGetInstanceServerRoom(data);
    // The flag is set before the handlers of a join run and dropped before those of a leave, so
    // they see the new state. It also gates regular data in both directions.
    case Code::CreateOrJoinRoom: isJoinedToRoom = true; return CreateOrJoinRoom(data);
    case Code::LeaveRoom: isJoinedToRoom = false; return OnLeaveRoom(data);
    case Code::RoomIsReady: return OnRoomIsReady(data);
    case Code::RoomIsStartGame: return OnRoomIsStartGame(data);
    case Code::SomeoneJoinTheRoom: return OnSomeoneJoinTheRoom(data);
    case Code::SomeoneLeaveRoom: return OnSomeoneLeaveRoom(data);
    case Code::ChatMessage: return OnChatMessageReceived(data);
    case Code::CloseRoom: return OnCloseRoom(data);
    case Code::Rpc: return OnRpc(data);
    case Code::ChangeNetworkObjectOwner: return OnNetworkObjectOwnerChanged(data);
    case Code::ChangeNetworkObjectParameters: return OnChangeNetworkObjectCustomParameters(data);
    case Code::InstantiateNetworkObject: return OnInstantiateNetworkObject(data);
    case Code::InitializeCachedNetworkObject: return OnInitializeCachedNetworkObject(data);
    case Code::InitializeStaticNetworkObjects: return OnStaticNetworkObjectInitialized(data);
    case Code::DestroyNetworkObject: return OnDestroyNetworkObject(data);
    case Code::AdminPanelOperation: return OnAdminPanelOperation(data);
    default: Log::Info("[InstanceServer] Unknown OperationResponse: {0}", ToString(messageContentCode));
    }
}

void InstanceServerClient::OnConnectReply(const EventDictionary& data) {
    const auto serverVersion = NetworkBase::ApiVersion::Parse(data.Get<std::string>(EventKey::NetworkApiVersion));
    Log::Info("[InstanceServer] Connected to game server. Network API Version [{0}]. Server API version [{1}]",
              NetworkBase::DataConst::NetworkApiVersion.ToString(), serverVersion.ToString());
    // Comes before OnConnect, so the key is in place for whatever its handlers send.
    networkClient.ApplyEventKey(data.Get<std::vector<uint8_t>>(EventKey::KeyPart));
    isConnected = true;
    OnConnect(data);

    // A repeated Connect reply would otherwise leave two pairs of loops running.
    StopLoops();
    // A handler may have ended the session.
    if (connectedServerPort == 0) return;
    pingLoop = StartRoutine(PingLoop());
    statsLoop = StartRoutine(StatsLoop());
}

void InstanceServerClient::OnDisconnectNotice(const EventDictionary& data) {
    const auto reason = data.Get<DisconnectionReasonCode>(EventKey::DisconnectionReason);
    HandleDisconnection(reason);
    Log::Info("[InstanceServer]: disconnected. Reason: {0}", ToString(reason));
}

void InstanceServerClient::OnRegularMessageReceived(NetworkLib::PacketReader& reader) {
    if (!isJoinedToRoom) return Log::Info("[InstanceServer] Unable to handle, cause not joined to room");
    OnRegularMessage(reader);
}

void InstanceServerClient::OnErrorReceived(const EventDictionary& data) {
    const auto code = DataErrorCode(data.Get<uint8_t>(EventKey::ErrorCode));
    // After our goodbye the server answers a record sent just before it as a stranger's, which only ends what we
    // have ended ourselves.
    if (hasSaidGoodbye && code == DataErrorCode::ClientIsNotExistOnServerSide)
        Log::Info("[InstanceServer] error received after the goodbye: {0} ", ToString(code));
    else
        Log::Error("[InstanceServer] error received: {0} ", ToString(code));
    // Subscribers hear of the error while the session's data is still there. Only the two codes
    // below end the session; after others it goes on.
    OnErrorMessage(code);
    if (code == DataErrorCode::ClientIsNotExistOnServerSide || code == DataErrorCode::MaxCCUReached)
        HandleDisconnection(DisconnectionReasonCode::Error);
}

void InstanceServerClient::StopLoops() {
    StopRoutine(pingLoop);
    StopRoutine(statsLoop);
}

// One measurement a window. A window without a reply publishes the time since the last one.
Routine InstanceServerClient::PingLoop() {
    // Seconds since the last reply, carried over from window to window. With windows of 1 s and no
    // replies, about 1000 is published, then about 2000, so the shown ping keeps growing while the
    // server is silent.
    float localLastPing = 0;
    while (true) {
        bool isPingUpdated = false;
        networkClient.Ping(connectedServerIp, connectedServerPort, [this](double ping) { pingReply = ping; });
        for (float pingUpdateRateLeft = pingUpdateRate;;) {
            // The exchange takes a reply and puts the empty mark back in one step, so each reply
            // counts once. A reply to an earlier ping that comes late counts in the current
            // window. The check stands before the end of the window, so a reply on its last frame
            // is not lost.
            if (const double reply = pingReply.exchange(NoPingReply); reply >= 0) {
                isPingUpdated = true;
                localLastPing = 0;
                UpdatePing(int(reply));
            }
            if (pingUpdateRateLeft <= 0) break;
            pingUpdateRateLeft -= Time::Delta();
            localLastPing += Time::Delta();
            co_await NextFrame();
        }
        if (!isPingUpdated) UpdatePing(int(localLastPing * 1000));
        // Gives up the frame even if pingUpdateRate is 0, when the inner loop ends without waiting
        // and this loop would otherwise never yield.
        co_await NextFrame();
    }
}

void InstanceServerClient::UpdatePing(int ping) {
    lastPing = ping;
    PingUpdated(ping);
    const float milliseconds = regularDataSendRate * 1000 + float(lastPing);
    // With an interval of 0.1 s and a ping of 50, this is (100 + 50) * 4 = 600 ms, kept in clock
    // ticks. A slower connection thus gets more patience before its objects count as quiet.
    lastCulloffPing = std::llrint(milliseconds * Clock::TicksPerMillisecond * CulloffPeriods);
}

// Starts a new averaging period at once and then after each statsUpdateRate seconds, until
// StopLoops ends it.
Routine InstanceServerClient::StatsLoop() {
    while (true) {
        networkStats.ResetCollectionAvgData();
        co_await Seconds(statsUpdateRate);
    }
}

} // namespace Torvane::NetworkApi
