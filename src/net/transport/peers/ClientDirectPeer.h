#pragma once

#include "engine/core/Shared.h"
#include "engine/platform/Wakeup.h"
#include "net/transport/peers/IPeer.h"
#include <deque>
#include <memory>
#include <mutex>

namespace Torvane::NetworkLib {

class ServerPeer;

// The client of a server in the same process: the same pooled packets cross through two queues, uncopied.
// The server peer's lock may be held while this peer's is taken, never the other way round.
class ClientDirectPeer final : public IClientPeer, public std::enable_shared_from_this<ClientDirectPeer> {
public:
    // Fails while the server is not initialized or already has a direct client.
    bool Connect(const Shared<ServerPeer>& server);
    bool Connect(const std::string&, uint16_t, const std::string&) override { return false; }

    bool Initialize() override { return Initialized(); }
    bool Initialized() const { return !IsDisposed(); }
    bool IsDisposed() const;
    bool Connected() const override;
    bool WaitForConnected(int) override { return Connected(); }
    PeerInfo ServerInfo() const override;
    void Shutdown() override;
    void Dispose() override;

    void Update() override {}
    // Nothing of this peer falls due by the clock: it sleeps until the server hands it a packet or it is
    // interrupted, however long the caller would have waited.
    void AwaitTraffic(std::chrono::milliseconds upTo) override;
    void Interrupt() override { arrivals.Raise(); }
    void ApplyNetworkSimulator(const NetworkSimulatorParams&) override {}
    PacketPoolItemRef ReceivePacket() override { return Take(incomingQueue); }
    using IClientPeer::Send;
    bool Send(uint64_t guid, const PacketPoolItemRef& packet, PacketPriority priority, PacketReliability reliability,
              bool broadcast) override;

    // For the server peer.
    PacketPoolItemRef DirectPickOutgoingPacket() { return Take(outgoingQueue); }
    bool DirectPushIncomingPacket(const PacketPoolItemRef& outgoingPacket);

private:
    PacketPoolItemRef Take(std::deque<PacketPoolItemRef>& queue);

    std::recursive_mutex connectLocker; // serializes joining and leaving
    mutable std::mutex locker;
    bool isDisposed = false;
    Shared<ServerPeer> serverPeer;
    PeerInfo serverPeerInfo;
    std::deque<PacketPoolItemRef> incomingQueue, outgoingQueue;
    Wakeup arrivals;
};

} // namespace Torvane::NetworkLib
