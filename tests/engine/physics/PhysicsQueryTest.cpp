/*
 * Casts rays, sweeps volumes and tests overlaps against small scenes whose distances can be worked
 * out by hand, then against rough terrain. The fixture lays out one collider of each kind, and
 * tables of cases run over that row. The later tests build worlds of their own to check the order
 * of hits, the filters, and changes made between two queries with no step of the world. Single
 * results, growing lists and fixed buffers are separate forms of the same queries, and they differ
 * in how they order hits and treat a collider that overlaps the start.
 */
#include "engine/physics/Physics.h"
#include "support/AllocationCount.h"
#include "support/PhysicsRig.h"

#include <array>
#include <bit>

namespace Torvane {

namespace {

using Directions::Down, Directions::Forward, Directions::Right, Directions::Up;

// Joining the names lets one comparison check which colliders were hit, how many, and in what
// order.
std::string NamesOf(std::span<const PhysicsHit> hits) {
    std::string names;
    for (const PhysicsHit& hit : hits) names += hit.collider->Name();
    return names;
}

// A miss turns into a string as well, so a table can hold hits and misses in one column.
std::string NameOf(const std::optional<PhysicsHit>& hit) { return hit ? hit->collider->Name() : ""; }

// One of each kind of collider, ten units apart along x, each with its near side at z = 4 or its top at y = 1.
class PhysicsQuery : public testing::Test {
protected:
    // Uneven scales and turns are part of the cases. The sphere takes its largest scale, 2, and so
    // has radius 1. The capsule lies along x, from 18 to 22. The mesh is turned a quarter about y,
    // so its length of 4 runs along z from 4 to 8. The terrain's surface is at -2 + 3 = 1.
    PhysicsQuery() {
        MakeCube(cube);
        PlaceNew<BoxCollider>("box", {0, 0, 5}, Vector3(2));
        PlaceNew<SphereCollider>("sphere", {10, 0, 5}, {1, 2, 1});
        PlaceNew<CapsuleCollider>("capsule", {20, 0, 5}, Vector3(2), {0, 0, 90});
        PlaceNew<MeshCollider>("mesh", {30, 0, 6}, {4, 2, 2}, {0, 90, 0})->SetMesh(&cube);
        PlaceNew<MeshCollider>("mirrored", {40, 0, 5}, {-2, 2, 2})->SetMesh(&cube);

        flat.size = {8, 4, 8};
        flat.resolution = 3;
        flat.heights.assign(9, 3);
        const Ref<Terrain> terrain = PlaceNew<Terrain>("terrain", {46, -2, 1});
        terrain->data = &flat;
        terrain->Host()->AddComponent<TerrainCollider>();
    }

