#include "engine/physics/geometry/TriangleSurface.h"

#include "engine/content/assets/Mesh.h"
#include "engine/content/assets/TerrainData.h"
#include "engine/physics/geometry/BulletMaths.h"
#include "engine/physics/geometry/NativeLine.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <algorithm>
#include <limits>
#include <vector>

namespace Torvane {

namespace {

// Whether all three corners lie below the box, or all above it, along one axis.
bool Beside(const TriangleSurface::Corners& corners, int axis, Vector3 min, Vector3 max) {
    const float a = corners[0][axis], b = corners[1][axis], c = corners[2][axis];
    return (a < min[axis] && b < min[axis] && c < min[axis]) || (a > max[axis] && b > max[axis] && c > max[axis]);
}

bool ReachesInto(const TriangleSurface::Corners& corners, Vector3 min, Vector3 max) {
    return !Beside(corners, 0, min, max) && !Beside(corners, 2, min, max) && !Beside(corners, 1, min, max);
}

template <class NativeShape> class SearchableSurface : public TriangleSurface {
public:
    std::optional<Touch> CastLine(Vector3 from, Vector3 to) const override {
        return NativeNearestFront(*shape, from, to);
    }

    btConcaveShape& Native() const override { return *shape; }

protected:
    std::unique_ptr<NativeShape> shape;
};

class MeshTriangles : public SearchableSurface<btBvhTriangleMeshShape> {
public:
    explicit MeshTriangles(const Mesh& mesh)
        : positions(mesh.positions), indices(mesh.indices.begin(), mesh.indices.end()),
          array(int(mesh.TriangleCount()), indices.data(), 3 * sizeof(int), int(positions.size()), &positions[0].x,
                sizeof(Vector3)) {
        shape = std::make_unique<btBvhTriangleMeshShape>(&array, true);
        FindHollow();
    }

    std::optional<Touch> CastLine(Vector3 from, Vector3 to) const override {
        if (InHollow(from) && InHollow(to)) return std::nullopt;
        return SearchableSurface::CastLine(from, to);
    }

private:
    // A box that no triangle comes near, such as the space inside the walls around a map: a line within it meets
    // none. Each triangle's box, with room for the native search's tolerance, is cut off from it by the side that
    // costs the least of it; it is empty if there is none.
    void FindHollow() {
        btVector3 lowest, highest;
        shape->getAabb(btTransform::getIdentity(), lowest, highest);
        Vector3 min = FromBullet(lowest), max = FromBullet(highest);
        const Vector3 size = max - min;
        const float room = 1e-3f * std::max({size.x, size.y, size.z});
        for (size_t first = 0; first + 2 < indices.size() && min.x < max.x; first += 3) {
            Vector3 low = positions[size_t(indices[first])], high = low;
            for (size_t corner = 1; corner < 3; ++corner) {
                low = glm::min(low, positions[size_t(indices[first + corner])]);
                high = glm::max(high, positions[size_t(indices[first + corner])]);
            }
            low -= room;
            high += room;
            if (glm::any(glm::greaterThanEqual(low, max)) || glm::any(glm::lessThanEqual(high, min))) continue;
            const Vector3 extent = max - min;
            float leastLost = std::numeric_limits<float>::infinity();
            Vector3 newMin = min, newMax = max;
            for (int axis = 0; axis < 3; ++axis) {
                const float across = extent.x * extent.y * extent.z / extent[axis];
                if (high[axis] < max[axis] && (high[axis] - min[axis]) * across < leastLost) {
                    leastLost = (high[axis] - min[axis]) * across;
                    newMin = min, newMax = max;
                    newMin[axis] = high[axis];
                }
                if (low[axis] > min[axis] && (max[axis] - low[axis]) * across < leastLost) {
                    leastLost = (max[axis] - low[axis]) * across;
                    newMin = min, newMax = max;
                    newMax[axis] = low[axis];
                }
            }
            if (leastLost == std::numeric_limits<float>::infinity()) newMax = newMin;
            min = newMin;
            max = newMax;
        }
        hollowMin = min;
        hollowMax = max;
    }

    bool InHollow(Vector3 point) const {
        return glm::all(glm::greaterThan(point, hollowMin)) && glm::all(glm::lessThan(point, hollowMax));
    }

