#pragma once

#include "net/transport/SharedSlot.h"
#include "net/transport/serialization/Point.h"
#include "server/Forward.h"
#include "server/ServerOptions.h"
#include "server/room/RoomConfig.h"

#include <unordered_map>

namespace Torvane::InstanceServer {

class RoomObjects;

// Who is sent an object's regular data.
struct Audience {
    enum class Kind : uint8_t { Nobody, Everybody, NearZone };

    Kind kind = Kind::Nobody;
    NetworkLib::Point2 zoneCenter;
};

// Divides the map into cells and files each object into one. A player sees the objects of the cells that touch a
// circle around it, judged by where they were at the last rebuild. The grid's x and y are world X and Z.
class InterestsManager {
public:
    // The result of one rebuild. It never changes, so the relay reads it while the next one is made.
    using Filing = std::unordered_map<int, Audience>;

    InterestsManager(const RoomConfig& config, const ServerOptions& settings);

    // Rebuilds the filing, unless the last one is too recent.
    void UpdateInterestsZones(RoomObjects& objects);

    // These are safe on any thread.
    Shared<const Filing> CurrentFiling() const { return filing.Get(); }
    // An object that is newer than the filing has to wait for the next, unless the map is too small for a grid.
    Audience AudienceOf(const Filing& current, int netId) const;
    bool Includes(const Audience& audience, NetworkLib::Point2 player) const;

private:
    bool HasZones() const { return countX > 0 && countY > 0; }
    Audience AudienceAt(NetworkLib::Point2 position) const;

    const float interestsZonesUpdateRate, playerInterestsZoneRadius;
    const NetworkLib::Point2 min, max;
    const uint8_t countX, countY;
    float deltaXPerZone = 0, deltaYPerZone = 0;
    double nextUpdateTime = 0;
    SharedSlot<const Filing> filing;
};

} // namespace Torvane::InstanceServer
