/*
 * Forward declarations and the session aliases, so that a header can name a shared session without
 * including its class.
 */
#pragma once

#include "engine/core/Shared.h"
#include "net/transport/protocol/ProtocolCodes.h"

#include <vector>

namespace Torvane::InstanceServer {

using namespace NetworkBase;

struct ServerContext;

namespace Logic {
class Room;
}

namespace ServerClient {
class ServerPeer;
}

using Session = Shared<ServerClient::ServerPeer>;
using Sessions = std::vector<Session>;

} // namespace Torvane::InstanceServer
