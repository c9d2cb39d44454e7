#pragma once

#include "engine/scene/Component.h"
#include "net/replication/session/RoomInfo.h"
#include "net/replication/session/monitoring/NetworkStats.h"
#include "net/transport/client/GameClient.h"
#include "net/transport/protocol/RpcTargets.h"
#include <atomic>
#include <span>
#include <string>
#include <string_view>

namespace Torvane {

class NetworkPlayer;

namespace NetworkLib {
class PacketWriter;
}
namespace NetworkBase {
struct NetworkObjectData;
struct RpcData;
} // namespace NetworkBase

namespace NetworkApi {

class TimeSynchronizer;
namespace OperationsHandlers {
class Room;
}

// This process's session with the instance server. It turns each message into an event, once per fixed step, and has
// a sender for each request. Its object also holds the room, the time synchronizer and the objects manager.
class InstanceServerClient final : public Component, private NetworkBase::INetworkPeerListener {
public:
    using MessageEvent = Event<const EventDictionary&>;

    MessageEvent OnConnect; // the event key is already applied, so handlers may send
    Event<NetworkBase::DisconnectionReasonCode> OnDisconnect;
    // Follows every OnDisconnect: whatever holds state of the connection returns to its beginning.
    Event<> ClearNetworkData;
    Event<NetworkBase::DataErrorCode> OnErrorMessage;
    Event<> OnEcho, OnStartApplicationPause, OnEndApplicationPause;
    Event<int> PingUpdated; // milliseconds

    MessageEvent OnLogin, OnGetInstanceServerRoom, CreateOrJoinRoom, OnLeaveRoom, OnCloseRoom;
    MessageEvent OnRoomIsReady, OnRoomIsStartGame, OnSomeoneJoinTheRoom, OnSomeoneLeaveRoom;
    MessageEvent OnPlayerCustomParametersUpdated, OnPlayerNameUpdated;
    MessageEvent OnInstantiateNetworkObject, OnInitializeCachedNetworkObject, OnDestroyNetworkObject;
    MessageEvent OnStaticNetworkObjectInitialized, OnChangeNetworkObjectCustomParameters, OnNetworkObjectOwnerChanged;
    MessageEvent OnRpc, OnServerTime, OnChatMessageReceived, OnAdminPanelOperation;
    Event<NetworkLib::PacketReader&> OnRegularMessage;
    Event<NetworkLib::PacketWriter&> OnRegularMessageSend; // after the record's header

    // Null while there is none. A second copy does not take the first one's place.
    static Ref<InstanceServerClient> Instance() { return instance; }

    void Describe(Fields& f) override;
    void OnValidate() override;

    bool IsConnected() const { return isConnected; }
    bool InRoom() const { return isJoinedToRoom; }
    bool IsPaused() const { return isPaused; }
    bool IsMasterClient() const;
    const Shared<NetworkPlayer>& LocalPlayer() const;
    const Shared<NetworkPlayer>& MasterClient() const;
    Ref<OperationsHandlers::Room> GetRoom() const { return room; }
    Ref<TimeSynchronizer> TimeSyncronizer() const { return timeSyncronizer; }
    // The server's estimated clock in UTC ticks; it never goes backwards.
    int64_t ServerTimestamp() const;

    float RegularDataSendRate() const { return regularDataSendRate; }
    float StatsUpdateRate() const { return statsUpdateRate; }
    NetworkStats::Counters Stats() const { return networkStats.Read(); }
    // Milliseconds; -1 before the first measurement.
    int Ping() const { return lastPing; }
    // The ticks without regular data after which a remote object counts as quiet.
    int64_t CulloffPing() const { return lastCulloffPing; }

    // Connects in-process when this process hosts the server; otherwise blocks for up to five seconds.
    void InitializeSocket(const std::string& serverIp, int serverPort, int playerNetIdOnMasterServer);
    // Asks the server to end the session. OnDisconnect comes with its answer.
    void SendDisconnect();
    void HandleDisconnection(NetworkBase::DisconnectionReasonCode reason);
    void ApplyRegularDataKey(std::span<const uint8_t> keyPart) { networkClient.ApplyRegularDataKey(keyPart); }

