/*
 * Carries messages between a peer and a derived socket. A send resolves its end point to a guid,
 * then either transmits at once or leaves the packet in that guid's queue, which the merging pass
 * later packs into shared datagrams. The receive pass drains the peer, splits merged packets and
 * hands each message that is not empty to ProcessIncomingPacket. The merging mutex guards the
 * waiting queues and the two merging flags, but is not held while sending. SetNetPeer comes before
 * any send or receive pass, as these use the peer.
 */
#include "net/transport/sockets/SocketBase.h"

#include "engine/core/Clock.h"
#include "engine/platform/RepeatingTimer.h"
#include "net/transport/ConsoleLogger.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/peers/ServerPeer.h"

#include <algorithm>

namespace Torvane::NetworkBase {

namespace {

// On the stepped clock.
constexpr double ReceivePeriod = 0.001;
// The longest sleep of the receive thread. What falls due by the clock shortens it to a millisecond.
constexpr std::chrono::milliseconds QuietWait(20);

const ConsoleClassLogger socketLogger("SocketBase");
// What a peer's malformed datagrams make of the receipt, as often as it sends them.
LineRateLimit brokenReceipts, tooLongMessages;

// Only logs; the caller goes on to send whatever the size. 24576 bytes pass in silence, 24577 to
// 32768 warn, and 32769 log an error.
void CheckMessageSize(size_t size) {
    constexpr uint32_t Limit = SocketBase::MaxBufferSize;
    if (size > Limit)
        socketLogger.Error("Buffer limit exceeded! [limit: {0}/ data: {1}]", Limit, size);
    else if (size > SocketBase::WarnBufferSize)
        socketLogger.Warn("Event size near max buffer limit! [limit: {0}/ data: {1}]", Limit, size);
}

// How many of the leading messages share a datagram. The first always goes, whatever its size.
size_t BatchLength(std::span<const PacketPoolItemRef> messages) {
    // With sizes of 150, 200 and 100, overhead included, the total reaches 450 at index 2, so two
    // messages go. A first message of 500 passes its own check, and the next one ends the batch at
    // 1.
    size_t total = 0;
    for (size_t count = 0; count < messages.size(); ++count) {
        total += Packet::PacketForMergingSingleOverhead + messages[count]->UserDataLength();
        if (total > SocketBase::MaxMergedUserDataSize && count > 0) return count;
    }
    return messages.size();
}

} // namespace

// Defined here because the unique_ptr members need RepeatingTimer as a complete type.
SocketBase::SocketBase() = default;
// Destroying a std::thread that is still joinable would terminate the process.
SocketBase::~SocketBase() { FinishReceiveDataLoop(); }

void SocketBase::SetNetPeer(Shared<NetworkLib::IPeer> peer) {
    netPeer = std::move(peer);
    outgoingPacketPool = MakeShared<NetworkLib::OutgoingPacketPool>();
    NetworkLib::PooledPacket::SetDefaultPacketPool(outgoingPacketPool);
}

Shared<NetworkLib::ServerPeer> SocketBase::NetServerPeer() const {
    return std::dynamic_pointer_cast<NetworkLib::ServerPeer>(netPeer);
}

void SocketBase::SendData(std::span<const uint8_t> data, const ComparableEndPoint& remoteEndPoint, bool reliable) {
    CheckMessageSize(data.size());
    const auto guid = netPeer->GetGuidByEndpoint(remoteEndPoint.Address(), remoteEndPoint.Port());
    if (!guid) return;
    const NetworkLib::PooledPacket packet(outgoingPacketPool);
    if (packet->FromUserBytes(data) && !Transmit(packet, *guid, reliable))
        socketLogger.Error("SocketBase: cannot sent {0} bytes to {1}", packet->DataLength(), remoteEndPoint.ToString());
}

void SocketBase::SendData(const PacketPoolItemRef& packet, const ComparableEndPoint& remoteEndPoint, bool reliable,
                          bool allowMerging) {
    const auto guid = netPeer->GetGuidByEndpoint(remoteEndPoint.Address(), remoteEndPoint.Port());
    if (!guid) return;
    // The order of the tests matters: a reliable packet never reaches the queue, and one that
    // QueueForMerging declines because merging is off is sent directly.
    if (reliable || !allowMerging || !QueueForMerging(packet, *guid)) SendData(packet, *guid, reliable);
}

void SocketBase::SendData(std::span<const PacketPoolItemRef> packets,
                          std::span<const ComparableEndPoint> remoteEndPoints, bool allowMerging) {
    // Reused by each call on this thread to save allocations. It points into the caller's span, so
    // its contents mean nothing after the call.
    thread_local std::vector<std::pair<const PacketPoolItemRef*, uint64_t>> known;
    known.clear();
    // Packets and end points pair up by index, and the shorter span sets the end. The look-ups
    // happen before the merging lock is taken, which keeps it brief.
    for (size_t i = 0; i < packets.size() && i < remoteEndPoints.size(); ++i)
        if (const auto guid = netPeer->GetGuidByEndpoint(remoteEndPoints[i].Address(), remoteEndPoints[i].Port()))
            known.emplace_back(&packets[i], *guid);
    if (allowMerging) {
        const double now = Clock::Seconds();
        std::scoped_lock lock(mergingMutex);
        if (isMerging) {
            for (const auto& [packet, guid] : known) {
                (*packet)->UserTimeStamp = now;
                (*packet)->DebugDumpUserData();
                packetMergingQueues[guid].push_back(*packet);
            }
            if (!known.empty()) WakeMergingLoop();
            return;
        }
    }
    for (const auto& [packet, guid] : known) SendData(*packet, guid, false);
}

void SocketBase::SendData(const PacketPoolItemRef& packet, uint64_t guid, bool reliable) {
    CheckMessageSize(packet->DataLength());
    if (!Transmit(packet, guid, reliable))
        socketLogger.Error("SocketBase: cannot sent {0} bytes to {1}", packet->DataLength(), guid);
}

// A remote may leave between the look-up and the send, which is no failure.
bool SocketBase::Transmit(const PacketPoolItemRef& packet, uint64_t guid, bool reliable) {
    using NetworkLib::PacketReliability;
    const auto reliability = reliable ? PacketReliability::Reliable : PacketReliability::Unreliable;
    return netPeer->Send(guid, packet, NetworkLib::PacketPriority::Medium, reliability, false) ||
           !netPeer->ContainsGuid(guid);
}

void SocketBase::StartReceiveDataLoop(bool startThread) {
    // Assigning to a std::thread that is still joinable would terminate the process. This also
    // means that a call with startThread false stops a running loop.
    FinishReceiveDataLoop();
    if (!startThread) return;
    if (Clock::IsStepped()) {
        receiveDataLoopTimer = std::make_unique<RepeatingTimer>(ReceivePeriod, [this] { ReceiveDataLoopIteration(); });
        return;
    }
    // Each start makes a new flag, so a detached thread from an earlier run keeps its cleared one
    // and is not revived.
    receiving = std::make_shared<std::atomic<bool>>(true);
    // The wait and the loop condition use the thread's own copies of the peer and the flag, which
    // outlive the socket.
    receiveDataLoopThread = std::thread([this, running = receiving, peer = netPeer] {
        for (peer->AwaitTraffic(QuietWait); *running; peer->AwaitTraffic(QuietWait)) {
            // An exception that left the thread function would terminate the process.
            try {
                ReceiveDataLoopIteration();
            } catch (const std::exception& error) {
                socketLogger.Error("The receive loop failed: {0}", error.what());
            }
        }
    });
}

void SocketBase::FinishReceiveDataLoop() {
    receiveDataLoopTimer.reset();
    // Covers a second call and a socket that never started a thread, whose netPeer may still be
    // null.
    if (!receiveDataLoopThread.joinable()) return;
    *receiving = false;
    // The flag is cleared first. Interrupted before that, the thread could find it still set and
    // go back to sleep.
    netPeer->Interrupt();
    // A handler that ends the socket runs on this very thread, which cannot join itself.
    if (receiveDataLoopThread.get_id() == std::this_thread::get_id())
        receiveDataLoopThread.detach();
    else
        receiveDataLoopThread.join();
}

void SocketBase::ReceiveDataLoopIteration() {
    netPeer->Update();
    // The root handle lasts for one turn and must outlive the raw pointers in subPackets. A
    // handler must not call this method, since a nested pass would refill subPackets during the
    // loop over it.
    while (const PacketPoolItemRef root = netPeer->ReceivePacket()) {
        if (root->ID() == NetworkLib::MessageID::ID_MESSAGE_TOO_LONG)
            OnMessageTooLong(root->Sender());
        else if (root->SplitMergedPacket(subPackets))
            for (Packet* message : subPackets) Deliver(root, *message);
        else
            Deliver(root, *root);
    }
}

void SocketBase::OnMessageTooLong(const NetworkLib::PeerInfo& remote) {
    socketLogger.Warn(tooLongMessages,
                      "Remote [ip: {0}] sent a message longer than the {1} bytes that a packet holds! "
                      "Its connection ends.",
                      remote.EndPoint().ToString(), NetworkLib::OutgoingPacketPool::PacketDataMaxLength - 1);
    if (const auto server = NetServerPeer()) server->DisconnectClient(remote.Guid);
}

void SocketBase::Deliver(const PacketPoolItemRef& root, Packet& message) {
    if (message.UserDataLength() == 0) return;
    // Caught for each message, so one that fails does not cost the others of the same datagram
    // their delivery.
    try {
        ProcessIncomingPacket(root, message);
    } catch (const std::exception& error) {
        socketLogger.Error(brokenReceipts, "{0}", error.what());
    }
}

void SocketBase::StartPacketMergingLoop(bool startThread) {
    FinishPacketMergingLoop();
    // A pass that finds nothing holds the timer until the next message, which then leaves at the pass that it
    // would have met had the timer gone on.
    std::unique_ptr<RepeatingTimer> timer;
    if (startThread)
        timer = std::make_unique<RepeatingTimer>(1.0 / PacketMergingLoopFrequency, RepeatingTimer::UntilIdle(),
                                                 [this] { return PacketMergingLoopIteration(); });
    std::scoped_lock lock(mergingMutex);
    // Set even without a timer; messages then wait until the owner calls
    // PacketMergingLoopIteration.
    isMerging = true;
    mergingLoopIdle = false;
    packetMergingLoopThread = std::move(timer);
}

void SocketBase::FinishPacketMergingLoop() {
    // Moved out under the lock but destroyed outside it: a pass takes the same lock, so waiting
    // here for a running pass while holding it would deadlock.
    std::unique_ptr<RepeatingTimer> timer;
    {
        std::scoped_lock lock(mergingMutex);
        timer = std::move(packetMergingLoopThread);
    }
    timer.reset();
    std::scoped_lock lock(mergingMutex);
    isMerging = false;
    // Messages still waiting are dropped, not sent. Later ones find isMerging false and go out
    // directly.
    packetMergingQueues.clear();
}

void SocketBase::WakeMergingLoop() {
    // Only the first message after an idle pass wakes the timer; the exchange clears the flag, so
    // those that follow skip the call.
    if (std::exchange(mergingLoopIdle, false) && packetMergingLoopThread) packetMergingLoopThread->Wake();
}

bool SocketBase::QueueForMerging(const PacketPoolItemRef& packet, uint64_t guid) {
    // Read before the lock, so that time spent waiting for it counts towards the message's delay.
    packet->UserTimeStamp = Clock::Seconds();
    std::scoped_lock lock(mergingMutex);
    if (!isMerging) return false;
    packet->DebugDumpUserData();
    packetMergingQueues[guid].push_back(packet);
    WakeMergingLoop();
    return true;
}

bool SocketBase::PacketMergingLoopIteration() {
    {
        std::scoped_lock lock(mergingMutex);
        // Swapping lets senders queue while this pass transmits. The map handed back holds known
        // guids with emptied vectors, whose capacity is reused.
        packetsForMerging.swap(packetMergingQueues);
    }
    for (auto queue = packetsForMerging.begin(); queue != packetsForMerging.end();) {
        auto& [guid, messages] = *queue;
        // A guid that has left loses its messages and its entry, which keeps the map from growing
        // with every remote that ever connected.
        const bool connected = netPeer->ContainsGuid(guid);
        if (connected) SendMerged(messages, guid);
        for (const PacketPoolItemRef& message : messages) message->DebugAssertAndClearUserDataDump();
        messages.clear();
        queue = connected ? std::next(queue) : packetsForMerging.erase(queue);
    }
    std::scoped_lock lock(mergingMutex);
    // Entries outlive their messages, so the vectors are tested, not the map. Testing and setting
    // the flag under one lock means a message is either seen here or finds the flag set and wakes
    // the timer.
    mergingLoopIdle = std::ranges::all_of(packetMergingQueues, [](const auto& queue) { return queue.second.empty(); });
    return !mergingLoopIdle;
}

void SocketBase::SendMerged(std::span<const PacketPoolItemRef> messages, uint64_t guid) {
    // A nanosecond more, so that a whole number of milliseconds is not rounded down.
    const double now = Clock::Seconds() + 1e-9;
    // Must precede the merging below, which packs these messages. The cast truncates: queued at
    // 2.0000 and sent at 2.0079 gives 7.
    for (const PacketPoolItemRef& message : messages)
        message->UserDelayMiliseconds = int64_t((now - message->UserTimeStamp) * 1000);

    while (!messages.empty()) {
        // At least 1, as messages is not empty here, so the span shrinks on each turn and the loop
        // ends even when a batch cannot be merged.
        const size_t count = BatchLength(messages);
        const auto merged = NetworkLib::PooledPacket::FromDefaultPool();
        if (merged->FromPacketsForMerging(messages.first(count))) SendData(merged, guid, false);
        messages = messages.subspan(count);
    }
}

} // namespace Torvane::NetworkBase
