/*
 * Keeps the link to the master server: login, room state, and the loops that measure ping and send
 * echoes. FixedUpdate drives the network client; OnEventReceived and OnErrorReceived sort what
 * arrives, update the state and raise events. LogIn opens the connection and sends the login, and
 * the connect reply ends its wait and starts the loops. A login given up, a refused client and the
 * master's goodbye all end in HandleDisconnection, which clears the session. Room join and
 * instance launch may be reported in either order; readiness is announced once both are known.
 */
#include "shell/online/MasterServerClient.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "net/transport/protocol/DataConst.h"
#include "net/transport/protocol/EventKey.h"
#include "server/ServerMode.h"
#include "shell/data/GameData.h"

namespace Torvane {

using NetworkBase::DataErrorCode;
using NetworkBase::DisconnectionReasonCode;
using NetworkBase::EventKey;
using NetworkBase::MessageContentCode;

REGISTER(MasterServerClient);

namespace {

// The master's ordinary answers that turn a request or the client down, and its word that it shuts down: the wait for
// a room ends, or the login screen comes back, and the player is told. Whatever else it reports is a fault somewhere.
bool IsRefusal(DataErrorCode code) {
    // Decides only between a warning and an error in the log. What the client does about a code is
    // chosen by the separate switch in OnErrorReceived, so a new code may need a place in both.
    switch (code) {
        using enum DataErrorCode;
    case ClientIsNotExistOnServerSide:
    case RoomIsNotExistOrWasDisposed:
    case MaxCCUReached:
    case RoomCreateFail:
    case RoomJoinFail:
    case RoomInstanceLaunchFailed:
    case ServerWasShutDown: return true;
    default: return false;
    }
}

} // namespace

void MasterServerClient::Describe(Fields& f) {
    f("pingUpdateRate", pingUpdateRate);
    f("echoSendRate", echoSendRate);
    f("connectReplyTimeout", connectReplyTimeout);
    f("loginAttempts", loginAttempts);
}

void MasterServerClient::WhenCreated() {
    // The client's own reset is a handler too, so raising ClearNetworkData is enough to clear its
    // fields.
    ClearNetworkData.Add(this, &MasterServerClient::OnClearNetworkData);
    StartPendingRoomJoin.Add(this, [] { Log::Info("[MasterServer] Start pending room joining!"); });
    StopPendingRoomJoin.Add(this, [] { Log::Info("[MasterServer] Stop pending room joining!"); });
    // The connection says goodbye as it closes, before the world goes; a request queued now would follow it.
    World::Current().Quitting.Add(this, [this] {
        if (isConnected) networkClient.Disconnect();
    });
}

void MasterServerClient::FixedUpdate() { networkClient.Proceed(); }

void MasterServerClient::OnEventReceived(const EventDictionary& data, MessageContentCode messageContentCode) {
    switch (messageContentCode) {
        using enum MessageContentCode;
    case Connect: return OnConnectReply(data);
    case Disconnect: return HandleDisconnection(data.GetOr<DisconnectionReasonCode>(EventKey::DisconnectionReason));
    case Echo: return OnEcho();
    case StartApplicationPause:
        // The hook runs before the flag changes, so code called from it still reads the earlier
        // isPaused; the end of the pause works the same way.
        OnStartApplicationPause();
        isPaused = true;
        return;
    case EndApplicationPause:
        OnEndApplicationPause();
        isPaused = false;
        return;
    case JoinRoom: return OnJoinReply(data);
    case LeaveRoom: return OnLeaveReply();
    case SomeoneJoinTheRoom:
    case SomeoneLeaveRoom:
        // The master's count replaces the local one, for joining and leaving alike, so a missed
        // message cannot make the number drift.
        room.currentPlayers = data.Get<uint8_t>(EventKey::PlayersCount);
        return OnRoomPlayersCountChanged();
    case FindFreeRooms: return OnRoomList(data);
    case InstanceIsLaunched: return OnInstanceLaunched(data);
    case JoinInstanceServerPeerToRoom: return OnInstancePeerJoinReply(data);
    default: return;
    }
}

void MasterServerClient::OnErrorReceived(const EventDictionary& data) {
    const auto code = data.Get<DataErrorCode>(EventKey::ErrorCode);
    if (IsRefusal(code))
        Log::Warning("[MasterServer] error received: {0} ", NetworkBase::ToString(code));
    else
        Log::Error("[MasterServer] error received: {0} ", NetworkBase::ToString(code));
    OnErrorMessage(code);
    switch (code) {
        using enum DataErrorCode;
    // These end only the wait for a room; the connection stays up and another request can follow.
    case RoomIsNotExistOrWasDisposed:
    case RoomCreateFail:
    case RoomJoinFail:
    case RoomInstanceLaunchFailed: return SetRoomJoinPending(false);
    case ClientIsNotExistOnServerSide:
    case MaxCCUReached: return HandleDisconnection(DisconnectionReasonCode::Error);
    default: return;
    }
}

void MasterServerClient::OnConnectReply(const EventDictionary& data) {
    const auto serverVersion = NetworkBase::ApiVersion::Parse(data.Get<std::string>(EventKey::NetworkApiVersion));
    Log::Info("[MasterServer] Connected to game server. Network API Version [{0}]. Server API version [{1}]",
              NetworkBase::DataConst::NetworkApiVersion.ToString(), serverVersion.ToString());
    // The key is applied before OnConnect is raised, so it is in place for whatever the handlers
    // send.
    networkClient.ApplyEventKey(data.Get<std::vector<uint8_t>>(EventKey::KeyPart));
    isTester = data.Get<bool>(EventKey::IsTester);
    // The master's name for the player replaces the local one, and UserNickname returns it from
    // here on.
    GameData::Current()->User().login = data.Get<std::string>(EventKey::PlayerName);
    // Stopped before its deadline can pass, so LogIn does not start another attempt on a
    // connection that now stands.
    StopRoutine(loginRoutine);
    isConnected = true;
    OnConnect();
    // A second connect reply would otherwise leave two ping loops and two echo loops running side
    // by side.
    StopLoops();
    pingLoopRoutine = StartRoutine(PingLoop());
    echoLoopRoutine = StartRoutine(EchoLoop());
}

void MasterServerClient::OnJoinReply(const EventDictionary& data) {
    // Only the base part is assigned, so instance address and launch flag survive if the launch
    // was reported first. An unknown preset throws before `room` is touched.
    static_cast<AvailableRoomInfo&>(room) = AvailableRoomInfo::FromNetData(data);
    room.playerNetId = data.Get<int>(EventKey::PlayerId);
    room.roomIsJoined = true;
    OnJoinRoom(room);
    AnnounceIfReady();
}

void MasterServerClient::OnInstancePeerJoinReply(const EventDictionary& data) {
    static_cast<AvailableRoomInfo&>(room) = AvailableRoomInfo::FromNetData(data);
    // An instance's own join does not go through AnnounceIfReady, as the instance is not going to
    // connect to itself.
    room.roomIsJoined = isInstancePeer = true;
    OnInstanceServerPeerJoinedToRoom();
}

void MasterServerClient::OnLeaveReply() {
    // Also clears the joined and launched flags, so a launch notice for the next room cannot count
    // as ready on the strength of the old join.
    room = {};
    // Leaving before the instance was up would otherwise bar every later request.
    SetRoomJoinPending(false);
    OnLeaveRoom();
}

void MasterServerClient::OnRoomList(const EventDictionary& data) {
    std::vector<AvailableRoomInfo> rooms;
    // One entry with an unknown preset throws out of the loop, and then no list is announced.
    for (const EventDictionary& entry : data.Get<std::vector<EventDictionary>>(EventKey::FreeRooms))
        rooms.push_back(AvailableRoomInfo::FromNetData(entry));
    OnFreeRoomsFounded(rooms);
}

void MasterServerClient::OnInstanceLaunched(const EventDictionary& data) {
    room.instanceGuid = data.Get<std::string>(EventKey::InstanceGuid);
    room.instanceAddress = data.Get<std::string>(EventKey::InstanceAddress);
    room.instancePort = data.Get<int>(EventKey::InstancePort);
    // Set after the address and port, so the handlers raised below find the instance's details
    // complete.
    room.instanceIsLaunched = true;
    OnRoomInstanceLaunched();
    AnnounceIfReady();
}

void MasterServerClient::AnnounceIfReady() {
    // Called after both the join and the launch reply. If the join comes first, the launched flag
    // is still false and this returns; the launch reply then gets through, and the other way
    // round.
    if (!room.IsReadyConnectToInstance()) return;
    SetRoomJoinPending(false);
    OnReadyToConnectToInstance();
}

void MasterServerClient::SetRoomJoinPending(bool value) {
    // The exchange stores the new value first and compares the old one, so the events fire only on
    // a change. Clearing a flag that is already false raises nothing, which lets several paths
    // clear it freely.
    if (std::exchange(isRoomJoinPending, value) != value) value ? StartPendingRoomJoin() : StopPendingRoomJoin();
}

void MasterServerClient::HandleDisconnection(DisconnectionReasonCode reason) {
    // First of all, so that a login still waiting cannot open a new connection while this one is
    // being taken down.
    StopRoutine(loginRoutine);
    // Handlers of OnDisconnect find this already false but `room` still filled, because
    // ClearNetworkData is raised only further down.
    isConnected = false;
    // A handler's failure must not leave the connection half open.
    Guarded("MasterServerClient::OnDisconnect", [&] { OnDisconnect(reason); });
    networkClient.ClearMessagesCache();
    networkClient.Disconnect();
    StopLoops();
    ClearNetworkData();
    Log::Info("[MasterServer]: disconnected. Reason: {0}", NetworkBase::ToString(reason));
}

void MasterServerClient::OnClearNetworkData() {
    ping = -1;
    echoTimerLeft = 0;
    room = {};
    SetRoomJoinPending(false);
    isPaused = isTester = isInstancePeer = false;
}

void MasterServerClient::StopLoops() {
    StopRoutine(pingLoopRoutine);
    StopRoutine(echoLoopRoutine);
}

// A handshake slower than the transport's wait, a lost login or a master too busy to answer would otherwise leave the
// client waiting for good, and the player with no word of it. A login sent before the connection stands is lost, so
// it waits for that first. An instance that the master does not answer waits, and its manager, who hears nothing,
// ends it.
Routine MasterServerClient::LogIn(std::string playerName) {
    const bool isInstance = ServerMode::IsInstanceServer();
    // Counted from 1: with loginAttempts at 3 the third failure is the last, and at 0 one attempt
    // is still made.
    for (int attempt = 1;; ++attempt) {
        // One deadline covers connection and reply together: with a timeout of 10 s and a
        // connection that stands after 4, the reply has 6 s left.
        const double deadline = Clock::Seconds() + connectReplyTimeout;
        // A connection that cannot even be opened ends the login here, with no further attempt.
        if (!OpenConnection()) co_return;
        co_await Until([&] { return networkClient.IsConnectionUp() || (!isInstance && Clock::Seconds() >= deadline); });
        const bool stood = networkClient.IsConnectionUp();
        if (stood) {
            SendLogin(playerName);
            // The reply still reaches OnConnectReply; an instance just does not wait for it here.
            if (isInstance) co_return;
            co_await Until([&] { return isConnected || Clock::Seconds() >= deadline; });
            if (isConnected) co_return;
        }
        const std::string what = stood ? fmt::format("No answer to the login from {0}:{1} in {2} s", connectionIp,
                                                     connectionPort, connectReplyTimeout)
                                       : fmt::format("No connection to {0}:{1} stood within {2} s", connectionIp,
                                                     connectionPort, connectReplyTimeout);
        if (attempt >= loginAttempts) {
            Log::Warning("[MasterServer] {0}; the login is given up after {1} attempts", what, attempt);
            // Giving up takes the same way out as a lost connection, so OnDisconnect tells its
            // handlers, with the time-out as the reason.
            HandleDisconnection(DisconnectionReasonCode::IdleTimeOut);
            co_return;
        }
        Log::Warning("[MasterServer] {0}; trying again", what);
    }
}

Routine MasterServerClient::PingLoop() {
    // Drops a reply left over from an earlier session, which would otherwise be shown as the first
    // ping of this one.
    pingReply = NoPingReply;
    for (float localPingCounter = 0;;) {
        bool isPingUpdated = false;
        networkClient.Ping(connectionIp, connectionPort, [this](double reply) { PingReceived(reply); });
        float pingUpdateRateLeft = pingUpdateRate;
        // Waits at least one frame even with a rate of zero, so the loop cannot hold up the game.
        do {
            co_await NextFrame();
            pingUpdateRateLeft -= Time::Delta();
            localPingCounter += Time::Delta();
            // Takes the reply and empties the slot in one step, so that no reply is counted twice.
            if (const double reply = pingReply.exchange(NoPingReply); reply != NoPingReply) {
                isPingUpdated = true;
                localPingCounter = 0;
                UpdatePing(int(reply));
            }
        } while (pingUpdateRateLeft > 0);
        // Without a reply the time since the last one is shown instead, and it grows over several
        // rounds: 2.5 s of silence gives 2500.
        if (!isPingUpdated) UpdatePing(int(localPingCounter * 1000));
    }
}

Routine MasterServerClient::EchoLoop() {
    // Starting from the full interval puts the first echo one interval after the connection, not
    // at once.
    echoTimerLeft = echoSendRate;
    while (true) {
        if (echoTimerLeft <= 0) {
            SendEcho();
            echoTimerLeft = echoSendRate;
        }
        echoTimerLeft -= Time::Delta();
        co_await NextFrame();
    }
}

void MasterServerClient::PingReceived(double milliseconds) {
    // -1 is no answer at all.
    if (std::abs(milliseconds + 1) >= 0.0001) pingReply = milliseconds;
}

void MasterServerClient::UpdatePing(int value) {
    ping = value;
    PingUpdated(value);
}

} // namespace Torvane
