#pragma once

#include "engine/scene/Component.h"
#include "net/transport/client/GameClient.h"
#include "shell/online/MasterRooms.h"

#include <atomic>
#include <string>
#include <vector>

namespace Torvane {

class GameModePreset;

// The connection to the master server: login, matchmaking, rooms, and word of where a room's instance runs. In a
// dedicated instance it is that instance's own connection. All its events are raised on the main thread.
class MasterServerClient final : public Component, private NetworkBase::INetworkPeerListener {
public:
    Event<> OnConnect;
    // Its handlers still see the room; `ClearNetworkData` follows.
    Event<NetworkBase::DisconnectionReasonCode> OnDisconnect;
    Event<> ClearNetworkData;
    Event<NetworkBase::DataErrorCode> OnErrorMessage;
    Event<> OnEcho, OnStartApplicationPause, OnEndApplicationPause;
    Event<int> PingUpdated;

    Event<const std::vector<AvailableRoomInfo>&> OnFreeRoomsFounded;
    Event<> StartPendingRoomJoin, StopPendingRoomJoin;
    Event<InstanceRoomInfo> OnJoinRoom;
    Event<> OnRoomPlayersCountChanged, OnInstanceServerPeerJoinedToRoom, OnRoomInstanceLaunched, OnLeaveRoom;
    // The room is joined and its instance is up, whichever came last.
    Event<> OnReadyToConnectToInstance;

    void Describe(Fields& f) override;

    bool IsConnected() const { return isConnected; }
    bool IsPaused() const { return isPaused; }
    bool IsTester() const { return isTester; }
    bool IsConnectedToRoom() const { return room.roomIsJoined; }
    bool IsConnectedToRoomAsInstanceServer() const { return isInstancePeer; }
    bool IsRoomJoinPending() const { return isRoomJoinPending; }
    const InstanceRoomInfo& Room() const { return room; }
    const std::string& ConnectionIp() const { return connectionIp; }
    int ConnectionPort() const { return connectionPort; }
    // Milliseconds; -1 before the first measurement. While no reply comes it is the time since the last.
    int Ping() const { return ping; }

    // Blocks for up to five seconds. Success shows only in `OnConnect`. The login goes out once the connection
    // stands; a player's attempt that has no answer within `connectReplyTimeout` seconds is made again on a new
    // connection, and after `loginAttempts` of them the login ends as a disconnection for `IdleTimeOut`.
    void SendConnect(const std::string& serverIp, int serverPort, const std::string& playerName);
    // From `SendConnect` until the answer, a refusal, or the last attempt's end.
    bool IsLoggingIn() const { return loginRoutine.IsRunning(); }
    void SendDisconnect();
    void HandleDisconnection(NetworkBase::DisconnectionReasonCode reason);
    void SendEcho();
    void SendStartApplicationPause();
    void SendStopApplicationPause();
    void SendUpdatePlayerName(const std::string& playerName);

    // These three are refused while in a room or waiting for one.
    void SendCreateRoom(const std::string& roomName, Ref<GameModePreset> gameModePreset, uint8_t maxPlayers);
    void SendJoinRoom(int roomId);
    void SendFindAndJoinToMatchMakingRoom(Ref<GameModePreset> gameModePreset);
    void SendLeaveRoom();
    void SendFindFreeRooms();

    // These four are for an instance server alone.
    void SendJoinInstanceServerPeerToRoom(int roomId);
    void SendLeaveInstanceServerPeerFromRoom();
    void SendInstanceRoomIsReady();
    void SendInstanceRoomIsStartGame();
    // The players' ids on the master server, and a JSON record for each.
    void SendEndGameStatistic(const std::vector<int>& networkPlayersNetId,
                              const std::vector<std::string>& statisticsData);

private:
    static constexpr double NoPingReply = -1;

    void WhenCreated() override;
    void FixedUpdate() override;

    void OnEventReceived(const EventDictionary& data, NetworkBase::MessageContentCode messageContentCode) override;
    void OnRegularMessageReceived(NetworkLib::PacketReader&) override {}
    void OnErrorReceived(const EventDictionary& data) override;
    void OnConnectReply(const EventDictionary& data);
    void OnJoinReply(const EventDictionary& data);
    void OnInstancePeerJoinReply(const EventDictionary& data);
    void OnRoomList(const EventDictionary& data);
    void OnInstanceLaunched(const EventDictionary& data);
    void OnClearNetworkData();
    void OnLeaveReply();
    void AnnounceIfReady();
    void SetRoomJoinPending(bool value);

    void Send(NetworkBase::MessageContentCode code) { Send(code, emptyDictionary); }
    void Send(NetworkBase::MessageContentCode code, const EventDictionary& data);
    void RequestRoom(NetworkBase::MessageContentCode code, const EventDictionary& data);

    void StopLoops();
    Routine LogIn(std::string playerName);
    bool OpenConnection();
    void SendLogin(const std::string& playerName);
    Routine PingLoop();
    Routine EchoLoop();
    void UpdatePing(int value);
    // On the connection's ping thread: the reply is only kept for the ping loop, which runs on the main thread.
    void PingReceived(double milliseconds);

    float pingUpdateRate = 1, echoSendRate = 1;
    // The master drops a connection that has not logged in after ten seconds.
    float connectReplyTimeout = 10;
    int loginAttempts = 3;

    std::string connectionIp;
    int connectionPort = 0;
    bool isConnected = false, isPaused = false, isTester = false, isInstancePeer = false, isRoomJoinPending = false;
    InstanceRoomInfo room;
    int ping = -1;
    float echoTimerLeft = 0;
    RoutineHandle pingLoopRoutine, echoLoopRoutine, loginRoutine;
    const EventDictionary emptyDictionary;

    // The connection's ping thread writes this, so the connection is declared after it and ends first.
    std::atomic<double> pingReply = NoPingReply;
    NetworkBase::MasterServerGameClient networkClient;
};

} // namespace Torvane
