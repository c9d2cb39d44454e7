/*
 * Checks the grid that decides which network objects a receiver hears of, without a server or a
 * clock. Objects go into RoomObjects, UpdateInterestsZones files them into cells or into the
 * always-updated set, and the radius queries read what that last rebuild filed. A query therefore
 * knows nothing of objects added since.
 */
#include "server/room/InterestsManager.h"
#include "server/room/RoomObjects.h"

#include <gmock/gmock.h>

namespace Torvane::InstanceServer {
namespace {

using NetworkLib::Point3;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

InterestsManager Grid(float xMax, float yMax, const ServerOptions& settings = {}) {
    return InterestsManager(RoomConfig{.xMin = 0, .xMax = xMax, .yMin = 0, .yMax = yMax}, settings);
}

NetworkObject ObjectAt(Point3 position, bool alwaysUpdate = false) {
    return {.name = "mage", .alwaysUpdate = alwaysUpdate, .position = position};
}

TEST(InterestsManager, StretchesItsCellsOverTheMapAndClampsTheirNumber) {
    // The counts fit one cell for each full 150 units: 2000 gives 13, 1200 gives 8, 149 gives
    // none, and 40000 would give 266 but stops at 255.
    const struct {
        float width;
        int count;
    } cases[] = {{2000, 13}, {40000, 255}, {149, 0}, {1200, 8}};
    for (const auto& [width, count] : cases) {
        const InterestsManager grid = Grid(width, 2000);
        EXPECT_EQ(grid.CountX(), count) << width;
        if (count == 0) continue;
        const auto zones = grid.Zones();
        // Cells are stored column by column, and a height of 2000 makes 13 to a column, so index
        // 13 is the first cell of the second column. For a width of 2000 it starts at 2000 / 13,
        // about 153.8.
        EXPECT_NEAR(zones[13].xMin, width / float(count), 0.01) << width;
        EXPECT_FLOAT_EQ(zones.back().xMax, width) << width;
    }
}

TEST(InterestsManager, FilesObjectsOutsideEveryCellAsAlwaysUpdated) {
    InterestsManager grid = Grid(1200, 1200);
    RoomObjects objects;
    // A cell's upper border is exclusive: x = 1200 on a map of 1200 lies in no cell, while x = 0
    // lies in the first.
    const int edge = objects.AddNetworkObject(ObjectAt({1200, 0, 10})).netId;
    const int first = objects.AddNetworkObject(ObjectAt({0, 0, 10})).netId;
    const int beacon = objects.AddNetworkObject(ObjectAt({10, 0, 10}, true)).netId;
    grid.UpdateInterestsZones(objects);
    EXPECT_THAT(grid.GetAlwaysUpdateNetworkObjects(), UnorderedElementsAre(edge, beacon));
    EXPECT_EQ(grid.Zones()[0].Count(), 1u);
    NetIdSet source{edge, first, beacon}, seen;
    // Moves the ids it finds from source to seen, so source keeps those that no nearby cell holds.
    grid.GetFilteredNetworkObjectsInInterestsRadius({10, 10}, source, seen);
    EXPECT_THAT(seen, UnorderedElementsAre(first));
    EXPECT_THAT(source, UnorderedElementsAre(edge, beacon));
}

TEST(InterestsManager, WithoutCellsSendsEveryObjectToEverybody) {
    // 100 units are too few for even one cell, so the object can only be filed as always updated.
    InterestsManager grid = Grid(100, 100);
    RoomObjects objects;
    const int id = objects.AddNetworkObject(ObjectAt({50, 0, 50})).netId;
    grid.UpdateInterestsZones(objects);
    EXPECT_THAT(grid.GetAlwaysUpdateNetworkObjects(), UnorderedElementsAre(id));
}

TEST(InterestsManager, SeesTheCellsThatTouchTheCircle) {
    InterestsManager grid = Grid(2000, 2000);
    RoomObjects objects;
    const auto zones = grid.Zones();
    // One object for each cell, so the size of a result is the number of cells seen. The map's
    // second axis is the world's z.
    for (const InterestsZone& zone : zones) objects.AddNetworkObject(ObjectAt({zone.center.x, 0, zone.center.y}));
    grid.UpdateInterestsZones(objects);
    const NetworkLib::Point2 middle = zones[6 * 13 + 6].center;
    // 21 is a block of 5 by 5 cells around the middle one, less its four corners, which the circle
    // does not reach.
    EXPECT_EQ(grid.GetNetworkObjectsInInterestsRadius(middle).size(), 21u);
    // A receiver far outside the map, or at a position no cast can hold, sees nothing.
    EXPECT_THAT(grid.GetNetworkObjectsInInterestsRadius({-5000, -5000}), IsEmpty());
    EXPECT_THAT(grid.GetNetworkObjectsInInterestsRadius({3e38f, -3e38f}), IsEmpty());
}

TEST(InterestsManager, DoesNotSeeAnObjectNewerThanTheLastRebuild) {
    InterestsManager grid = Grid(2000, 2000, {.InterestsZonesUpdateRate = 0.1f});
    RoomObjects objects;
    // Rebuilt while the room is empty; the object added next is in no cell and not in the
    // always-updated set either.
    grid.UpdateInterestsZones(objects);
    const int id = objects.AddNetworkObject(ObjectAt({10, 0, 10})).netId;
    NetIdSet source{id}, seen;
    grid.GetFilteredNetworkObjectsInInterestsRadius({10, 10}, source, seen);
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_THAT(grid.GetAlwaysUpdateNetworkObjects(), IsEmpty());
}

} // namespace
} // namespace Torvane::InstanceServer
