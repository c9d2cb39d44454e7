#pragma once

#include <string>

namespace Torvane {

// A signal between processes of one machine, known by its name, which an outside launcher creates and waits on.
namespace NamedSignal {

// Sets the signal of that name, if some process has created it, and tells whether one had.
bool SetIfExists(const std::string& name);

} // namespace NamedSignal

} // namespace Torvane
