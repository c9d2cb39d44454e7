#pragma once

#include "engine/platform/Wakeup.h"
#include "net/transport/peers/IPeer.h"
#include "net/transport/peers/PeerApi.h"
#include <atomic>
#include <deque>
#include <mutex>

namespace Torvane::NetworkLib {

// Owns one handle of the native peer module, and moves what that receives into pooled packets and a queue.
class Peer : public virtual IPeer {
public:
    ~Peer() override;

    bool Initialized() const;
    bool IsDisposed() const;
    PeerInfo OwnPeerInfo() const;

    void Shutdown() override;
    void Dispose() final;
    void Update() override;
    void AwaitTraffic(std::chrono::milliseconds upTo) final;
    void Interrupt() final { wakeup.Raise(); }
    PacketPoolItemRef ReceivePacket() final;
    bool Send(uint64_t guid, const PacketPoolItemRef& packet, PacketPriority priority, PacketReliability reliability,
              bool broadcast) override;
    void ApplyNetworkSimulator(const NetworkSimulatorParams& simulatorParams) final;

protected:
    Peer() = default;

    // Takes a new handle over; false for null.
    bool CreateIncomingPoolAndQueue(void* handle);
    // Called under the lock for each received packet. Queues it.
    virtual void ProcessIncomingPacket(PacketPoolItemRef incomingPacket);

    mutable std::recursive_mutex locker;
    void* peerPtr = nullptr;

private:
    const PeerApi peerApi;
    bool isDisposed = false;
    Shared<IncomingPacketPool> incomingPool;
    std::deque<PacketPoolItemRef> incomingQueue;
    Wakeup wakeup;
    // Those in AwaitTraffic, which uses the handle without the lock; Shutdown waits for them.
    std::atomic<int> waiters = 0;
};

} // namespace Torvane::NetworkLib