    // Members are destroyed in reverse order, so the world goes first, while the mesh and the
    // heights that its colliders were given by address still exist. Keep it declared last.
    Mesh cube;
    TerrainData flat;
    World world;
};

} // namespace

TEST_F(PhysicsQuery, RaysMeetEachShapeFromOutsideOnly) {
    // Distances are in world units whatever the direction's length: {0, 0, 9} still meets the box
    // at 4. A ray that starts inside a shape passes out of it unseen, so the one from the box's
    // centre reaches the sphere at 9. The ray at x = 10.6 meets the sphere 0.6 off its centre,
    // where z = 5 - 0.8 = 4.2. Terrain isn't met from below, and a zero direction or a NaN origin
    // gives a miss.
    const struct {
        Ray ray;
        float length;
        std::string name;
        float distance;
        Vector3 normal;
    } cases[] = {
        {{{0.5f, 0.5f, 0}, {0, 0, 9}}, 10, "box", 4, -Forward},
        {{{0, 0, 0}, Forward}, 3.99f, ""},
        {{{1.01f, 0, 0}, Forward}, 10, ""},
        {{{0, 0, 5}, Right}, Infinity, "sphere", 9, -Right},
        {{{10.6f, 0, 0}, Forward}, 10, "sphere", 4.2f, {0.6f, 0, -0.8f}},
        {{{10.5f, 0, 5}, -Right}, 20, "box", 9.5f, Right},
        {{{15, 0, 5}, Right}, 10, "capsule", 3, -Right},
        {{{20.9f, 9, 5}, Down}, 10, "capsule", 8, Up},
        {{{30, 0, 0}, Forward}, 10, "mesh", 4, -Forward},
        {{{30, 0, 6}, Right}, 20, "mirrored", 9, -Right},
        {{{50, 500, 5}, Down}, Infinity, "terrain", 499, Up},
        {{{50, -1, 5}, Up}, 10, ""},
        {{{0, 0, 0}, {}}, 10, ""},
        {{{NAN, 0, 0}, Forward}, 10, ""},
    };
    for (const auto& [ray, length, name, distance, normal] : cases) {
        SCOPED_TRACE(ToString(ray.origin));
        const std::optional<PhysicsHit> hit = Physics::CastRay(ray, length);
        EXPECT_EQ(NameOf(hit), name);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, distance, 0.001f);
        EXPECT_THAT(hit->point, IsWithin(0.001f, ray.PointAt(distance)));
        EXPECT_THAT(hit->normal, IsWithin(0.001f, normal));
    }
    EXPECT_EQ(Physics::CastRay({{50, 9, 5}, Down})->collider->MaterialName(), "terrain (Instance)");
    // The line's end point limits it: the box's face is at z = 4, between the two ends tried.
    EXPECT_EQ(NameOf(Physics::CastLine({}, {0, 0, 4.1f})), "box");
    EXPECT_EQ(NameOf(Physics::CastLine({}, {0, 0, 3.9f})), "");
}

TEST_F(PhysicsQuery, SweepsStopWhereTheVolumeFirstTouches) {
    const Quaternion edgeOn = Euler(0, 45, 0);
    // The sphere at x = 1.6 meets the box's upright edge at x = 1, z = 4: it is 0.6 to the side,
    // so its centre stops 0.8 short, at 3.2. At 2.01 it passes by. A box turned by 45 degrees
    // leads with an edge √2 ahead of its centre. The sphere that starts at z = 3.5 already
    // overlaps the box, and a single sweep doesn't report that.
    const struct {
        Convex volume;
        Vector3 direction;
        std::string name;
        float distance;
    } cases[] = {
        {Convex::Sphere({0, 0, 0}, 1), {0, 0, 3}, "box", 3},
        {Convex::Sphere({1.6f, 0, 0}, 1), Forward, "box", 3.2f},
        {Convex::Sphere({2.01f, 0, 0}, 1), Forward, "", 0},
        {Convex::Sphere({10, 0, 0}, 1), Forward, "sphere", 3},
        {Convex::Sphere({31.6f, 0, -300}, 1), Forward, "mesh", 303.2f},
        {Convex::Sphere({40, 0, 0}, 1), Forward, "mirrored", 3},
        {Convex::Sphere({50, 100, 5}, 2), Down, "terrain", 97},
        {Convex::Sphere({0, 0, 3.5f}, 1), Forward, "", 0},
        {Convex::Box({0, 0, 0}, Vector3(1)), Forward, "box", 3},
        {Convex::Box({0, 0, 0}, Vector3(1), edgeOn), Forward, "box", 4 - std::sqrt(2.f)},
        {Convex::Box({22, 0, 0}, Vector3(1)), Forward, "capsule", 3},
        {Convex::Box({30, 5, 0}, {0.5f, 10, 0.5f}), Forward, "mesh", 3.5f},
        {Convex::Box({50, 9, 5}, Vector3(1), edgeOn), Down, "terrain", 7},
    };
    for (const auto& [volume, direction, name, distance] : cases) {
        SCOPED_TRACE(ToString(volume.origin));
        const std::optional<PhysicsHit> hit = Physics::Sweep(volume, direction, 1000);
        EXPECT_EQ(NameOf(hit), name);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, distance, 0.001f);
        // The reported point must lie on both surfaces at the moment of contact. A ball of 0.01
        // stands in for it to allow for rounding. The direction is normalized first because one
        // case gives it a length of 3.
        const Convex there = Convex::Sphere(hit->point, 0.01f);
        EXPECT_TRUE(hit->collider->Shape().Overlaps(there));
        EXPECT_TRUE(Intersect(there, volume.Moved(Normalized(direction) * distance)));
    }
}

