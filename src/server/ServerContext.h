#pragma once

#include "server/ServerOptions.h"
#include "server/ServerTimer.h"
#include "server/room/RoomManager.h"
#include "server/session/ClientManager.h"

#include <mutex>

namespace Torvane::InstanceServer {

// Everything that one running server consists of, above its socket.
struct ServerContext {
    ServerContext(SocketBase& socket, const ServerOptions& settings) : settings(settings), socket(socket) {}

    const ServerOptions settings;
    SocketBase& socket;

    // Event messages and timer ticks take turns under this lock, so a join never meets a time-out half way. Only the
    // relay of regular data runs beside them; what it touches says so, and has a lock of its own inside this one.
    std::mutex eventsLocker;
    ServerTimer timer;
    RoomManager rooms{*this};
    ClientManager clients{*this};
};

} // namespace Torvane::InstanceServer
