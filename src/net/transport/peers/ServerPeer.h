#pragma once

#include "net/transport/peers/Peer.h"
#include <functional>
#include <shared_mutex>
#include <unordered_map>

namespace Torvane::NetworkLib {

class ClientDirectPeer;

// Accepts many remotes over the network, and one client of its own process, which it knows as guid 0 at 0.0.0.0:0.
class ServerPeer final : public Peer, public IServerPeer {
public:
    // Called under the peer's lock, on the thread that noticed.
    std::function<void(const PeerInfo&)> OnClientConnected, OnClientDisconnected;

    bool Initialize(const std::string& addressMask, uint16_t port, const std::string& password, int maxClients);
    void Shutdown() override;
    void DisconnectClient(uint64_t guid);

    bool ContainsGuid(uint64_t guid) const override;
    std::optional<uint64_t> GetGuidByEndpoint(uint32_t address, uint16_t port) const override;
    void Update() override;
    bool Send(uint64_t guid, const PacketPoolItemRef& packet, PacketPriority priority, PacketReliability reliability,
              bool broadcast) override;

    bool ConnectDirectClient(const Shared<ClientDirectPeer>& clientDirectPeer);
    void DisconnectDirectClient();

private:
    void ProcessIncomingPacket(PacketPoolItemRef incomingPacket) override;
    bool AddClient(const PeerInfo& client);
    void RemoveClient(uint64_t guid);
    void PumpDirectClient();

    const ServerPeerApi serverApi;
    // Changing the tables takes this lock inside the peer's, so that a look-up never waits for a network pass.
    mutable std::shared_mutex tablesLocker;
    std::unordered_map<uint64_t, PeerInfo> clients;
    std::unordered_map<uint64_t, uint64_t> guidByEndpoint;
};

} // namespace Torvane::NetworkLib
