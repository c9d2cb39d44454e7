/*
 * Works out the process's role afresh on each call from the server socket and the listen flag, so
 * the answers change as a server starts or stops.
 */
#include "server/ServerMode.h"

#include "net/transport/sockets/ApplicationBase.h"
#include "server/ServerSettings.h"

namespace Torvane::InstanceServer::ServerMode {

bool IsClient() { return !IsInstanceServer(); }
bool IsListenServer() { return ServerSettings::AsksForListenServer() && IsInstanceServer(); }
bool IsDedicatedServer() { return !ServerSettings::AsksForListenServer() && IsInstanceServer(); }
bool IsInstanceServer() { return NetworkBase::ApplicationBase::GetServerSocket() != nullptr; }

} // namespace Torvane::InstanceServer::ServerMode
