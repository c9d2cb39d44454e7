#pragma once

#include <string>

namespace Torvane::Device {

// The same on every run on this machine. It is derived from the machine's id, which it does not reveal.
const std::string& UniqueIdentifier();

int MemoryMegabytes();
std::string ProcessorName();

} // namespace Torvane::Device