    std::vector<Vector3> positions;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    Vector3 hollowMin, hollowMax;
};

// Walks its grid itself, which costs a cell two corners and no call of the native search's own: the cells, their order
// and the corners of their triangles are those of that search.
class TerrainTriangles : public SearchableSurface<btHeightfieldTerrainShape> {
public:
    explicit TerrainTriangles(const TerrainData& terrain)
        : heights(terrain.heights), columns(size_t(terrain.resolution)), rows(size_t(terrain.resolution)) {
        shape = std::make_unique<btHeightfieldTerrainShape>(terrain.resolution, terrain.resolution, heights.data(), 0.f,
                                                            terrain.size.y, 1, false);
        shape->setLocalScaling({terrain.CellSize().x, 1, terrain.CellSize().y});
        shape->buildAccelerator();
        for (int i = 0; i < terrain.resolution; ++i) {
            columns[size_t(i)] = Corner(i, 0).x;
            rows[size_t(i)] = Corner(0, i).z;
        }
    }

    // Row by row, two triangles a cell. A cell whose corners all lie to one side of the box along x or z is passed
    // by; so is each triangle whose corners all lie below it or above it.
    void VisitTriangles(const Bounds& within, Visitor<const Corners&> visit) const override {
        const Vector3 min = within.Min(), max = within.Max();
        const auto [firstX, endX] = CellsBetween(columns, min.x, max.x);
        const auto [firstZ, endZ] = CellsBetween(rows, min.z, max.z);
        const auto offer = [&](const Corners& corners) {
            if (!Beside(corners, 1, min, max)) visit(corners);
        };
        for (int z = firstZ; z < endZ; ++z) {
            Vector3 near = Corner(firstX, z), far = Corner(firstX, z + 1);
            for (int x = firstX; x < endX; ++x) {
                const Vector3 nextNear = Corner(x + 1, z), nextFar = Corner(x + 1, z + 1);
                offer({near, far, nextNear});
                offer({nextNear, far, nextFar});
                near = nextNear;
                far = nextFar;
            }
        }
    }

private:
    Vector3 Corner(int x, int z) const {
        btVector3 corner;
        shape->getVertex(x, z, corner);
        return FromBullet(corner);
    }

    // Along one axis, whose lines of the grid lie at `coordinates`: the cells that have a side at or within the span,
    // the others lying wholly below it or above it.
    static std::pair<int, int> CellsBetween(const std::vector<float>& coordinates, float low, float high) {
        if (!(low <= high)) return {0, 0};
        const auto first = std::ranges::lower_bound(coordinates, low),
                   end = std::ranges::upper_bound(coordinates, high);
        const int cells = int(coordinates.size()) - 1;
        return {std::max(int(first - coordinates.begin()) - 1, 0), std::min(int(end - coordinates.begin()), cells)};
    }

    std::vector<float> heights;
    // The corners' x along a row and z along a column.
    std::vector<float> columns, rows;
};

} // namespace

std::shared_ptr<TriangleSurface> TriangleSurface::Of(const Mesh& mesh) {
    return mesh.TriangleCount() > 0 ? std::make_shared<MeshTriangles>(mesh) : nullptr;
}

std::shared_ptr<TriangleSurface> TriangleSurface::Of(const TerrainData& terrain) {
    return terrain.resolution > 1 ? std::make_shared<TerrainTriangles>(terrain) : nullptr;
}

Bounds TriangleSurface::GetBounds() const {
    btVector3 min, max;
    Native().getAabb(btTransform::getIdentity(), min, max);
    return Bounds::FromMinMax(FromBullet(min), FromBullet(max));
}

void TriangleSurface::VisitTriangles(const Bounds& within, Visitor<const Corners&> visit) const {
    struct Relay : btTriangleCallback {
        Relay(const Bounds& within, Visitor<const Corners&> visit)
            : min(within.Min()), max(within.Max()), visit(visit) {}
        void processTriangle(btVector3* given, int, int) override {
            const Corners corners{FromBullet(given[0]), FromBullet(given[1]), FromBullet(given[2])};
            if (ReachesInto(corners, min, max)) visit(corners);
        }
        Vector3 min, max;
        Visitor<const Corners&> visit;
    } relay(within, visit);
    Native().processAllTriangles(&relay, ToBullet(relay.min), ToBullet(relay.max));
}

} // namespace Torvane
