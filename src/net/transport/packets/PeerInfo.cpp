/*
 * Formats a remote's identity as text; DirectPeer shows N/A when unset or when its client is gone.
 */
#include "net/transport/packets/PeerInfo.h"

#include <fmt/core.h>

namespace Torvane::NetworkLib {

std::string PeerInfo::ToString() const {
    return fmt::format("Guid={0} EndPoint={1} DirectPeer = {2}", Guid, EndPoint().ToString(),
                       DirectPeer.expired() ? "N/A" : "ClientDirectPeer");
}

} // namespace Torvane::NetworkLib
