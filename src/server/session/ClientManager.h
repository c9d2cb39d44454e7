#pragma once

#include "engine/platform/ThreadPool.h"
#include "net/transport/sockets/SocketBase.h"
#include "server/Forward.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Torvane::InstanceServer {

// The table of sessions. It routes each message to its session, and answers those that have none.
class ClientManager {
public:
    explicit ClientManager(ServerContext& server) : server(server) {}

    // Handles an event at once, on the receive thread, and regular data as a task.
    void HandleClientRequest(const PacketPoolItemRef& rootIncomingPacket, Packet& incomingPacket,
                             ComparableEndPoint endPoint);
    void RemoveClient(uint32_t id);
    // Ends the session of an end point that sent more than the transport carries, with the reason Error.
    void EndSessionOfTooLongMessage(ComparableEndPoint endPoint);
    // Waits for the running tasks and forgets every session, without a word to its client.
    void Clear();

    int ClientsCount() const;
    // The session ids, as decimal texts.
    std::vector<std::string> ClientsData() const;
    Session FindUserBySessionID(uint32_t id) const;

private:
    void HandleClientRequestImpl(const PacketPoolItemRef& root, Packet& message, ComparableEndPoint endPoint);
    void AddClient(const PacketPoolItemRef& root, Packet& message, ComparableEndPoint endPoint);
    Session CreateSession(ComparableEndPoint endPoint);

    ServerContext& server;
    mutable std::mutex clientsLocker;
    std::map<uint32_t, Session> clients;
    uint32_t sessionId = 0;
    // A full room's relay needs a small part of one core, and a second thread would only contend with the first
    // for the packet pools and the merging queues.
    ThreadPool relayTasks{1};
};

} // namespace Torvane::InstanceServer
