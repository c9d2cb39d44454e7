/*
 * Sorts a room's objects into a grid of cells and answers which of them lie near a position. A
 * rebuild fills a fresh copy of the empty cells from the object table, then publishes it whole
 * through the shared slot. Each query takes the current filing once and works on that, so a
 * rebuild that finishes meanwhile does not disturb it. Answers therefore use the cells of the last
 * rebuild, while the position asked about is the caller's own.
 */
#include "server/room/InterestsManager.h"

#include "engine/core/Clock.h"
#include "net/transport/ConsoleLogger.h"
#include "server/room/RoomObjects.h"

#include <algorithm>
#include <cmath>

namespace Torvane::InstanceServer {
namespace {

using NetworkLib::Point2;
namespace MathUtils = NetworkLib::MathUtils;

constexpr int64_t MaxUpdateTicks = 6'000'000;

const ConsoleClassLogger interestsLogger("InterestsManager");

int64_t NowTicks() { return int64_t(Clock::Seconds() * double(Clock::TicksPerSecond)); }

} // namespace

InterestsZone::InterestsZone(uint8_t xIndex, uint8_t yIndex, float xMin, float xMax, float yMin, float yMax)
    : xIndex(xIndex), yIndex(yIndex), xMin(xMin), xMax(xMax), yMin(yMin), yMax(yMax), width(xMax - xMin),
      height(yMax - yMin), halfWidth(width / 2), halfHeight(height / 2), center{(xMin + xMax) / 2, (yMin + yMax) / 2} {}

// The upper edges are left out, so a point on the border of two cells belongs to one only: with
// cells 0 to 10 and 10 to 20, x = 10 is in the second.
bool InterestsZone::Contains(Point2 point) const {
    return point.x >= xMin && point.x < xMax && point.y >= yMin && point.y < yMax;
}

bool InterestsZone::IsIntersectCircle(Point2 circleCenter, float radius) const {
    return MathUtils::IsRectIntersectCircle(center, {halfWidth, halfHeight}, circleCenter, radius);
}

void InterestsZone::GetFilteredNetworkObjectNetIds(NetIdSet& source, NetIdSet& result) const {
    // The erase already yields the next id, so the loop steps forward by itself only when an id
    // stays.
    for (auto id = source.begin(); id != source.end();) {
        if (!networkObjects.contains(*id)) {
            ++id;
            continue;
        }
        result.insert(*id);
        id = source.erase(id);
    }
}

std::string InterestsZone::ToString() const {
    return fmt::format("index[{0},{1}]; min/max X[{2}, {3}]; min/max Y[{4}, {5}]; center {6}; NetObj count [{7}]",
                       xIndex, yIndex, xMin, xMax, yMin, yMax, center.ToString(), Count());
}

// The counts are worked out from the bounds and the density, so those members must stay declared
// before countX and countY. The counts are rounded down and the cells stretched to fill the map: a
// width of 100 at a density of 30 gives 3 cells of about 33.3 each.
InterestsManager::InterestsManager(const RoomConfig& config, const ServerOptions& settings)
    : interestsZonesUpdateRate(settings.InterestsZonesUpdateRate),
      playerInterestsZoneRadius(settings.PlayerInterestsZoneRadius),
      interestsZoneDensity(settings.InterestsZoneDensity), minX(config.xMin), maxX(config.xMax), minY(config.yMin),
      maxY(config.yMax), countX(MathUtils::FloorToByte(Width() / interestsZoneDensity)),
      countY(MathUtils::FloorToByte(Height() / interestsZoneDensity)) {
    interestsLogger.Info("Location width: {0}; countX: {1}; zone density: {2}", Width(), countX, interestsZoneDensity);
    interestsLogger.Info("Location height: {0}; countY: {1}; zone density: {2}", Height(), countY,
                         interestsZoneDensity);
    // Without cells there is nothing to divide by.
    if (countX > 0 && countY > 0) {
        deltaXPerZone = Width() / countX;
        deltaYPerZone = Height() / countY;
        interestsZones.reserve(size_t(countX) * countY);
        // The order, x outside and y inside, puts cell (x, y) at x * countY + y. ZoneIndexAt
        // relies on it.
        for (int i = 0; i < countX; ++i)
            for (int j = 0; j < countY; ++j)
                interestsZones.emplace_back(uint8_t(i), uint8_t(j), minX + deltaXPerZone * float(i),
                                            minX + deltaXPerZone * float(i + 1), minY + deltaYPerZone * float(j),
                                            minY + deltaYPerZone * float(j + 1));
    }
    // An empty filing goes out at once, so that queries made before the first rebuild have one to
    // read.
    filing.Set(MakeShared<Filing>(Filing{interestsZones, {}}));
    interestsZonesInitialized = true;
}

void InterestsManager::UpdateInterestsZones(const RoomObjects& objects) {
    const int64_t start = NowTicks();
    if (start < nextUpdateTime) return;
    // The next rebuild is timed from the start of this one, not from its end. This field has no
    // lock, so rebuilds must not run at the same time as each other.
    nextUpdateTime = start + int64_t(double(interestsZonesUpdateRate) * double(Clock::TicksPerSecond));

    auto next = MakeShared<Filing>(Filing{interestsZones, {}});
    NetIdSet alwaysUpdate;
    objects.WithTable([&](const auto& table) {
        for (const auto& [netId, object] : table) {
            // An object outside the grid gets NoZone and is treated from here on like one that is
            // always updated.
            const int zone = object.alwaysUpdate ? NoZone : ZoneIndexAt(object.position.ToPoint2XZ());
            if (zone == NoZone) {
                alwaysUpdate.insert(netId);
                next->zoneOfNetworkObject.emplace(netId, Everybody);
                continue;
            }
            next->zones[size_t(zone)].Add(netId);
            next->zoneOfNetworkObject.emplace(netId, zone);
        }
    });
    {
        const std::scoped_lock lock(alwaysUpdateNetworkObjectsLocker);
        // The old set leaves by the swap and is destroyed after the lock is released, which keeps
        // the wait for readers short.
        alwaysUpdateNetworkObjects.swap(alwaysUpdate);
    }
    filing.Set(std::move(next));

    if (const int64_t ticks = NowTicks() - start; ticks > MaxUpdateTicks)
        interestsLogger.Warn("Max update time [{0}] for interests zone ticks was exceeded! [{1}]", MaxUpdateTicks,
                             ticks);
}

// The cell that the position falls into by arithmetic, checked against the cells' own bounds, which rounding can
// move by a hair.
int InterestsManager::ZoneIndexAt(Point2 position) const {
    // Written as a negated test so that NaN, which fails every comparison, is turned away too. The
    // check for an empty grid also keeps the zero cell sizes out of the divisions below.
    if (interestsZones.empty() || !(position.x >= minX && position.x < maxX && position.y >= minY && position.y < maxY))
        return NoZone;
    const int i = std::clamp(int((position.x - minX) / deltaXPerZone), 0, countX - 1);
    const int j = std::clamp(int((position.y - minY) / deltaYPerZone), 0, countY - 1);
    // At most nine cells are tried, the computed one and its neighbours. If rounding leaves the
    // position in none of them, it counts as outside the grid.
    for (int x = std::max(i - 1, 0); x <= std::min(i + 1, countX - 1); ++x)
        for (int y = std::max(j - 1, 0); y <= std::min(j + 1, countY - 1); ++y)
            if (const int zone = x * countY + y; interestsZones[size_t(zone)].Contains(position)) return zone;
    return NoZone;
}

NetIdSet InterestsManager::GetAlwaysUpdateNetworkObjects() const {
    const std::scoped_lock lock(alwaysUpdateNetworkObjectsLocker);
    return alwaysUpdateNetworkObjects;
}

// With min 0, delta 10 and count 5, a center of 12 and a radius of 5 reach offsets 7 and 17, so
// cells 0 to 1. A center of -20 gives -1 at both ends, which becomes 0 to -1, an empty range. Far
// beyond the other side it is 5 to 4, empty as well.
std::pair<int, int> InterestsManager::IndexRange(float center, float radius, float min, float delta, int count) {
    // In double and clamped before the cast, so that no far position overflows it. Truncation goes toward zero.
    const auto index = [&](double offset) { return int(std::trunc(std::clamp(offset / delta, -1.0, double(count)))); };
    return {std::max(index(double(center) - radius - min), 0),
            std::min(index(double(center) + radius - min), count - 1)};
}

// NoZone and Everybody are negative and give false, so a caller must test for Everybody itself.
// With no cells the first line returns before any division by a zero cell size. The index range is
// a cheap first test of the square around the circle; the circle test then drops the corner cells
// that it does not touch.
bool InterestsManager::IsZoneInInterestsRadius(int zone, Point2 position) const {
    if (zone < 0 || size_t(zone) >= interestsZones.size()) return false;
    const InterestsZone& cell = interestsZones[size_t(zone)];
    const auto [i0, i1] = IndexRange(position.x, playerInterestsZoneRadius, minX, deltaXPerZone, countX);
    const auto [j0, j1] = IndexRange(position.y, playerInterestsZoneRadius, minY, deltaYPerZone, countY);
    return cell.xIndex >= i0 && cell.xIndex <= i1 && cell.yIndex >= j0 && cell.yIndex <= j1 &&
           cell.IsIntersectCircle(position, playerInterestsZoneRadius);
}

// The result runs parallel to netIds, duplicates included, and all its entries come from the same
// filing.
void InterestsManager::LocateNetworkObjects(std::span<const int> netIds, std::vector<int>& zones) const {
    const auto current = filing.Get();
    zones.clear();
    for (const int netId : netIds) {
        const auto filed = current->zoneOfNetworkObject.find(netId);
        zones.push_back(filed == current->zoneOfNetworkObject.end() ? NoZone : filed->second);
    }
}

void InterestsManager::GetFilteredNetworkObjectsInInterestsRadius(Point2 position, NetIdSet& networkObjects,
                                                                  NetIdSet& filteredNetworkObjects) const {
    if (!interestsZonesInitialized) return;
    const auto current = filing.Get();
    for (auto id = networkObjects.begin(); id != networkObjects.end();) {
        // An id that the last rebuild did not see stays in the source as well, so what is left
        // there is not simply out of range.
        const auto filed = current->zoneOfNetworkObject.find(*id);
        // The always-updated ones are not the grid's to give.
        if (filed == current->zoneOfNetworkObject.end() || !IsZoneInInterestsRadius(filed->second, position)) {
            ++id;
            continue;
        }
        filteredNetworkObjects.insert(*id);
        id = networkObjects.erase(id);
    }
}

NetIdSet InterestsManager::GetNetworkObjectsInInterestsRadius(Point2 position) const {
    NetIdSet found;
    const auto current = filing.Get();
    // Always-updated objects and those outside the grid are in no cell, so they do not appear
    // here; GetAlwaysUpdateNetworkObjects gives them.
    for (size_t zone = 0; zone < current->zones.size(); ++zone)
        if (IsZoneInInterestsRadius(int(zone), position)) current->zones[zone].GetNetworkObjectNetIds(found);
    return found;
}

std::vector<InterestsZone> InterestsManager::Zones() const { return filing.Get()->zones; }

} // namespace Torvane::InstanceServer
