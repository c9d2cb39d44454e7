#pragma once

#include <cstdint>
#include <string>

namespace Torvane::NetworkBase {

// A summary of one player of a room, as the server knows it.
struct RoomPlayerData {
    uint32_t sessionId = 0;
    int playerId = 0;
    std::string name;
    std::string endPoint;
    bool isMasterClient = false;

    std::string ToString() const;
};

} // namespace Torvane::NetworkBase
