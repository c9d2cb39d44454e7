#pragma once

#include "net/transport/sockets/SocketBase.h"
#include "server/ServerContext.h"

namespace Torvane::InstanceServer {

// The instance server's end of the transport, which passes every message to the client manager.
class ServerSocket final : public SocketBase {
public:
    static constexpr int MaxClients = 4096;

    ServerSocket(const ServerOptions& settings, Shared<NetworkLib::IPeer> peer);
    ~ServerSocket() override { ShutDown(); }

    // A failure is only logged: the server then runs on, and nobody can connect.
    void Bind(const std::string& address, int port) override;
    // Starts the timer, and the merging and receive loops.
    void StartLoops();
    // Waits for the server's threads, then closes every connection.
    void ShutDown();

    ServerContext& Context() { return context; }

private:
    void ProcessIncomingPacket(const PacketPoolItemRef& rootIncomingPacket, Packet& incomingPacket) override;
    // Ends the sender's session, which could go no further, and then its connection.
    void OnMessageTooLong(const NetworkLib::PeerInfo& remote) override;

    ServerContext context;
};

} // namespace Torvane::InstanceServer
