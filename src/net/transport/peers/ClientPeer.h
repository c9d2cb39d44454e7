#pragma once

#include "net/transport/peers/Peer.h"

namespace Torvane::NetworkLib {

// A connection to one server over the network. It raises no event when that ends: owners poll Connected.
class ClientPeer final : public Peer, public IClientPeer {
public:
    bool Initialize() override;
    bool Connect(const std::string& address, uint16_t port, const std::string& password) override;
    // Pumps the peer on the calling thread while it waits.
    bool WaitForConnected(int timeoutMs) override;
    bool Connected() const override;
    PeerInfo ServerInfo() const override;
    void Disconnect();
    void Shutdown() override;

    using IClientPeer::Send;

private:
    void ProcessIncomingPacket(PacketPoolItemRef incomingPacket) override;

    const ClientPeerApi clientApi;
    bool connected = false;
    PeerInfo serverInfo;
};

} // namespace Torvane::NetworkLib
