#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::Services {

// What the master asks of the instance manager for a new room.
struct InstanceOrder {
    int roomId = 0;
    uint8_t presetId = 0, maxPlayers = 0;
};

// Where a launched instance will listen, and what it proves itself with.
struct InstanceTicket {
    std::string guid, password, address;
    int port = 0;
};

class InstanceLauncher {
public:
    virtual ~InstanceLauncher() = default;
    // Nothing when no instance could be started; the reason is logged.
    virtual std::optional<InstanceTicket> Launch(const InstanceOrder& order) = 0;
};

} // namespace Torvane::Services