TEST_F(PhysicsQuery, OverlapsGoByShapeAndNotByBounds) {
    // The sphere at (1.5, 1.5) is √0.5, about 0.707, from the box's edge at (1, 1), so a radius of
    // 0.72 touches and 0.69 doesn't, though the bounds overlap in both cases. The box near the
    // sphere reaches it with a corner 0.99 from its centre, but turned by 45 degrees it shows a
    // flat side about 1.32 away.
    const std::pair<Convex, std::string> cases[] = {
        {Convex::Sphere({0, 0, 5}, 0.1f), "box"},
        {Convex::Sphere({1.5f, 1.5f, 5}, 0.72f), "box"},
        {Convex::Sphere({1.5f, 1.5f, 5}, 0.69f), ""},
        {Convex::Box({11.5f, 1.5f, 5}, Vector3(0.8f)), "sphere"},
        {Convex::Box({11.5f, 1.5f, 5}, Vector3(0.8f), Euler(0, 0, 45)), ""},
        {Convex::Capsule({15, 1.4f, 5}, {25, 1.4f, 5}, 0.5f), "capsule"},
        {Convex::Capsule({25, 3, 5}, {35, 1, 5}, 0.5f), ""},
        {Convex::Box({30, 1.4f, 5}, Vector3(0.5f)), "mesh"},
        {Convex::Sphere({50, 1.2f, 5}, 0.3f), "terrain"},
        {Convex::Sphere({50, 1.4f, 5}, 0.3f), ""},
    };
    std::vector<Ref<Collider>> found;
    for (const auto& [volume, name] : cases) {
        Physics::Overlap(volume, found);
        std::string names;
        for (const Ref<Collider>& collider : found) names += collider->Name();
        EXPECT_EQ(names, name) << ToString(volume.origin);
        EXPECT_EQ(Physics::OverlapsAny(volume), !name.empty());
    }
    // The big sphere meets more colliders than the buffer holds, so the result must stop at the
    // buffer's size.
    std::array<Ref<Collider>, 2> buffer;
    EXPECT_EQ(Physics::OverlapInto(Convex::Sphere({}, 100), buffer).size(), 2u);
}

