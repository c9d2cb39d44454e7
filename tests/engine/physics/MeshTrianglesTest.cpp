#include "engine/maths/Random.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/physics/geometry/NativeLine.h"
#include "engine/physics/geometry/TriangleSurface.h"
#include "support/TestWorld.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <bit>
#include <gtest/gtest.h>
#include <set>

namespace Torvane {

namespace {

bool SameBits(const std::optional<Touch>& a, const std::optional<Touch>& b) {
    if (!a || !b) return !a && !b;
    const auto bits = [](const Touch& touch) {
        return std::array{std::bit_cast<uint32_t>(touch.distance), std::bit_cast<uint32_t>(touch.point.x),
                          std::bit_cast<uint32_t>(touch.point.y),  std::bit_cast<uint32_t>(touch.point.z),
                          std::bit_cast<uint32_t>(touch.normal.x), std::bit_cast<uint32_t>(touch.normal.y),
                          std::bit_cast<uint32_t>(touch.normal.z)};
    };
    return bits(*a) == bits(*b);
}

} // namespace

// A line within the space that a mesh's triangles leave empty, such as that inside the walls around a map, is passed
// by without the native search. On the shipped meshes of two maps, lines inside, across and beyond each of them, many
// of them ending just short of a triangle, meet the very touches of the native search, to the last bit.
TEST(MeshTriangles, MeetWhatTheNativeSearchMeetsAlongEveryLine) {
    for (const char* map : {"maps/KOTH/land", "maps/Mobile5x5/land"}) {
        SCOPED_TRACE(map);
        TestWorld world;
        Instantiate(Load<SceneObject>(map));
        std::set<const TriangleSurface*> seen;
        size_t hits = 0, lines = 0;
        RandomGenerator random(5);
        for (const Ref<MeshCollider>& collider : SceneObject::FindAllInScenes<MeshCollider>()) {
            const TriangleSurface* surface = collider->Shape().Triangles().get();
            if (!surface || !seen.insert(surface).second) continue;
            auto& mesh = static_cast<btBvhTriangleMeshShape&>(surface->Native());
            const Bounds bounds = surface->GetBounds();
            const Vector3 reach = bounds.Extents() * 1.2f;
            for (int i = 0; i < 4000; ++i) {
                const auto point = [&] {
                    Vector3 at =
                        bounds.center + (Vector3(random.Value(), random.Value(), random.Value()) * 2.f - 1.f) * reach;
                    // Now and then on a side of the bounds, where the walls around a map stand, or a hair within it.
                    const int axis = random.Range(0, 3);
                    const float side = random.Value() < 0.5f ? bounds.Min()[axis] : bounds.Max()[axis];
                    if (i % 3 == 0) at[axis] = side + random.Range(-1e-2f, 1e-2f) * bounds.size[axis];
                    return at;
                };
                const Vector3 from = point(), to = i % 4 == 1 ? from + random.InUnitSphere() * 1e-3f : point();
                const std::optional<Touch> expected = NativeNearestFront(mesh, from, to);
                ASSERT_TRUE(SameBits(surface->CastLine(from, to), expected))
                    << collider->Name() << " " << i << " " << ToString(from) << ToString(to);
                hits += expected.has_value();
                ++lines;
            }
        }
        EXPECT_GT(seen.size(), 1u);
        EXPECT_GT(hits, lines / 20);
    }
}

} // namespace Torvane