    void SendGetInstanceServerRoom();
    void SendCreateOrJoinRoom(const RoomParameters& parameters, const EventDictionary& roomCustomParameters,
                              const EventDictionary& playerCustomParameters);
    void SendJoinRoom(const RoomParameters& parameters, const EventDictionary& playerCustomParameters);
    void SendLeaveRoom();
    // Only the master client's are sent.
    void SendRoomIsReady();
    void SendCloseRoom();

    void SendLogin(const std::string& playerName, const EventDictionary& customParameters);
    void SendUpdatePlayerName(const std::string& name);
    void SendUpdatePlayerCustomParameters(const EventDictionary& customParameters);
    void SendChatMesage(const std::string& message);
    void SendStartApplicationPause();
    void SendStopApplicationPause();
    void SendUpdateServerTime();

    // The server chooses the owner and the net id; those of the description are not sent.
    void SendInstantiateNetworkObject(int instantiationId, const NetworkBase::NetworkObjectData& object);
    void SendInitializeStaticNetworkObjects(std::span<const NetworkBase::NetworkObjectData> objects);
    void SendDestroyNetworkObject(int networkObjectNetId, const EventDictionary& destroyParameters);
    void SendNetworkObjectChangeOwner(int networkObjectNetId, int newOwnerNetId);
    void SendChangeNetworkObjectCustomParameters(int networkObjectNetId, const EventDictionary& parameters);

    // The parameters are in their network forms. Without a local player nothing is sent.
    void Rpc(int networkObjectNetId, std::string methodName, RpcTargets targets, TaggedList parameters);
    void Rpc(int networkObjectNetId, std::string methodName, const NetworkPlayer& networkPlayer, TaggedList parameters);
    void Rpc(int networkObjectNetId, std::string methodName, std::span<const Shared<NetworkPlayer>> networkPlayers,
             TaggedList parameters);

    void SendCreateMatchMakingGroup();
    void SendJoinMatchMakingGroup(int matchMakingGroupID);
    void SendLeaveMatchMakingGroup();
    void SendFindMatchMakingRoom(NetworkBase::MatchMakingType matchMakingType);
    void SendAdminPanelOperation(NetworkBase::AdminPanelOperation operation, const EventDictionary& operationData);

private:
    static constexpr double NoPingReply = -1;

    void WhenCreated() override;
    void FixedUpdate() override;
    void Update() override;

    void OnEventReceived(const EventDictionary& data, NetworkBase::MessageContentCode messageContentCode) override;
    void OnRegularMessageReceived(NetworkLib::PacketReader& reader) override;
    void OnErrorReceived(const EventDictionary& data) override;
    void OnConnectReply(const EventDictionary& data);
    void OnDisconnectNotice(const EventDictionary& data);
    void OnClearNetworkData();

    void Send(NetworkBase::MessageContentCode code, const EventDictionary& data = {});
    void SendConnect(int playerNetIdOnMasterServer);
    void SendRpc(NetworkBase::RpcData call);
    void SendRegularData();

    void StopLoops();
    Routine PingLoop();
    Routine StatsLoop();
    void UpdatePing(int ping);

    static inline Ref<InstanceServerClient> instance;

    float regularDataSendRate = 0.05f;
    float pingUpdateRate = 1;
    float statsUpdateRate = 1.5f;
    float echoSendRate = 1;

    Ref<OperationsHandlers::Room> room;
    Ref<TimeSynchronizer> timeSyncronizer;
    std::string connectedServerIp;
    int connectedServerPort = 0;
    bool isConnected = false, isJoinedToRoom = false, isPaused = false;
    // From our goodbye to the session's end.
    bool hasSaidGoodbye = false;
    double regularDataNextSendTime = 0, echoNextSendTime = 0;
    int lastPing = -1;
    int64_t lastCulloffPing = 0;
    RoutineHandle pingLoop, statsLoop;

    // The connection's threads write these two, so it is declared after them and ends first.
    std::atomic<double> pingReply = NoPingReply;
    NetworkStats networkStats;
    NetworkBase::GameClient networkClient;
};

// The line with which each holder of connection state reports its reset.
void LogReset(std::string_view tags);

} // namespace NetworkApi

using NetworkApi::InstanceServerClient;
using NetworkBase::DataErrorCode;
using NetworkBase::DisconnectionReasonCode;

} // namespace Torvane
