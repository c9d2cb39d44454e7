#pragma once

namespace Torvane {

// What this process is right now. It counts as a client until its server has started. Safe on any thread.
namespace InstanceServer::ServerMode {

bool IsClient();
// A player's game that also hosts the room.
bool IsListenServer();
bool IsDedicatedServer();
// Either kind of server.
bool IsInstanceServer();

} // namespace InstanceServer::ServerMode

namespace ServerMode = InstanceServer::ServerMode;

} // namespace Torvane
