#pragma once

#include "server/Forward.h"
#include "server/room/RoomConfig.h"

#include <mutex>

namespace Torvane::InstanceServer {

// Owns the one room that an instance hosts at a time.
class RoomManager {
public:
    static constexpr int RoomId = 1;

    explicit RoomManager(ServerContext& server) : server(server) {}

    Shared<Logic::Room> GetActiveRoom() const;
    // Null while there is a room already.
    Shared<Logic::Room> CreateAndJoinRoom(const Session& player, RoomConfig roomConfig);
    // The player's current room tells whether it got in.
    void JoinRoom(const Session& player, int roomId);
    void RemoveRoom(const Logic::Room& room);

private:
    ServerContext& server;
    mutable std::mutex activeRoomLocker;
    Shared<Logic::Room> activeRoom;
};

} // namespace Torvane::InstanceServer
