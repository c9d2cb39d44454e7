#pragma once

#include "net/transport/ComparableEndPoint.h"
#include <cstdint>
#include <memory>
#include <string>

namespace Torvane::NetworkLib {

class ClientDirectPeer;

// Who a remote is.
struct PeerInfo {
    uint64_t Guid = 0;
    uint32_t Address = 0; // IPv4, first octet in the lowest byte
    uint16_t Port = 0;
    std::weak_ptr<ClientDirectPeer> DirectPeer; // set for the client of the server's own process

    NetworkBase::ComparableEndPoint EndPoint() const { return {Address, Port}; }
    std::string ToString() const;
};

} // namespace Torvane::NetworkLib
