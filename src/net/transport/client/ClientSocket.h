#pragma once

#include "net/transport/client/ClientPeer.h"
#include "net/transport/sockets/SocketBase.h"

namespace Torvane::NetworkBase {

// A game client's socket, good for one connection.
class ClientSocket final : public SocketBase {
public:
    static constexpr int ConnectTimeoutMs = 5000;

    ~ClientSocket() override { FinishReceiveDataLoop(); }

    // Both wait for the transport, up to the time-out, and then start receiving whether it is up or not.
    void Connect(INetworkPeerListener& listener, const ComparableEndPoint& server);
    void ConnectDirect(INetworkPeerListener& listener, const Shared<NetworkLib::ServerPeer>& serverPeer);
    void Disconnect();
    // Whether the transport's connection stands.
    bool IsConnected() const;

    const Shared<Client::ClientPeer>& GetClient() const { return client; }

private:
    void FinishConnect(INetworkPeerListener& listener, const ComparableEndPoint& serverEndPoint);
    void ProcessIncomingPacket(const PacketPoolItemRef& rootIncomingPacket, Packet& incomingPacket) override;

    Shared<Client::ClientPeer> client;
};

} // namespace Torvane::NetworkBase