// A capsule's push out of an obstacle goes on from the gap that the intersection test measured: it is the gap that
// a search of its own would give, to the last bit, and there is none where the cores overlap or no search ran.
TEST(Intersections, KeepTheGapThatTheyMeasured) {
    const Convex capsule = Convex::Capsule({0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f);
    const struct {
        Convex obstacle;
        bool intersects, measured;
    } cases[] = {
        {Convex::Box({3, 1, 0}, Vector3(1)), false, false},                               // the boxes lie apart
        {Convex::Box({1.5005f, 1, 0}, Vector3(1)), false, true},                          // a sliver of a gap
        {Convex::Box({1.3f, 1, 0.2f}, Vector3(1), Euler(0, 30, 0)), true, true},          // overlapping
        {Convex::Box({0, 1, 0}, Vector3(0.2f)), true, false},                             // within the axis
        {Convex::Triangle({-2, -0.1f, -2}, {-2, -0.1f, 2}, {2, -0.1f, 0}), false, false}, // below, off its plane
        {Convex::Triangle({-2, 0.1f, -2}, {-2, 0.1f, 2}, {2, 0.1f, 0}), true, true},      // into the feet
    };
    for (const auto& [obstacle, intersects, measured] : cases) {
        SCOPED_TRACE(ToString(obstacle.origin));
        // It starts out holding a value, so a case with no measurement passes only if Intersect
        // clears it.
        std::optional<Touch> gap{Touch{}};
        EXPECT_EQ(Intersect(capsule, capsule.GetBounds(), obstacle, obstacle.GetBounds(), gap), intersects);
        EXPECT_EQ(Intersect(capsule, obstacle), intersects);
        ASSERT_EQ(gap.has_value(), measured);
        if (!gap) continue;
        const std::optional<Touch> own = MeasureGap(capsule, obstacle);
        ASSERT_TRUE(own);
        // Comparing the bits is stricter than comparing floats, which would take 0 and -0 for the
        // same.
        EXPECT_EQ(std::bit_cast<uint32_t>(gap->distance), std::bit_cast<uint32_t>(own->distance));
        EXPECT_EQ(gap->normal, own->normal);
        EXPECT_EQ(gap->point, own->point);
    }
}

#if TORVANE_COUNTS_ALLOCATIONS
TEST_F(PhysicsQuery, NoQueryAllocatesOnceTheCallersListsHaveGrown) {
    std::vector<PhysicsHit> hits;
    std::vector<Ref<Collider>> found;
    std::array<PhysicsHit, 4> hitBuffer;
    std::array<Ref<Collider>, 4> colliderBuffer;
    const Ray along({-5, 0.5f, 5}, Right);
    const Convex ball = Convex::Sphere(along.origin, 0.5f), box = Convex::Box(along.origin, Vector3(0.5f));
    const Convex shelf = Convex::Capsule({-5, 0.5f, 5}, {55, 0.5f, 5}, 1);
    // The line at y = 0.5, z = 5 runs through the whole row, so the first call of each query has
    // hits to store. The function objects are built here, before anything is counted.
    const std::function<size_t()> queries[] = {
        [&] { return size_t(Physics::CastRay(along, 100).has_value()); },
        [&] { return size_t(Physics::CastLine(along.origin, along.PointAt(100)).has_value()); },
        [&] { return Physics::CastRayAll(along, 100, hits), hits.size(); },
        [&] { return Physics::CastRayInto(along, 100, hitBuffer).size(); },
        [&] { return size_t(Physics::Sweep(ball, Right, 100).has_value()); },
        [&] { return Physics::SweepAll(box, Right, 100, hits), hits.size(); },
        [&] { return Physics::SweepInto(ball, Right, 100, hitBuffer).size(); },
        [&] { return size_t(Physics::OverlapsAny(shelf)); },
        [&] { return Physics::Overlap(shelf, found), found.size(); },
        [&] {
            // At its start, x = -5, the box touches nothing. Moved by 5 it lies in the first
            // collider, so the query has something to find.
            return Physics::OverlapInto(box.Moved({5, 0, 0}), colliderBuffer).size();
        },
    };
    for (const auto& query : queries) {
        SCOPED_TRACE(&query - queries);
        // The first call may grow the caller's lists, and it must find something, or the second
        // would prove nothing about storing hits. Only the second is counted.
        ASSERT_GT(query(), 0u);
        const size_t before = AllocationsSoFar();
        query();
        EXPECT_EQ(AllocationsSoFar(), before);
    }
}
#endif

TEST(PhysicsHits, ComeInOrderAndBuffersKeepTheNearest) {
    World world;
    // The letter sets the depth, a at 0, b at 3 and so on up to e at 12, while the order of
    // creation is mixed, so sorted results can't come from that order.
    for (const char* name : {"c", "a", "e", "b", "d"}) PlaceNew<BoxCollider>(name, {1, 1, 3 * (*name - 'a')});
    const Ray ray({1, 1, 0}, Forward);
    const Convex ball = Convex::Sphere(ray.origin, 0.2f);
    std::vector<PhysicsHit> hits;
    std::array<PhysicsHit, 3> buffer;

    Physics::CastRayAll(ray, 100, hits);
    // The ray starts inside a, so a is missing here, as it is from the single sweep below.
    EXPECT_EQ(NamesOf(hits), "bcde");
    EXPECT_EQ(NamesOf(Physics::CastRayInto(ray, 100, buffer)), "bcd");
    EXPECT_EQ(NameOf(Physics::Sweep(ball, Forward, 100)), "b");
    // This form does report a, which the ball overlaps at the start, and it lists the three
    // nearest from far to near. Code that takes the first entry for the nearest would be wrong
    // here. A hit that overlaps at the start has a zero point, so its point can't be used as a
    // place.
    EXPECT_EQ(NamesOf(Physics::SweepInto(ball, Forward, 100, buffer)), "cba");
    EXPECT_EQ(buffer[2].point, Vector3());
    // With a range of 10, d is still met at 9 - 0.5 - 0.2 = 8.3, but e would be met at 11.3.
    Physics::SweepAll(ball, Forward, 10, hits);
    EXPECT_EQ(NamesOf(hits), "abcd");
    EXPECT_EQ(hits[0].point, Vector3());
}

TEST(PhysicsHits, AreFilteredByLayerAndTriggerMode) {
    World world;
    PlaceNew<BoxCollider>("ignored", {0, 0, 2})->Host()->SetLayer(2);
    PlaceNew<BoxCollider>("trigger", {0, 0, 4})->SetTrigger(true);
    PlaceNew<BoxCollider>("last", {0, 0, 6})->Host()->SetLayer(31);
    const std::pair<QueryFilter, std::string> cases[] = {
        {{}, "trigger"},
        {LayerMask::All(), "ignored"},
        {LayerMask::Of(31), "last"},
        {{LayerMask::Of(0, 31), TriggerMode::Ignore}, "last"},
        {LayerMask(), ""},
    };
    for (const auto& [filter, name] : cases) {
        EXPECT_EQ(NameOf(Physics::CastRay({}, 10, filter)), name);
        EXPECT_EQ(NameOf(Physics::Sweep(Convex::Sphere({}, 0.1f), Forward, 10, filter)), name);
        // The volume at z = 4 reaches the trigger alone, so the answer is yes just where layer 0
        // is asked for and triggers aren't ignored. Among the masks with layer 0, the expected
        // name "last" marks the case that ignores them.
        EXPECT_EQ(Physics::OverlapsAny(Convex::Sphere({0, 0, 4}, 0.1f), filter),
                  filter.layers.Contains(0) && name != "last");
    }
}

TEST(PhysicsHits, PassByTheCollidersOfTheObjectNamedAndOfAllBelowIt) {
    World world;
    const Ref<BoxCollider> body = PlaceNew<BoxCollider>("body", {0, 0, 2});
    const Ref<BoxCollider> arm = PlaceNew<BoxCollider>("arm", {0, 0, 4});
    arm->Host()->SetParent(body->Host());
    PlaceNew<BoxCollider>("wall", {0, 0, 6});
    const QueryFilter passing(QueryFilter::DefaultLayers, TriggerMode::Hit, body->Host());
    EXPECT_EQ(NameOf(Physics::CastRay({}, 10, passing)), "wall");
    EXPECT_EQ(NameOf(Physics::Sweep(Convex::Sphere({}, 0.1f), Forward, 10, passing)), "wall");
    for (const float z : {2.f, 4.f, 6.f})
        EXPECT_EQ(Physics::OverlapsAny(Convex::Sphere({0, 0, z}, 0.1f), passing), z == 6) << z;
    // Passing by works downwards only: naming the arm leaves its parent, the body, to be hit.
    EXPECT_EQ(NameOf(Physics::CastRay({}, 10, {QueryFilter::DefaultLayers, TriggerMode::Hit, arm->Host()})), "body");
}

TEST(PhysicsHits, ShowEveryChangeAtOnce) {
    World world;
    Content::Current().AddText("post", R"({"children": {"Top": {"components": {
        "SphereCollider": {"center": [0, 0, 5], "material": "stone"}}}}})");
    const Ref<SceneObject> post = Instantiate(Load<SceneObject>("post"));
    const Ref<SphereCollider> top = post->FindInChildren<SphereCollider>();
    // A miss gives -1, which no real distance can be.
    const auto distance = [] { return Physics::CastRay({}).value_or(PhysicsHit{.distance = -1}).distance; };
    EXPECT_EQ(Physics::CastRay({})->collider->MaterialName(), "stone (Instance)");

    // The changes add up, so their order matters. The sphere's centre is 5 ahead of the post: at z
    // = 100 with radius 0.5 it is met at 104.5. Scale 2 puts the centre at 110 and the radius at
    // 1, so 109, and radius 2 then counts as 4, so 106. The move made while inactive shows once
    // the post is active again: 10 - 4 = 6. After a NaN position, a finite one must bring the
    // collider back.
    const std::pair<std::function<void()>, float> changes[] = {
        {[&] {
             post->GetTransform()->SetPosition({0, 0, 100});
         },
         104.5f},
        {[&] { post->GetTransform()->SetLocalScale(Vector3(2)); }, 109},
        {[&] { top->SetRadius(2); }, 106},
        {[&] { post->SetActive(false); }, -1},
        {[&] { post->GetTransform()->SetPosition({}); }, -1},
        {[&] { post->SetActive(true); }, 6},
        {[&] {
             post->GetTransform()->SetPosition({0, 0, NAN});
         },
         -1},
        {[&] {
             post->GetTransform()->SetPosition({0, 0, 1});
         },
         7},
        {[&] { top->SetEnabled(false); }, -1},
        {[&] { top->SetEnabled(true); }, 7},
        {[&] { post->DestroyNow(); }, -1},
    };
    for (const auto& [change, expected] : changes) {
        change();
        EXPECT_NEAR(distance(), expected, 0.001f);
    }
}

