#pragma once

#include "net/transport/SharedSlot.h"
#include "net/transport/serialization/Point.h"
#include "server/Forward.h"
#include "server/ServerOptions.h"
#include "server/room/RoomConfig.h"

#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Torvane::InstanceServer {

class RoomObjects;

using NetIdSet = std::unordered_set<int>;

// One cell of the interest grid: a rectangle that holds x from xMin up to xMax and y from yMin up to yMax.
class InterestsZone {
public:
    InterestsZone(uint8_t xIndex, uint8_t yIndex, float xMin, float xMax, float yMin, float yMax);

    bool Contains(NetworkLib::Point2 point) const;
    bool IsIntersectCircle(NetworkLib::Point2 circleCenter, float radius) const;

    void Add(int netId) { networkObjects.insert(netId); }
    void Remove(int netId) { networkObjects.erase(netId); }
    void Clear() { networkObjects.clear(); }
    size_t Count() const { return networkObjects.size(); }
    void GetNetworkObjectNetIds(NetIdSet& set) const { set.insert(networkObjects.begin(), networkObjects.end()); }
    // Moves the ids of the source that this cell holds into the result.
    void GetFilteredNetworkObjectNetIds(NetIdSet& source, NetIdSet& result) const;
    std::string ToString() const;

    uint8_t xIndex, yIndex;
    float xMin, xMax, yMin, yMax;
    float width, height, halfWidth, halfHeight;
    NetworkLib::Point2 center;

private:
    NetIdSet networkObjects;
};

// Divides the map into cells and files each object into one. A player sees the objects of the cells that touch a
// circle around it, judged by where they were at the last rebuild; objects that are always updated, or lie in no
// cell, go to everybody. The grid's x and y are world X and Z. A map smaller than one cell has no cells at all.
class InterestsManager {
public:
    // No cell: the object goes to everybody, or is newer than the last rebuild.
    static constexpr int NoZone = -1;

    InterestsManager(const RoomConfig& config, const ServerOptions& settings);

    // Refiles every object, unless the last rebuild is too recent.
    void UpdateInterestsZones(const RoomObjects& objects);

    // These are safe on any thread, beside a rebuild.
    NetIdSet GetAlwaysUpdateNetworkObjects() const;
    // Moves those of the ids that lie near the position into the result.
    void GetFilteredNetworkObjectsInInterestsRadius(NetworkLib::Point2 position, NetIdSet& networkObjects,
                                                    NetIdSet& filteredNetworkObjects) const;
    // Every id filed in a cell near the position.
    NetIdSet GetNetworkObjectsInInterestsRadius(NetworkLib::Point2 position) const;

    // The relay's way to the same answers: the cell of each view once per record (Everybody for those that are
    // always updated), then a test per receiver.
    static constexpr int Everybody = -2;
    void LocateNetworkObjects(std::span<const int> netIds, std::vector<int>& zones) const;
    bool IsZoneInInterestsRadius(int zone, NetworkLib::Point2 position) const;

    float MinX() const { return minX; }
    float MaxX() const { return maxX; }
    float MinY() const { return minY; }
    float MaxY() const { return maxY; }
    float Width() const { return maxX - minX; }
    float Height() const { return maxY - minY; }
    uint8_t CountX() const { return countX; }
    uint8_t CountY() const { return countY; }
    bool InterestsZonesInitialized() const { return interestsZonesInitialized; }
    // A copy of the cells as the last rebuild filled them.
    std::vector<InterestsZone> Zones() const;

private:
    // What one rebuild filed. It never changes, so queries read it while the next one is made.
    struct Filing {
        std::vector<InterestsZone> zones;
        // Everybody for the objects that are always updated.
        std::unordered_map<int, int> zoneOfNetworkObject;
    };

    int ZoneIndexAt(NetworkLib::Point2 position) const;
    // The first and last cell index along one axis that a circle's bounding square reaches, clamped to the grid.
    static std::pair<int, int> IndexRange(float center, float radius, float min, float delta, int count);

    const float interestsZonesUpdateRate, playerInterestsZoneRadius, interestsZoneDensity;
    const float minX, maxX, minY, maxY;
    const uint8_t countX, countY;
    float deltaXPerZone = 0, deltaYPerZone = 0;
    bool interestsZonesInitialized = false;
    // The empty cells, which every rebuild copies.
    std::vector<InterestsZone> interestsZones;
    SharedSlot<const Filing> filing;
    mutable std::mutex alwaysUpdateNetworkObjectsLocker;
    NetIdSet alwaysUpdateNetworkObjects;
    int64_t nextUpdateTime = 0;
};

} // namespace Torvane::InstanceServer
