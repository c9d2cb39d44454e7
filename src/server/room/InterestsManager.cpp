#include "server/room/InterestsManager.h"

#include "engine/core/Clock.h"
#include "net/transport/ConsoleLogger.h"
#include "server/room/RoomObjects.h"

#include <cmath>

namespace Torvane::InstanceServer {
namespace {

using NetworkLib::Point2;
namespace MathUtils = NetworkLib::MathUtils;

constexpr int64_t MaxUpdateTicks = 6'000'000;

const ConsoleClassLogger interestsLogger("InterestsManager");

// The middle of the cell that holds an offset from the grid's edge.
float ZoneCenter(float offset, float delta, int count) {
    return (std::min(std::floor(offset / delta), count - 1.f) + 0.5f) * delta;
}

} // namespace

InterestsManager::InterestsManager(const RoomConfig& config, const ServerOptions& settings)
    : interestsZonesUpdateRate(settings.InterestsZonesUpdateRate),
      playerInterestsZoneRadius(settings.PlayerInterestsZoneRadius), min{config.xMin, config.yMin},
      max{config.xMax, config.yMax}, countX(MathUtils::FloorToByte((max.x - min.x) / settings.InterestsZoneDensity)),
      countY(MathUtils::FloorToByte((max.y - min.y) / settings.InterestsZoneDensity)) {
    const Point2 size = max - min;
    interestsLogger.Info("Location width: {0}; countX: {1}; zone density: {2}", size.x, countX,
                         settings.InterestsZoneDensity);
    interestsLogger.Info("Location height: {0}; countY: {1}; zone density: {2}", size.y, countY,
                         settings.InterestsZoneDensity);
    filing.Set(MakeShared<Filing>());
    if (!HasZones()) return;
    deltaXPerZone = size.x / countX;
    deltaYPerZone = size.y / countY;
}

void InterestsManager::UpdateInterestsZones(RoomObjects& objects) {
    const double start = Clock::Seconds();
    if (start < nextUpdateTime) return;
    nextUpdateTime = start + interestsZonesUpdateRate;

    const auto next = MakeShared<Filing>();
    objects.WithTable([&](const auto& table) {
        next->reserve(table.size());
        for (const auto& [netId, object] : table)
            next->emplace(netId, object.alwaysUpdate ? Audience{Audience::Kind::Everybody}
                                                     : AudienceAt(object.position.ToPoint2XZ()));
    });
    filing.Set(next);

    if (const auto ticks = int64_t((Clock::Seconds() - start) * Clock::TicksPerSecond); ticks > MaxUpdateTicks)
        interestsLogger.Warn("Max update time [{0}] for interests zone ticks was exceeded! [{1}]", MaxUpdateTicks,
                             ticks);
}

Audience InterestsManager::AudienceAt(Point2 position) const {
    const bool isInside = position.x >= min.x && position.x < max.x && position.y >= min.y && position.y < max.y;
    if (!HasZones() || !isInside) return {Audience::Kind::Everybody};
    const Point2 offset = position - min;
    return {Audience::Kind::NearZone,
            min + Point2{ZoneCenter(offset.x, deltaXPerZone, countX), ZoneCenter(offset.y, deltaYPerZone, countY)}};
}

Audience InterestsManager::AudienceOf(const Filing& current, int netId) const {
    if (!HasZones()) return {Audience::Kind::Everybody};
    const auto filed = current.find(netId);
    return filed == current.end() ? Audience() : filed->second;
}

bool InterestsManager::Includes(const Audience& audience, Point2 player) const {
    if (audience.kind != Audience::Kind::NearZone) return audience.kind == Audience::Kind::Everybody;
    return MathUtils::IsRectIntersectCircle(audience.zoneCenter, {deltaXPerZone / 2, deltaYPerZone / 2}, player,
                                            playerInterestsZoneRadius);
}

} // namespace Torvane::InstanceServer
