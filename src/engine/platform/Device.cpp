/*
 * Describes the Linux machine from system files and sysconf, with fallbacks for files that cannot
 * be read.
 */
#include "engine/platform/Device.h"

#include "engine/core/Strings.h"
#include "engine/platform/Files.h"

#include <fmt/core.h>
#include <functional>
#include <unistd.h>

namespace Torvane::Device {

const std::string& UniqueIdentifier() {
    static const std::string identifier = [] {
        const std::string machine = Files::Read("/etc/machine-id").value_or(std::to_string(gethostid()));
        // A change to the prefix or the format would give every machine a new identifier.
        return fmt::format("{0:016x}", std::hash<std::string>()("torvane " + machine));
    }();
    return identifier;
}

// Multiplies in 64 bits before shifting: 4194304 pages of 4096 bytes give 16384.
int MemoryMegabytes() { return int(std::int64_t(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE) >> 20); }

std::string ProcessorName() {
    for (const std::string& line : Strings::Split(Files::Read("/proc/cpuinfo").value_or(""), '\n'))
        if (line.starts_with("model name")) return std::string(Strings::Trim(line.substr(line.find(':') + 1)));
    return "unknown";
}

} // namespace Torvane::Device
