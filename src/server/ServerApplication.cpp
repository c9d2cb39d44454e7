/*
 * Fills, empties and queries the one server socket slot that ApplicationBase holds for the
 * process. Whether a server runs is simply whether that slot holds a ServerSocket, so Start fills
 * it first and Stop empties it last.
 */
#include "server/ServerApplication.h"

#include "net/transport/ConsoleLogger.h"
#include "net/transport/peers/ServerPeer.h"
#include "net/transport/protocol/DataConst.h"
#include "server/ServerSocket.h"
#include "server/room/Room.h"

namespace Torvane::InstanceServer {
namespace {

const ConsoleClassLogger applicationLogger("ServerApplication");

Shared<ServerSocket> RunningSocket() {
    return std::dynamic_pointer_cast<ServerSocket>(ApplicationBase::GetServerSocket());
}

} // namespace

void ServerApplication::Start(const std::string& address, int port, const ServerOptions& settings) {
    if (IsServerRunning()) Stop();
    const auto socket = MakeShared<ServerSocket>(settings, MakeShared<NetworkLib::ServerPeer>());
    // Set ahead of the bind, which only logs a failure: IsServerRunning then tells that a server
    // was started, not that anyone can reach it.
    SetServerSocket(socket);
    socket->Bind(address, port);
    socket->StartLoops();
    applicationLogger.Info("Server is running. API v [{0}]. Min supported API v [{1}]",
                           DataConst::NetworkApiVersion.ToString(),
                           DataConst::MinSupportedNetworkApiVersion.ToString());
}

void ServerApplication::Stop() {
    applicationLogger.Info("Server is stopping");
    if (const auto socket = RunningSocket()) socket->ShutDown();
    SetServerSocket(nullptr);
}

bool ServerApplication::IsServerRunning() { return RunningSocket() != nullptr; }

std::optional<std::vector<std::string>> ServerApplication::GetPlayerNamesList() {
    const auto socket = RunningSocket();
    if (!socket) return std::nullopt;
    // Timer ticks take the same lock, so none of them runs between the lookup of the room and the
    // copying of its names.
    const std::scoped_lock lock(socket->Context().eventsLocker);
    const auto room = socket->Context().rooms.GetActiveRoom();
    return room ? std::optional(room->GetPlayerNamesList()) : std::nullopt;
}

} // namespace Torvane::InstanceServer
