/*
 * Checks that the overload of OverlapsAny that carries a remembered collider answers as the
 * overload without one does. The first test changes the floor one property at a time and offers it
 * as the remembered collider after each change. The second sends 49 capsules over two maps, each
 * with its own entry in a list of remembered colliders that lives through the whole run, so an
 * entry is often out of date when the next check reads it. In both, the plain overload gives the
 * expected answer.
 */
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Terrain.h"
#include "support/PhysicsRig.h"
#include "support/TestWorld.h"

#include <cmath>
#include <vector>

namespace Torvane {

// A ground check tests first what it stood on at its last check. That collider counts only while a fresh search
// would meet it: in the world, in a layer asked for, not passed by, and still overlapping.
TEST(OverlapsAny, StartsFromTheColliderFoundLastOnlyWhileAFreshSearchWouldMeetIt) {
    World world;
    const Ref<BoxCollider> floor = PlaceFloor();
    const Ref<BoxCollider> crate = PlaceNew<BoxCollider>("Crate", {20, 0.5f, 0});
    const Convex onFloor = Convex::Sphere({0, 0.1f, 0}, 0.3f), onCrate = Convex::Sphere({20, 1.1f, 0}, 0.3f);
    const Convex inAir = Convex::Sphere({0, 5, 0}, 0.3f);

    Ref<Collider> found;
    EXPECT_TRUE(Physics::OverlapsAny(onFloor, {}, found));
    EXPECT_EQ(found, floor);
    EXPECT_TRUE(Physics::OverlapsAny(onCrate, {}, found)) << "the floor is tested first, and then the rest";
    EXPECT_EQ(found, crate);
    // A miss must also clear the reference, or the crate would be left as what was found last.
    EXPECT_FALSE(Physics::OverlapsAny(inAir, {}, found));
    EXPECT_FALSE(found);

    // Each call starts again from the floor, so an earlier miss that cleared the reference can't
    // hide a wrong answer here.
    const auto fresh = [&](const Convex& volume, QueryFilter filter) {
        Ref<Collider> last = floor;
        const bool answer = Physics::OverlapsAny(volume, filter, last);
        EXPECT_EQ(answer, Physics::OverlapsAny(volume, filter));
        return answer;
    };
    floor->SetEnabled(false);
    EXPECT_FALSE(fresh(onFloor, {})) << "a collider taken out of the world keeps its last shape";
    floor->SetEnabled(true);
    floor->Host()->SetLayer(5);
    EXPECT_FALSE(fresh(onFloor, LayerMask::Of(0)));
    EXPECT_TRUE(fresh(onFloor, LayerMask::Of(5)));
    // The floor's layer and trigger mode both fit this filter, so it is the object named last that
    // rules it out.
    EXPECT_FALSE(fresh(onFloor, {LayerMask::All(), TriggerMode::Hit, floor->Host()}));
    floor->SetTrigger(true);
    EXPECT_FALSE(fresh(onFloor, {LayerMask::All(), TriggerMode::Ignore}));
    floor->SetTrigger(false);
    floor->GetTransform()->SetPosition({0, -3, 0});
    EXPECT_FALSE(fresh(onFloor, {}));
}

// Checks on the shipped ground, as capsules walk, jump and fall over it among its props, answer as fresh searches do.
TEST(OverlapsAny, FromTheColliderFoundLastAnswersAsAFreshSearchOnTheShippedGround) {
    for (const char* map : {"maps/KOTH/land", "maps/Mobile5x5/land"}) {
        SCOPED_TRACE(map);
        TestWorld world;
        Instantiate(Load<SceneObject>(map));
        const Ref<Terrain> terrain = Terrain::FindActive();
        const Bounds land = Bounds::FromMinMax(terrain->Position(), terrain->Position() + terrain->Size());
        std::vector<Ref<CapsuleMover>> movers;
        std::vector<Ref<Collider>> found(49);
        std::vector<float> rise(49);
        // The movers start at the middles of a 7 by 7 grid of cells: number 10 is in column 3 of
        // row 1, at 3.5/7 of the width and 1.5/7 of the depth.
        for (int i = 0; i < 49; ++i) {
            const Vector3 at =
                land.Min() + Vector3((i % 7 + 0.5f) / 7 * land.size.x, 0, (i / 7 + 0.5f) / 7 * land.size.z);
            movers.push_back(PlaceMover(Vector3(at.x, terrain->HeightAt(at) + 0.5f, at.z)));
        }
        int grounded = 0, airborne = 0;
        for (int step = 0; step < 400; ++step) {
            for (size_t i = 0; i < movers.size(); ++i) {
                // The heading turns by 101 degrees every 50 steps: mover 2 at step 120 heads for
                // 74 + 202 = 276 degrees.
                const float angle = float((i * 37 + size_t(step / 50) * 101) % 360) * 0.01745f;
                if (movers[i]->IsGrounded())
                    rise[i] = (step + int(i)) % 61 == 0 ? 7.f : -1.f;
                else
                    rise[i] -= 9.81f * Time::FixedStep;
                movers[i]->Move(Vector3(std::cos(angle) * 6, rise[i], std::sin(angle) * 6) * Time::FixedStep);

                const Convex feet = Convex::Sphere(movers[i]->GetTransform()->Position() + Vector3(0, 0.2f, 0), 0.3f);
                const QueryFilter filter{LayerMask::All(), TriggerMode::Ignore, movers[i]->Host()};
                const bool answer = Physics::OverlapsAny(feet, filter, found[i]);
                ASSERT_EQ(answer, Physics::OverlapsAny(feet, filter)) << i << " at step " << step;
                ++(answer ? grounded : airborne);
            }
            world.Step(Time::FixedStep);
        }
        // Of the 19600 checks on a map, both answers must be common, or the comparison would prove
        // little.
        EXPECT_GT(grounded, 1000);
        EXPECT_GT(airborne, 1000);
    }
}

} // namespace Torvane
