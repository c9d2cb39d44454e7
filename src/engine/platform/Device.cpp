#include "engine/platform/Device.h"

#include "engine/platform/Files.h"

#include <fmt/core.h>
#include <functional>
#include <unistd.h>

namespace Torvane::Device {

const std::string& UniqueIdentifier() {
    static const std::string identifier = [] {
        const std::string machine = Files::Read("/etc/machine-id").value_or(std::to_string(gethostid()));
        return fmt::format("{0:016x}", std::hash<std::string>()("torvane " + machine));
    }();
    return identifier;
}

} // namespace Torvane::Device
