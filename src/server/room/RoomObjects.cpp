/*
 * Keeps a room's networked objects by id, along with the ids of those destroyed. Every access to
 * the table goes through networkObjectsListLocker, and what leaves it is a copy, so callers hold
 * no pointers into it. Where a destroyed-set lock is needed as well, it is taken second. Objects
 * made in play and objects of the scene share one id space, which the counter keeps apart.
 */
#include "server/room/RoomObjects.h"

#include "net/transport/ConsoleLogger.h"
#include "net/transport/protocol/ProtocolError.h"

namespace Torvane::InstanceServer {
namespace {

const ConsoleClassLogger objectsLogger("Room");

} // namespace

NetworkObject RoomObjects::AddNetworkObject(NetworkObject object) {
    const std::scoped_lock lock(networkObjectsListLocker);
    // Counting starts at 1000, so the first id is 1001 and the last is 65534. The counter rises
    // before the test and is not put back on failure, so every later call fails too.
    if (++networkObjectsCount >= NetIdLimit)
        throw ProtocolError("AddNetworkObject failed because of networkObjectsCount = {0}", networkObjectsCount);
    object.netId = int(networkObjectsCount);
    networkObjects.try_emplace(object.netId, object);
    return object;
}

bool RoomObjects::AddStaticNetworkObject(NetworkObject object) {
    const std::scoped_lock lock(networkObjectsListLocker);
    // Lifts the counter past the scene's id so that AddNetworkObject cannot give it out again:
    // after a static 2000 the next id is 2001, while a static 500 leaves the counter where it was.
    networkObjectsCount = std::max<int64_t>(networkObjectsCount, object.netId);
    object.isStatic = true;
    if (networkObjects.try_emplace(object.netId, object).second) return true;
    objectsLogger.Warn("NetworkObject [netiId {0}] is already exist! Can't add", object.netId);
    return false;
}

bool RoomObjects::RemoveNetworkObject(int netId) {
    const std::scoped_lock lock(networkObjectsListLocker);
    const NetworkObject* object = networkObjects.Find(netId);
    if (!object) {
        objectsLogger.Warn("NetworkObject with [netId: {0}] not found!", netId);
        return false;
    }
    {
        const std::scoped_lock destroyedLock(destroyedNetworkObjectsLocker);
        // Noted before the erase, so CheckNetworkObjectOnDestroyed, which does not take the
        // table's lock, may already say yes while the object is still in the table.
        destroyedNetworkObjects.insert(netId);
    }
    // The pointer leads into the table, so the flag has to be read before the erase below.
    if (object->isStatic) {
        const std::scoped_lock destroyedLock(destroyedStaticNetworkObjectsLocker);
        destroyedStaticNetworkObjects.insert(netId);
    }
    return networkObjects.erase(netId);
}

bool RoomObjects::CheckNetworkObjectOnDestroyed(int netId) const {
    const std::scoped_lock lock(destroyedNetworkObjectsLocker);
    return destroyedNetworkObjects.contains(netId);
}

bool RoomObjects::HasHeld(int netId) const {
    const std::scoped_lock lock(networkObjectsListLocker);
    // Both looks happen under the table's lock, so a removal falls wholly before or after them.
    return networkObjects.Find(netId) || CheckNetworkObjectOnDestroyed(netId);
}

EventDictionary RoomObjects::ChangeNetworkObjectParameters(int netId, const EventDictionary& parameters) {
    const std::scoped_lock lock(networkObjectsListLocker);
    NetworkObject* object = networkObjects.Find(netId);
    if (!object)
        throw ProtocolError("NetworkObject [netId: {0}] has no parameters to change: it does not exist", netId);
    object->customParameters.Merge(parameters);
    // Returns a copy of the merged whole, taken under the same lock, so no other change can come
    // between the merge and the answer.
    return object->customParameters;
}

EventDictionary RoomObjects::GetNetworkObjectCustomParameters(int netId) const {
    const std::scoped_lock lock(networkObjectsListLocker);
    const NetworkObject* object = networkObjects.Find(netId);
    if (!object) throw ProtocolError("NetworkObject [netId: {0}] does not exist", netId);
    return object->customParameters;
}

void RoomObjects::ChangeNetworkObjectOwnerNetId(int ownerNetId, int netId) {
    const std::scoped_lock lock(networkObjectsListLocker);
    if (NetworkObject* object = networkObjects.Find(netId))
        object->ownerNetId = ownerNetId;
    else
        objectsLogger.Warn("NetworkObject [netid: {0}] not found!", netId);
}

std::optional<int> RoomObjects::GetNetworkObjectOwnerNetId(int netId) const {
    const std::scoped_lock lock(networkObjectsListLocker);
    const NetworkObject* object = networkObjects.Find(netId);
    // A missing object needs an answer of its own, because 0 can be a real player's id once the
    // room's counter has wrapped.
    return object ? std::optional(object->ownerNetId) : std::nullopt;
}

std::vector<int> RoomObjects::HandOver(int oldOwnerNetId, int newOwnerNetId) {
    const std::scoped_lock lock(networkObjectsListLocker);
    std::vector<int> netIds;
    // One lock spans the loop, so no reader finds the objects divided between the two owners. A
    // player who owned none gives an empty list.
    for (auto& [netId, object] : networkObjects) {
        if (object.ownerNetId != oldOwnerNetId) continue;
        object.ownerNetId = newOwnerNetId;
        netIds.push_back(netId);
    }
    return netIds;
}

std::vector<NetworkObject> RoomObjects::NetworkObjects() const {
    const std::scoped_lock lock(networkObjectsListLocker);
    std::vector<NetworkObject> snapshot;
    for (const auto& [netId, object] : networkObjects) snapshot.push_back(object);
    return snapshot;
}

std::set<int> RoomObjects::DestroyedStaticNetworkObjects() const {
    const std::scoped_lock lock(destroyedStaticNetworkObjectsLocker);
    return destroyedStaticNetworkObjects;
}

} // namespace Torvane::InstanceServer
