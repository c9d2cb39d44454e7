#pragma once

#include "engine/core/Shared.h"
#include "net/transport/ComparableEndPoint.h"
#include "net/transport/packets/PacketPoolItemRef.h"
#include "net/transport/peers/IPeer.h"
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Torvane {
class RepeatingTimer;
}

namespace Torvane::NetworkLib {
class ServerPeer;
}

namespace Torvane::NetworkBase {

using NetworkLib::Packet;
using NetworkLib::PacketPoolItemRef;

// The transport end of one party: a peer, the thread that receives from it, and the thread that merges small
// messages. Any thread may send. The receive thread sleeps until its peer has traffic, so that a quiet connection
// costs nothing. On the stepped clock both loops run from its advances instead of on threads.
// Make it with MakeShared. A derived socket finishes the receive loop before its own members are destroyed.
class SocketBase : public std::enable_shared_from_this<SocketBase> {
public:
    static constexpr uint32_t MaxBufferSize = 32768;
    static constexpr uint32_t WarnBufferSize = 24576;
    static constexpr uint32_t MaxMergedUserDataSize = 400;
    static constexpr int PacketMergingLoopFrequency = 100;

    virtual ~SocketBase();

    virtual void Bind(const std::string& /*address*/, int /*port*/) {}
    // Null unless this is a server's socket.
    Shared<NetworkLib::ServerPeer> NetServerPeer() const;

    // A message to a remote that the peer does not know is dropped in silence.
    void SendData(std::span<const uint8_t> data, const ComparableEndPoint& remoteEndPoint, bool reliable);
    // The packet must not be changed afterwards: it may still be waiting in a queue.
    void SendData(const PacketPoolItemRef& packet, const ComparableEndPoint& remoteEndPoint, bool reliable,
                  bool allowMerging = false);
    void SendData(const PacketPoolItemRef& packet, uint64_t guid, bool reliable);
    // Unreliable packets, each to its own end point, queued for merging in one go.
    void SendData(std::span<const PacketPoolItemRef> packets, std::span<const ComparableEndPoint> remoteEndPoints,
                  bool allowMerging);

    // Without a thread, the owner calls the iterations itself. A loop is finished from outside its own thread.
    void StartReceiveDataLoop(bool startThread);
    void FinishReceiveDataLoop();
    void ReceiveDataLoopIteration();

    void StartPacketMergingLoop(bool startThread);
    void FinishPacketMergingLoop();
    // Whether messages came while it sent those that waited.
    bool PacketMergingLoopIteration();

protected:
    SocketBase();

    // Takes the peer and makes the socket's pool, which becomes the process's default one.
    void SetNetPeer(Shared<NetworkLib::IPeer> peer);

    // Called on the receive thread for each message that is not empty; what it throws is logged. To keep the
    // message beyond the call, keep a copy of the root handle.
    virtual void ProcessIncomingPacket(const PacketPoolItemRef& rootIncomingPacket, Packet& incomingPacket) = 0;
    // A remote of a server's peer sent more than the transport carries: the module refuses it, and the remote's
    // reliable messages would wait behind it until the connection timed out. Ends the connection.
    virtual void OnMessageTooLong(const NetworkLib::PeerInfo& remote);

    Shared<NetworkLib::IPeer> netPeer;
    Shared<NetworkLib::PacketPool> outgoingPacketPool;

private:
    using MergingQueues = std::unordered_map<uint64_t, std::vector<PacketPoolItemRef>>;

    void Deliver(const PacketPoolItemRef& root, Packet& message);
    bool QueueForMerging(const PacketPoolItemRef& packet, uint64_t guid);
    // Under the merging lock, after a message is queued.
    void WakeMergingLoop();
    void SendMerged(std::span<const PacketPoolItemRef> messages, uint64_t guid);
    bool Transmit(const PacketPoolItemRef& packet, uint64_t guid, bool reliable);

    std::vector<Packet*> subPackets; // the receive thread's

    std::mutex mergingMutex;
    bool isMerging = false;
    // The merging thread sleeps after a pass that left nothing waiting, until a message is queued.
    bool mergingLoopIdle = false;
    MergingQueues packetMergingQueues;
    MergingQueues packetsForMerging; // the merging thread's; the two are swapped at each pass

    std::unique_ptr<RepeatingTimer> receiveDataLoopTimer, packetMergingLoopThread;
    std::thread receiveDataLoopThread;
    // Shared with the thread, since a message that it delivers may destroy the socket.
    std::shared_ptr<std::atomic<bool>> receiving;
};

} // namespace Torvane::NetworkBase
