#pragma once

#include "net/transport/ConsoleLogger.h"
#include "net/transport/SharedSlot.h"
#include "net/transport/messages/PeerBase.h"
#include "net/transport/records/RoomPlayerData.h"
#include "net/transport/serialization/Point.h"
#include "server/Forward.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>

namespace Torvane {
class MatchMakingGroup;
}

namespace Torvane::InstanceServer {

struct RoomConfig;

// Who receives a message, seen from its sender.
enum class RoomPlayers : uint8_t { All = 0, Others = 1, Me = 2, MasterClient = 3 };

// What the server knows of a player.
struct ClientDataHandler {
    // The relay reads it.
    std::atomic<int> roomPlayerNetId = 0;
    int playerNetIdOnMasterServer = 0;
    std::string playerName, buildVersion, deviceId;
    bool isMasterClient = false;
    // A dictionary, or null.
    TaggedValue customParameters = EventDictionary();
};

namespace ServerClient {

// The server's session with one client: it answers the client's events and hands its regular data to the room.
// A handler reads the whole request before it changes anything, so a malformed one only costs a log line.
class ServerPeer final : public PeerBase, public std::enable_shared_from_this<ServerPeer> {
public:
    ServerPeer(ServerContext& server, const ComparableEndPoint& endPoint, uint32_t sessionId);

    void Disconnect(DisconnectionReasonCode reason) override;
    void LeaveRoom() override;
    void OnTimerTick();
    // Ends the session when it has been silent for longer than its state allows.
    void CheckTimeouts(double secondsFromLastRequest);

    Shared<Logic::Room> CurrentRoom() const { return currentRoom.Get(); }
    void SetActiveRoom(const Shared<Logic::Room>& room);
    void MarkAsMasterClient(bool isMasterClient) { clientDataHandler.isMasterClient = isMasterClient; }
    void SendChangeNetworkObjectOwner(int networkObjectNetId, int newOwnerId);
    // The answer of a login service, which this server does not have.
    void SendLoginResponce(const std::string& login);
    RoomPlayerData ToRoomPlayerData() const;

    bool IsRoomAvailable() const { return CurrentRoom() != nullptr; }
    // Whether the reply to his join has gone out, with the room's key: before it he could not read the room's regular
    // data. Safe on any thread.
    bool IsWelcomed() const { return isWelcomed; }
    bool IsMasterClient() const { return clientDataHandler.isMasterClient; }
    int PlayerNetId() const { return clientDataHandler.roomPlayerNetId; }
    const std::string& PlayerName() const { return clientDataHandler.playerName; }
    const std::string& BuildVersion() const { return clientDataHandler.buildVersion; }
    const std::string& DeviceId() const { return clientDataHandler.deviceId; }
    int PlayerNetIdOnMasterServer() const { return clientDataHandler.playerNetIdOnMasterServer; }
    const TaggedValue& CustomParameters() const { return clientDataHandler.customParameters; }
    std::string EndPoint() const { return endPoint.ToString(); }

    // The player's matchmaking group. Groups are not offered, so it stays empty.
    const MatchMakingGroup* CurrentGroup = nullptr;

    // The most remote calls, and bytes of them, that the player has sent in any one second; how many of his calls went
    // to nobody since he sent them faster than a member may, and how many since they named no object of the room.
    // Safe on any thread.
    struct CallsRecord {
        int64_t mostCalls = 0, mostBytes = 0, heldBack = 0, onNoObject = 0;
    };
    CallsRecord SentCalls() const {
        return {mostCallsInASecond, mostCallBytesInASecond, callsHeldBack, callsOnNoObject};
    }

    // Where the player's latest record put it. Only the relay uses it, under the room's network-objects lock.
    NetworkLib::Point3 position;

private:
    void ReceiveRegularMessage(const PacketPoolItemRef& rootIncomingPacket, RequestMessage& request) override;
    void ReceiveEventMessage(RequestMessage& request) override;
    void ReceiveRoomEvent(const RequestMessage& request, Logic::Room& room);

    void OnConnect(const RequestMessage& request);
    bool AcceptsVersions(const EventDictionary& data);
    void OnLogin(const RequestMessage& request);
    void OnUpdatePlayerCustomParameters(const EventDictionary& data);
    void OnUpdatePlayerName(const EventDictionary& data);

    void OnGetInstanceServerRoom(const RequestMessage& request);
    void OnCreateOrJoinRoom(const RequestMessage& request);
    bool CreateRoom(const EventDictionary& data);
    bool JoinRoom(const EventDictionary& data);
    void Welcome(Logic::Room& room);

    void OnRpc(const RequestMessage& request, Logic::Room& room);
    // Whether a call of so many bytes keeps the player within what a member of the room may send in a second.
    bool AdmitCall(size_t bytes, const Logic::Room& room);
    void OnInstantiateNetworkObject(const EventDictionary& data, Logic::Room& room);
    void OnInitializeStaticNetworkObjects(const RequestMessage& request, Logic::Room& room);
    void OnChangeNetworkObjectOwner(const EventDictionary& data, Logic::Room& room);
    void OnChangeNetworkObjectParameters(const EventDictionary& data, Logic::Room& room);
    void OnDestroyNetworkObject(const EventDictionary& data, Logic::Room& room);
    bool MayControl(int netId, const Logic::Room& room) const;

    // Nobody outside a room.
    Sessions Players(RoomPlayers receivers);
    void SendTo(RoomPlayers receivers, MessageContentCode code, const EventDictionary& data);
    static TaggedValue DictionaryOrNull(const TaggedValue& value);

    static inline const ConsoleClassLogger logger{"ServerPeer"};

    ServerContext& server;
    ClientDataHandler clientDataHandler;
    ClientStateCode stateCode = ClientStateCode::Idle;
    // The relay reads them.
    SharedSlot<Logic::Room> currentRoom;
    std::atomic<bool> isWelcomed = false;
    // The calls of the last second: when each came, and its size.
    std::deque<std::pair<double, size_t>> lastSecondsCalls;
    size_t lastSecondsBytes = 0;
    std::atomic<int64_t> mostCallsInASecond = 0, mostCallBytesInASecond = 0, callsHeldBack = 0, callsOnNoObject = 0;
};

} // namespace ServerClient
} // namespace Torvane::InstanceServer
