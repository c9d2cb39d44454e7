#include "net/transport/peers/ServerPeer.h"

#include "net/transport/peers/ClientDirectPeer.h"

namespace Torvane::NetworkLib {

namespace {

constexpr uint64_t DirectClientGuid = 0;

uint64_t EndPointKey(uint32_t address, uint16_t port) { return uint64_t(address) << 32 | port; }

} // namespace

bool ServerPeer::Initialize(const std::string& addressMask, uint16_t port, const std::string& password,
                            int maxClients) {
    std::scoped_lock lock(locker);
    if (IsDisposed()) return false;
    Shutdown();
    return CreateIncomingPoolAndQueue(
        serverApi.CreateServerPeer(addressMask.c_str(), port, password.c_str(), maxClients));
}

void ServerPeer::Shutdown() {
    std::scoped_lock lock(locker);
    for (const auto& [guid, client] : std::unordered_map(clients)) DisconnectClient(guid);
    {
        std::scoped_lock tablesLock(tablesLocker);
        clients.clear();
        guidByEndpoint.clear();
    }
    Peer::Shutdown();
}

void ServerPeer::DisconnectClient(uint64_t guid) {
    std::scoped_lock lock(locker);
    if (!clients.contains(guid)) return;
    if (guid == DirectClientGuid)
        DisconnectDirectClient();
    else
        serverApi.CloseConnection(peerPtr, guid);
}

bool ServerPeer::ContainsGuid(uint64_t guid) const {
    std::shared_lock lock(tablesLocker);
    return clients.contains(guid);
}

std::optional<uint64_t> ServerPeer::GetGuidByEndpoint(uint32_t address, uint16_t port) const {
    std::shared_lock lock(tablesLocker);
    const auto found = guidByEndpoint.find(EndPointKey(address, port));
    return found == guidByEndpoint.end() ? std::nullopt : std::optional(found->second);
}

void ServerPeer::Update() {
    std::scoped_lock lock(locker);
    Peer::Update();
    PumpDirectClient();
}

bool ServerPeer::Send(uint64_t guid, const PacketPoolItemRef& packet, PacketPriority priority,
                      PacketReliability reliability, bool broadcast) {
    std::scoped_lock lock(locker);
    const auto direct = guid == DirectClientGuid ? clients.find(guid) : clients.end();
    if (direct == clients.end()) return Peer::Send(guid, packet, priority, reliability, broadcast);
    if (const auto directPeer = direct->second.DirectPeer.lock()) directPeer->DirectPushIncomingPacket(packet);
    return true;
}

bool ServerPeer::ConnectDirectClient(const Shared<ClientDirectPeer>& clientDirectPeer) {
    std::scoped_lock lock(locker);
    return peerPtr && AddClient({.Guid = DirectClientGuid, .DirectPeer = clientDirectPeer});
}

void ServerPeer::DisconnectDirectClient() {
    std::scoped_lock lock(locker);
    // Its last message is the one that ends its session.
    PumpDirectClient();
    RemoveClient(DirectClientGuid);
}

void ServerPeer::PumpDirectClient() {
    const auto direct = clients.find(DirectClientGuid);
    const auto directPeer = direct == clients.end() ? nullptr : direct->second.DirectPeer.lock();
    if (!directPeer) return;
    while (PacketPoolItemRef packet = directPeer->DirectPickOutgoingPacket()) {
        packet->OverrideSender(direct->second);
        Peer::ProcessIncomingPacket(std::move(packet));
    }
}

void ServerPeer::ProcessIncomingPacket(PacketPoolItemRef incomingPacket) {
    switch (ServerPeerApi::ProcessIncomingPacket(*incomingPacket)) {
    case ServerPacketType::NewIncomingConnection:
    case ServerPacketType::AlreadyConnected: AddClient(incomingPacket->Sender()); break;
    case ServerPacketType::DisconnectNotification:
    case ServerPacketType::ConnectionLost: RemoveClient(incomingPacket->Sender().Guid); break;
    case ServerPacketType::Default: Peer::ProcessIncomingPacket(std::move(incomingPacket)); break;
    }
}

bool ServerPeer::AddClient(const PeerInfo& client) {
    {
        std::scoped_lock lock(tablesLocker);
        if (!clients.emplace(client.Guid, client).second) return false;
        guidByEndpoint[EndPointKey(client.Address, client.Port)] = client.Guid;
    }
    if (OnClientConnected) OnClientConnected(client);
    return true;
}

void ServerPeer::RemoveClient(uint64_t guid) {
    std::unique_lock lock(tablesLocker);
    const auto removed = clients.extract(guid);
    if (!removed) return;
    const PeerInfo& client = removed.mapped();
    // A newer connection may have taken the end point over.
    const auto endPoint = guidByEndpoint.find(EndPointKey(client.Address, client.Port));
    if (endPoint != guidByEndpoint.end() && endPoint->second == guid) guidByEndpoint.erase(endPoint);
    lock.unlock();
    if (OnClientDisconnected) OnClientDisconnected(client);
}

} // namespace Torvane::NetworkLib
