#include "net/transport/peers/IPeer.h"

#include <algorithm>
#include <thread>

namespace Torvane::NetworkLib {

void IPeer::AwaitTraffic(std::chrono::milliseconds upTo) {
    std::this_thread::sleep_for(std::min(upTo, std::chrono::milliseconds(1)));
}

// A server's guid is never 0, so one reading of ServerInfo also tells whether there is a connection.

bool IClientPeer::Send(const PacketPoolItemRef& packet, PacketPriority priority, PacketReliability reliability) {
    const uint64_t server = ServerInfo().Guid;
    return server != 0 && Send(server, packet, priority, reliability, false);
}

bool IClientPeer::ContainsGuid(uint64_t guid) const { return guid != 0 && guid == ServerInfo().Guid; }

std::optional<uint64_t> IClientPeer::GetGuidByEndpoint(uint32_t address, uint16_t port) const {
    const PeerInfo server = ServerInfo();
    const bool matches = (address == server.Address && port == server.Port) || (address == 0 && port == 0);
    return server.Guid != 0 && matches ? std::optional(server.Guid) : std::nullopt;
}

} // namespace Torvane::NetworkLib
