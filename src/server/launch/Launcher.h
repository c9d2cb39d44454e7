#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane::InstanceServer::Launcher {

// Turns this process into a dedicated instance when its command line holds a launch, or into a listen server when
// the settings ask for one; otherwise the game goes on as a client. Called once the application hub is ready.
void LaunchInstance();

// Reads the eleven values after the argument that holds "LaunchInstance" into the network settings; the program's
// path comes first. False, with a line in the log, when there is no such argument or a value does not read.
bool ReadCommandLineArgs(const std::vector<std::string>& arguments);

// The arguments, one a line, as they may be logged: the access password of a launch never is.
std::string LoggableArguments(std::vector<std::string> arguments);
// A whole number of the type's range, signed or not; throws with a message that shows the text.
template <class T> T ReadNumber(const std::string& word);
extern template uint8_t ReadNumber<uint8_t>(const std::string&);
extern template int32_t ReadNumber<int32_t>(const std::string&);

} // namespace Torvane::InstanceServer::Launcher
