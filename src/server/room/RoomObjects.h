#pragma once

#include "engine/core/OrderedMap.h"
#include "server/room/NetworkObject.h"

#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace Torvane::InstanceServer {

// The replicated objects of a room. Safe on any thread.
class RoomObjects {
public:
    // Ids must fit the 16 bits that a regular-data record gives them.
    static constexpr int NetIdLimit = 65535;

    // Gives the object the next id, or fails once they have run out: they are never reused.
    NetworkObject AddNetworkObject(NetworkObject object);
    // An object of the scene, under the id that it already has. False, after a warning, when that id is taken.
    bool AddStaticNetworkObject(NetworkObject object);
    // False when there is no such object.
    bool RemoveNetworkObject(int netId);
    bool CheckNetworkObjectOnDestroyed(int netId) const;
    // Whether the room holds the object or has held it.
    bool HasHeld(int netId) const;

    // Merges the changes in and returns the whole. Fails for a missing object.
    EventDictionary ChangeNetworkObjectParameters(int netId, const EventDictionary& parameters);
    // Fails for a missing object.
    EventDictionary GetNetworkObjectCustomParameters(int netId) const;
    void ChangeNetworkObjectOwnerNetId(int ownerNetId, int netId);
    std::optional<int> GetNetworkObjectOwnerNetId(int netId) const;
    // Gives all of one player's objects to another, and returns their ids.
    std::vector<int> HandOver(int oldOwnerNetId, int newOwnerNetId);

    // Snapshots.
    std::vector<NetworkObject> NetworkObjects() const;
    std::set<int> DestroyedStaticNetworkObjects() const;

    // Calls a function with the table of objects, under its lock.
    template <class Use> void WithTable(Use use) {
        const std::scoped_lock lock(networkObjectsListLocker);
        use(networkObjects);
    }
    template <class Use> void WithTable(Use use) const {
        const std::scoped_lock lock(networkObjectsListLocker);
        use(std::as_const(networkObjects));
    }

private:
    mutable std::mutex networkObjectsListLocker;
    OrderedMap<int, NetworkObject> networkObjects;
    // The last id given out or registered.
    int64_t networkObjectsCount = 1000;
    // Each is taken only inside the lock of the objects.
    mutable std::mutex destroyedNetworkObjectsLocker, destroyedStaticNetworkObjectsLocker;
    std::set<int> destroyedNetworkObjects, destroyedStaticNetworkObjects;
};

} // namespace Torvane::InstanceServer
