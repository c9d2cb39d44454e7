/*
 * Links a client to a server in the same process by passing packet handles through two queues,
 * with no copy of the bytes. Send fills the outgoing queue and interrupts the server;
 * DirectPushIncomingPacket fills the incoming one and wakes the client. connectLocker puts
 * connecting and shutting down in sequence, while locker guards the link and the queues.
 */
#include "net/transport/peers/ClientDirectPeer.h"

#include "net/transport/peers/ServerPeer.h"

namespace Torvane::NetworkLib {

bool ClientDirectPeer::Connect(const Shared<ServerPeer>& server) {
    std::scoped_lock connectLock(connectLocker);
    // The server is called without locker held; connectLocker alone keeps a second Connect or a
    // Shutdown out meanwhile.
    if (IsDisposed() || Connected() || !server->ConnectDirectClient(shared_from_this())) return false;
    const PeerInfo info = server->OwnPeerInfo();
    std::scoped_lock lock(locker);
    serverPeer = server;
    serverPeerInfo = info;
    return true;
}

bool ClientDirectPeer::IsDisposed() const {
    std::scoped_lock lock(locker);
    return isDisposed;
}

bool ClientDirectPeer::Connected() const {
    std::scoped_lock lock(locker);
    return serverPeer != nullptr;
}

PeerInfo ClientDirectPeer::ServerInfo() const {
    std::scoped_lock lock(locker);
    return serverPeer ? serverPeerInfo : PeerInfo{};
}

void ClientDirectPeer::Shutdown() {
    std::scoped_lock connectLock(connectLocker);
    std::unique_lock lock(locker);
    // Once this is null, Send and DirectPushIncomingPacket refuse packets, so nothing can enter
    // the queues after they are cleared below.
    Shared<ServerPeer> server = std::exchange(serverPeer, nullptr);
    lock.unlock();
    if (server) server->DisconnectDirectClient();
    // The server's last handle may be this one, and its end takes the server's own lock.
    server = nullptr;
    lock.lock();
    incomingQueue.clear();
    outgoingQueue.clear();
}

void ClientDirectPeer::Dispose() {
    std::scoped_lock connectLock(connectLocker);
    // Shutdown takes connectLocker again on this thread, so that mutex has to be recursive.
    Shutdown();
    std::scoped_lock lock(locker);
    isDisposed = true;
}

bool ClientDirectPeer::Send(uint64_t, const PacketPoolItemRef& packet, PacketPriority, PacketReliability, bool) {
    packet.AssertValid();
    std::scoped_lock lock(locker);
    if (!serverPeer) return false;
    outgoingQueue.push_back(packet);
    serverPeer->Interrupt();
    return true;
}

bool ClientDirectPeer::DirectPushIncomingPacket(const PacketPoolItemRef& outgoingPacket) {
    std::scoped_lock lock(locker);
    if (!serverPeer) return false;
    // FromNativeData sets the sender of packets off the network; this one skips that step, so the
    // identity saved by Connect is stamped on.
    outgoingPacket->OverrideSender(serverPeerInfo);
    incomingQueue.push_back(outgoingPacket);
    arrivals.Raise();
    return true;
}

void ClientDirectPeer::AwaitTraffic(std::chrono::milliseconds) {
    {
        std::scoped_lock lock(locker);
        if (!incomingQueue.empty()) return;
    }
    // Waits with locker released, since a push needs it before it can raise arrivals.
    arrivals.Wait();
}

PacketPoolItemRef ClientDirectPeer::Take(std::deque<PacketPoolItemRef>& queue) {
    std::scoped_lock lock(locker);
    // An empty queue gives an invalid handle, which the caller must test before use.
    if (queue.empty()) return {};
    PacketPoolItemRef packet = std::move(queue.front());
    queue.pop_front();
    return packet;
}

} // namespace Torvane::NetworkLib
