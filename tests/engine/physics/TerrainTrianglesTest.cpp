#include "engine/maths/Random.h"
#include "engine/physics/colliders/Terrain.h"
#include "engine/physics/geometry/BulletMaths.h"
#include "engine/physics/geometry/TriangleSurface.h"
#include "support/TestWorld.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <bit>
#include <gtest/gtest.h>
#include <vector>

namespace Torvane {

namespace {

using Triangles = std::vector<TriangleSurface::Corners>;

// What the native search of the grid gives, less the triangles whose corners all lie to one side of the box.
Triangles NativeSearch(const btHeightfieldTerrainShape& grid, const Bounds& box) {
    struct Gather : btTriangleCallback {
        void processTriangle(btVector3* given, int, int) override {
            const TriangleSurface::Corners corners{FromBullet(given[0]), FromBullet(given[1]), FromBullet(given[2])};
            for (int axis = 0; axis < 3; ++axis) {
                const auto below = [&](const Vector3& corner) { return corner[axis] < min[axis]; };
                const auto above = [&](const Vector3& corner) { return corner[axis] > max[axis]; };
                if (std::ranges::all_of(corners, below) || std::ranges::all_of(corners, above)) return;
            }
            found.push_back(corners);
        }
        Vector3 min, max;
        Triangles found;
    } gather;
    gather.min = box.Min();
    gather.max = box.Max();
    grid.processAllTriangles(&gather, ToBullet(gather.min), ToBullet(gather.max));
    return gather.found;
}

Triangles Visited(const TriangleSurface& surface, const Bounds& box) {
    Triangles found;
    surface.VisitTriangles(box, [&](const TriangleSurface::Corners& corners) { found.push_back(corners); });
    return found;
}

bool SameBits(const Triangles& a, const Triangles& b) {
    const auto bits = [](const TriangleSurface::Corners& corners) {
        std::array<uint32_t, 9> all;
        for (size_t i = 0; i < 9; ++i) all[i] = std::bit_cast<uint32_t>(corners[i / 3][int(i % 3)]);
        return all;
    };
    return std::ranges::equal(a, b, {}, bits, bits);
}

} // namespace

// The terrain walks its own grid for the movers and the queries. On the shipped ground, for boxes of every size, in
// it, across its edges and beyond them, it gives the very triangles of the native search in its order, corner for
// corner to the last bit; boxes whose sides lie on lines of the grid, or at the height of a corner, among them.
TEST(TerrainTriangles, AreTheNativeSearchsThatReachIntoTheBox) {
    for (const char* map : {"maps/KOTH/land", "maps/Mobile5x5/land", "maps/BigMap/land"}) {
        SCOPED_TRACE(map);
        TestWorld world;
        Instantiate(Load<SceneObject>(map));
        const TerrainData& data = *Terrain::FindActive()->data;
        const std::shared_ptr<TriangleSurface> surface = TriangleSurface::Of(data);
        ASSERT_TRUE(surface);
        const auto& grid = static_cast<const btHeightfieldTerrainShape&>(surface->Native());
        const auto corner = [&](int x, int z) {
            btVector3 found;
            grid.getVertex(x, z, found);
            return FromBullet(found);
        };

        RandomGenerator random(11);
        size_t met = 0;
        for (int i = 0; i < 6000; ++i) {
            const float reach = i % 10 == 0 ? random.Range(5.f, 40.f) : random.Range(0.f, 3.f);
            const int x = random.Range(0, data.resolution), z = random.Range(0, data.resolution);
            const Vector3 near = corner(x, z);
            const Vector3 far = corner(std::min(x + random.Range(0, 3), data.resolution - 1),
                                       std::min(z + random.Range(0, 3), data.resolution - 1));
            // From near a corner, and now and then from far beyond the edge.
            Vector3 min = near + random.InUnitSphere() * (i % 4 == 0 ? 30.f : 2.f);
            Vector3 max = min + Vector3(random.Value(), random.Value(), random.Value()) * reach;
            if (i % 3 == 1) min = glm::min(near, max);
            if (i % 5 == 2) max = glm::max(min, far);
            if (i % 7 == 3) min.y = max.y = near.y;
            if (i % 11 == 4) max = min;
            const Bounds box = Bounds::FromMinMax(min, max);

            const Triangles expected = NativeSearch(grid, box);
            ASSERT_TRUE(SameBits(Visited(*surface, box), expected)) << i << " " << ToString(min) << ToString(max);
            met += expected.size();
        }
        EXPECT_GT(met, 20000u) << "most boxes lie on the ground";
    }
}

} // namespace Torvane
