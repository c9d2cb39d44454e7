#pragma once

#include "engine/core/Shared.h"
#include "net/transport/messages/RequestMessage.h"
#include "services/InstanceLauncher.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Torvane::NetworkLib {
class IServerPeer;
}

namespace Torvane::Services {

class MasterSession;
class MasterSocket;

// A room of the master: the players that matchmaking put together, and the instance that hosts their match.
struct MasterRoom {
    int id = 0, uid = 0;
    std::string name, buildVersion;
    uint8_t presetId = 0, map = 0, gameMode = 0, maxPlayers = 0;
    std::vector<uint32_t> players; // session ids, in the order of joining
    std::map<uint32_t, int> playerIds;
    std::vector<uint32_t> toldOfInstance;
    int lastPlayerId = 0;

    InstanceTicket instance;
    uint32_t instanceSession = 0; // the instance's own master session, once it has joined
    bool isInstanceUp = false;    // the manager has its first record
    bool hasStarted = false;      // the instance said RoomIsReady
    bool isClosing = false;

    // Whether matchmaking and the room list offer it. A join by id may still get in.
    bool IsOpen() const { return !hasStarted && !isClosing && !IsFull(); }
    bool IsFull() const { return players.size() >= maxPlayers; }
};

// The stand-in for the master server: login, matchmaking, room lists, and word of where each room's instance runs.
// Everything happens on the thread that calls Step.
class MasterServer {
public:
    explicit MasterServer(InstanceLauncher& launcher);
    // Over another transport than the network's, which is then open from the start.
    MasterServer(InstanceLauncher& launcher, Shared<NetworkLib::IServerPeer> transport);
    ~MasterServer();

    // On the address and port of the settings. Logs why it cannot.
    bool Open();
    const std::string& Address() const { return address; }
    int Port() const { return port; }
    // Takes what has arrived and ends the sessions that have gone quiet.
    void Step();
    // Tells every client that the master shuts down, and ends its session. The instances are left to their manager.
    void Close();

    // From the instance manager.
    void OnInstanceReady(const std::string& guid);
    void OnInstanceGone(const std::string& guid);

    const std::map<int, MasterRoom>& Rooms() const { return rooms; }
    int SessionsCount() const { return int(sessions.size()); }

private:
    using Request = NetworkBase::RequestMessage;

    void OnMessage(const NetworkLib::PacketPoolItemRef& root, NetworkLib::Packet& message);
    void FirstContact(const NetworkLib::PacketPoolItemRef& root, NetworkLib::Packet& message,
                      const NetworkBase::ComparableEndPoint& endPoint);
    void OnEvent(MasterSession& session, Request& request);
    void OnConnect(MasterSession& session, const EventDictionary& data);
    void OnFindAndJoin(MasterSession& session, const EventDictionary& data);
    void OnCreateOrJoin(MasterSession& session, const EventDictionary& data);
    void OnLeaveRoom(MasterSession& session);
    void OnFindFreeRooms(MasterSession& session);
    void OnInstancePeerJoin(MasterSession& session, const EventDictionary& data);
    void OnInstanceEvent(MasterSession& session, const Request& request);
    void OnStatistic(const MasterRoom& room, const EventDictionary& data);

    MasterRoom* CreateRoom(MasterSession& creator, std::string name, uint8_t maxPlayers, const EventDictionary& preset);
    void Join(MasterSession& session, MasterRoom& room);
    void Leave(MasterSession& session);
    void TellOfInstance(MasterRoom& room);
    // Sends every player back to the lobby and forgets the room.
    void CloseRoom(int roomId, bool failed);
    void EndSession(uint32_t sessionId, std::optional<NetworkBase::DisconnectionReasonCode> told);
    void KeepPingConnection(const NetworkBase::ComparableEndPoint& endPoint);
    void CheckTimeouts();

    MasterSession* SessionOf(uint32_t id);
    MasterRoom* RoomOf(int id);
    MasterRoom* RoomOfInstance(const std::string& guid);
    EventDictionary Describe(const MasterRoom& room) const;

    InstanceLauncher& launcher;
    Shared<MasterSocket> socket;
    std::map<uint32_t, Shared<MasterSession>> sessions;
    std::map<int, MasterRoom> rooms;
    std::vector<NetworkBase::ComparableEndPoint> lostRemotes;
    // Remotes of the transport that have not logged in yet, with their guids and when they came.
    struct Stranger {
        uint64_t guid;
        double since;
    };
    std::map<NetworkBase::ComparableEndPoint, Stranger> strangers;
    uint32_t lastSessionId = 0;
    int lastRoomId = 0;
    double nextTimeoutCheck = 0;
    std::filesystem::path statisticsFile;
    std::string address;
    int port = 0;
};

} // namespace Torvane::Services
