/*
 * Formats a room player as one line of text; sessionId is left out of it.
 */
#include "net/transport/records/RoomPlayerData.h"

#include <fmt/core.h>

namespace Torvane::NetworkBase {

std::string RoomPlayerData::ToString() const {
    return fmt::format("id: {0} | name: {1} | ip: {2} | isMaster {3}", playerId, name, endPoint,
                       isMasterClient ? "True" : "False");
}

} // namespace Torvane::NetworkBase
