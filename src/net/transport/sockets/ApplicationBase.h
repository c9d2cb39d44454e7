#pragma once

#include "engine/core/Shared.h"

namespace Torvane::NetworkBase {

class SocketBase;

// The process's three sockets, each null while it is not open. Safe on any thread.
class ApplicationBase {
public:
    // The game client's socket to the instance server.
    static Shared<SocketBase> GetClientSocket();
    static void SetClientSocket(Shared<SocketBase> socket);

    // Having one is what makes the process an instance server.
    static Shared<SocketBase> GetServerSocket();
    static void SetServerSocket(Shared<SocketBase> socket);

    static Shared<SocketBase> GetMasterServerClientSocket();
    static void SetMasterServerClientSocket(Shared<SocketBase> socket);
};

} // namespace Torvane::NetworkBase
