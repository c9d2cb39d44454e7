/*
 * Creates, hands out and drops the instance's single room. One lock covers each operation whole,
 * so a join cannot slip in while the room is being removed. A room is locked from inside this
 * lock, never the other way round.
 */
#include "server/room/RoomManager.h"

#include "net/transport/ConsoleLogger.h"
#include "server/ServerContext.h"
#include "server/room/Room.h"
#include "server/session/ServerPeer.h"

namespace Torvane::InstanceServer {
namespace {

const ConsoleClassLogger roomsLogger("RoomManager");

} // namespace

Shared<Logic::Room> RoomManager::GetActiveRoom() const {
    const std::scoped_lock lock(activeRoomLocker);
    return activeRoom;
}

Shared<Logic::Room> RoomManager::CreateAndJoinRoom(const Session& player, RoomConfig roomConfig) {
    const std::scoped_lock lock(activeRoomLocker);
    if (activeRoom) return nullptr;
    roomConfig.roomId = RoomId;
    activeRoom = MakeShared<Logic::Room>(server, std::move(roomConfig));
    // The room has to be in its shared pointer by now. The creator then joins an empty room, which
    // makes him its master client.
    activeRoom->Subscribe();
    activeRoom->JoinPlayer(player);
    return activeRoom;
}

void RoomManager::JoinRoom(const Session& player, int roomId) {
    const std::scoped_lock lock(activeRoomLocker);
    if (!activeRoom || activeRoom->Config().roomId != roomId) return;
    // A different build is only logged; the player joins all the same.
    if (const std::string& build = activeRoom->Config().buildVersion; player->BuildVersion() != build)
        roomsLogger.Warn("Player [netId: {0}][name: {1}][device id: {2}][build v: {3}]. Trying to connect to Room [id: "
                         "{4}][build v: {5}] with different build version!",
                         player->PlayerNetId(), player->PlayerName(), player->DeviceId(), player->BuildVersion(),
                         roomId, build);
    activeRoom->JoinPlayer(player);
}

void RoomManager::RemoveRoom(const Logic::Room& room) {
    const std::scoped_lock lock(activeRoomLocker);
    // Compares addresses, as every room has the same id. A second removal, or a late one from an
    // earlier room, leaves the current room alone.
    if (&room != activeRoom.get()) return;
    const RoomConfig& config = room.Config();
    roomsLogger.Info("The room [id:{0}][uid:{1}][build v: {2}] was removed.", config.roomId, config.uid,
                     config.buildVersion);
    // This may drop the last reference, so the config is read and logged before it.
    activeRoom = nullptr;
}

} // namespace Torvane::InstanceServer
