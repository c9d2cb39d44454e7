/*
 * Keeps three process-wide socket slots behind static getters and setters: a set moves the
 * caller's handle into the slot, and a get hands out a shared handle to what the slot holds.
 */
#include "net/transport/sockets/ApplicationBase.h"

#include "net/transport/SharedSlot.h"

namespace Torvane::NetworkBase {

namespace {

// Initialised before any dynamic initialiser runs, so a static object in another source file can
// already call the getters.
constinit SharedSlot<SocketBase> clientSocket, serverSocket, masterServerClientSocket;

} // namespace

Shared<SocketBase> ApplicationBase::GetClientSocket() { return clientSocket.Get(); }
void ApplicationBase::SetClientSocket(Shared<SocketBase> socket) { clientSocket.Set(std::move(socket)); }

Shared<SocketBase> ApplicationBase::GetServerSocket() { return serverSocket.Get(); }
void ApplicationBase::SetServerSocket(Shared<SocketBase> socket) { serverSocket.Set(std::move(socket)); }

Shared<SocketBase> ApplicationBase::GetMasterServerClientSocket() { return masterServerClientSocket.Get(); }
void ApplicationBase::SetMasterServerClientSocket(Shared<SocketBase> socket) {
    masterServerClientSocket.Set(std::move(socket));
}

} // namespace Torvane::NetworkBase