TEST(PhysicsHits, OnTerrainAgreeWithItsHeights) {
    World world;
    ProvingGround ground(400, 0);
    for (int i = 0; i < 3000; ++i) {
        // Some run along the lines of the grid or straight down, and some begin beyond the edge.
        const Vector3 target = ground.RandomPoint();
        Vector3 origin = target + ground.random.OnUnitSphere() * ground.random.Range(1.f, 300.f);
        if (i % 4 == 0) origin.x = target.x;
        if (i % 6 == 0) origin.z = target.z;
        if (i % 5 == 0) origin = glm::round(origin / 4.f) * 4.f;
        // The height is set after the rounding, so each ray starts at 41 or higher: an offset
        // height of -80 gives 51.
        origin.y = 41 + std::abs(origin.y) / 8;
        const Ray ray(origin, target - origin);
        // Rays within about 3 degrees of the slope at the target, or coming from behind it, are
        // left out, since a tiny error in height would shift their hits a long way.
        if (Dot(ray.direction, ground.data.NormalAt(target.x, target.z)) > -0.05f) continue;

        const std::optional<PhysicsHit> hit = Physics::CastRay(ray);
        ASSERT_TRUE(hit) << i;
        // A hill in between may stop the ray sooner, so the target's distance is only an upper
        // limit.
        ASSERT_LT(hit->distance, Distance(origin, target) + 0.01f) << i;
        ASSERT_NEAR(hit->point.y, ground.terrain->HeightAt(hit->point), 0.01f) << i;
        if (i % 10 != 0) continue;
        const std::optional<PhysicsHit> swept = Physics::Sweep(Convex::Sphere(origin, 0.5f), ray.direction, Infinity);
        ASSERT_TRUE(swept) << i;
        // A ball of radius 0.5 centred on the ray touches the ground at least 0.5 before the ray's
        // own hit. The missing 0.01 is for rounding.
        ASSERT_LT(swept->distance, hit->distance - 0.49f) << i;
    }
}

} // namespace Torvane
