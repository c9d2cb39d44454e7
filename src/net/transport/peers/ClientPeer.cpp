#include "net/transport/peers/ClientPeer.h"

#include "engine/core/Clock.h"

#include <chrono>
#include <thread>

namespace Torvane::NetworkLib {

bool ClientPeer::Initialize() {
    std::scoped_lock lock(locker);
    if (IsDisposed()) return false;
    Shutdown();
    return CreateIncomingPoolAndQueue(clientApi.CreateClientPeer());
}

bool ClientPeer::Connect(const std::string& address, uint16_t port, const std::string& password) {
    std::scoped_lock lock(locker);
    if (!peerPtr || !clientApi.Connect(peerPtr, address.c_str(), port, password.c_str())) return false;
    connected = false;
    return true;
}

bool ClientPeer::WaitForConnected(int timeoutMs) {
    const int64_t deadline = Clock::Milliseconds() + timeoutMs;
    // The handshake runs on the system's time. A stepped clock reaches its deadline in a moment on a busy machine,
    // before the server's answer is in, and what is sent next would be lost: so there the clock stops and the wait
    // goes on until the system's time has run out too.
    const auto systemDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Connected()) {
        const bool clockRanOut = Clock::Milliseconds() >= deadline;
        if (clockRanOut && std::chrono::steady_clock::now() >= systemDeadline) break;
        Clock::Sleep(clockRanOut ? 0 : 0.001);
        if (Clock::IsStepped()) std::this_thread::sleep_for(std::chrono::microseconds(clockRanOut ? 1000 : 100));
        Update();
    }
    return Connected();
}

bool ClientPeer::Connected() const {
    std::scoped_lock lock(locker);
    return connected;
}

PeerInfo ClientPeer::ServerInfo() const {
    std::scoped_lock lock(locker);
    return connected ? serverInfo : PeerInfo{};
}

void ClientPeer::Disconnect() {
    std::scoped_lock lock(locker);
    if (peerPtr) clientApi.Disconnect(peerPtr);
    connected = false;
}

void ClientPeer::Shutdown() {
    std::scoped_lock lock(locker);
    Disconnect();
    Peer::Shutdown();
}

void ClientPeer::ProcessIncomingPacket(PacketPoolItemRef incomingPacket) {
    switch (ClientPeerApi::ProcessIncomingPacket(*incomingPacket)) {
    case ClientPacketType::ConnectionRequestAccepted:
    case ClientPacketType::AlreadyConnected:
        connected = true;
        serverInfo = incomingPacket->Sender();
        break;
    case ClientPacketType::DisconnectNotification:
    case ClientPacketType::ConnectionLost:
    case ClientPacketType::ConnectionAttemptFailed: connected = false; break;
    case ClientPacketType::Default: Peer::ProcessIncomingPacket(std::move(incomingPacket)); break;
    }
}

} // namespace Torvane::NetworkLib
