#include "engine/physics/geometry/TriangleSurface.h"

#include "engine/content/assets/Mesh.h"
#include "engine/content/assets/TerrainData.h"
#include "engine/physics/geometry/BulletMaths.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <vector>

namespace Torvane {

namespace {

struct NearestFront : btTriangleRaycastCallback {
    NearestFront(Vector3 from, Vector3 to)
        : btTriangleRaycastCallback(ToBullet(from), ToBullet(to), kF_FilterBackfaces) {}

    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        touch = Touch{fraction, FromBullet(m_from.lerp(m_to, fraction)), FromBullet(normal)};
        return fraction;
    }

    std::optional<Touch> touch;
};

template <class NativeShape> class SearchableSurface : public TriangleSurface {
public:
    std::optional<Touch> CastLine(Vector3 from, Vector3 to) const override {
        NearestFront nearest(from, to);
        shape->performRaycast(&nearest, ToBullet(from), ToBullet(to));
        return nearest.touch;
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
    }

private:
    std::vector<Vector3> positions;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

class TerrainTriangles : public SearchableSurface<btHeightfieldTerrainShape> {
public:
    explicit TerrainTriangles(const TerrainData& terrain) : heights(terrain.heights) {
        shape = std::make_unique<btHeightfieldTerrainShape>(terrain.resolution, terrain.resolution, heights.data(), 0.f,
                                                            terrain.size.y, 1, false);
        shape->setLocalScaling({terrain.CellSize().x, 1, terrain.CellSize().y});
        shape->buildAccelerator();
    }

private:
    std::vector<float> heights;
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
        explicit Relay(Visitor<const Corners&> visit) : visit(visit) {}
        void processTriangle(btVector3* corners, int, int) override {
            visit({FromBullet(corners[0]), FromBullet(corners[1]), FromBullet(corners[2])});
        }
        Visitor<const Corners&> visit;
    } relay(visit);
    Native().processAllTriangles(&relay, ToBullet(within.Min()), ToBullet(within.Max()));
}

} // namespace Torvane
