#pragma once

#include "net/transport/sockets/ApplicationBase.h"
#include "server/ServerOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace Torvane::InstanceServer {

// Starts and stops this process's instance server, from the main thread. On the stepped clock it has no threads.
class ServerApplication : public NetworkBase::ApplicationBase {
public:
    static void Start(const std::string& address, int port, const ServerOptions& settings = {});
    static void Stop();
    static bool IsServerRunning();

    // The people in the active room, in the order of their joining; none without a room.
    static std::optional<std::vector<std::string>> GetPlayerNamesList();
};

} // namespace Torvane::InstanceServer
