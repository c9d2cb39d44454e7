#pragma once

#include <string>
#include <vector>

namespace Torvane::InstanceServer::Launcher {

// Turns this process into a dedicated instance when its command line holds a launch, or into a listen server when
// the settings ask for one; otherwise the game goes on as a client. Called once the application hub is ready.
void LaunchInstance();

// Reads the eleven values after the argument that holds "LaunchInstance" into the network settings; the program's
// path comes first. False, with a line in the log, when there is no such argument or a value does not read.
bool ReadCommandLineArgs(const std::vector<std::string>& arguments);

} // namespace Torvane::InstanceServer::Launcher
