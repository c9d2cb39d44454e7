/*
 * A capsule is moved step by step against boxes, meshes, slopes and other capsules, and its
 * resting place is compared with one worked out from their faces. Most tests go through WalkFor,
 * which adds gravity to the wanted velocity, so the mover is pressed to the ground even when told
 * to stand still. Touches arrive through a listener component on the mover's own object.
 */
#include "engine/physics/CapsuleMover.h"

#include "engine/physics/PhysicsListeners.h"
#include "support/PhysicsRig.h"

#include <set>

namespace Torvane {

namespace {

// Keeps touches in the order they are reported, which the first test relies on to find the ground
// last.
struct ContactRecorder : Component, MoverListener {
    void WhenMoverTouched(const PhysicsHit& contact) override { contacts.push_back(contact); }
    std::vector<PhysicsHit> contacts;
};

// Pressed down as a player is; returns where the feet end up.
Vector3 WalkFor(Ref<CapsuleMover> mover, Vector3 velocity, float seconds) {
    // Rounded, because a quotient that falls just below a whole number would otherwise lose a
    // step. Gravity goes in as a constant velocity and does not build up from step to step.
    for (int i = 0; i < int(std::lround(seconds / Time::FixedStep)); ++i) {
        mover->Move((velocity + Physics::Gravity) * Time::FixedStep);
    }
    return mover->GetTransform()->Position();
}

} // namespace

TEST(CapsuleMover, SlidesAlongAWallAndReportsTheGroundLast) {
    World world;
    PlaceFloor();
    PlaceNew<BoxCollider>("Wall", {0, 2, 2.5f}, {100, 4, 1});
    const Ref<CapsuleMover> mover = PlaceMover({0, 1, 0});
    const Ref<ContactRecorder> recorder = mover->Host()->AddComponent<ContactRecorder>();
    world.Step(Time::FixedStep);

    // The wall's face is at z = 2; a radius of 0.5 and a gap of 0.02 stop the capsule at 1.48. The
    // same gap lies under its feet, and sliding keeps the full 3 * 2 = 6 along x.
    EXPECT_THAT(WalkFor(mover, {3, 0, 3}, 2), IsWithin(0.02f, Vector3(6, 0.02f, 1.48f)));
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_THAT(mover->Velocity(), IsWithin(0.01f, Vector3(3, 0, 0)));
    EXPECT_EQ(recorder->contacts.end()[-2].collider->Name(), "Wall");
    EXPECT_THAT(recorder->contacts.back().normal, IsWithin(0.001f, Directions::Up));

    // A single move far longer than the wall is thick must still stop at it, and the upward part
    // takes the mover off the ground.
    mover->Move({0, 0.5f, 80});
    EXPECT_FALSE(mover->IsGrounded());
    EXPECT_LT(mover->GetTransform()->Position().z, 1.5f);
    mover->GetTransform()->SetPosition({0, 0, 9});
    EXPECT_THAT(WalkFor(mover, {}, 0.1f), IsWithin(0.01f, Vector3(0, 0.02f, 9)));
}

// Each contact names the collider that it lies on, also among the many pieces of a mesh.
TEST(CapsuleMover, ReportsEachContactWithItsOwnCollider) {
    World world;
    Mesh cube;
    MakeCube(cube);
    PlaceFloor();
    PlaceNew<MeshCollider>("Wall", {0, 2.2f, 2.5f}, {100, 4, 1})->SetMesh(&cube);
    // The post stands against the wall's face, so the capsule slides along the wall into it and
    // ends up touching both, with the floor below.
    PlaceNew<BoxCollider>("Post", {2.5f, 2, 1.5f}, {1, 4, 1});
    const Ref<CapsuleMover> mover = PlaceMover({0, 0.02f, 0});
    const Ref<ContactRecorder> recorder = mover->Host()->AddComponent<ContactRecorder>();
    world.Step(Time::FixedStep);

    WalkFor(mover, {3, 0, 3}, 1);
    std::set<std::string> touched;
    for (const PhysicsHit& contact : recorder->contacts) {
        const Bounds bounds = contact.collider->Shape().GetBounds();
        // The bounds grow by 0.005 on each side, for rounding; a touch credited to the wrong
        // collider would mostly fall outside them.
        EXPECT_TRUE(Bounds(bounds.center, bounds.size + 0.01f).Contains(contact.point)) << contact.collider->Name();
        touched.insert(contact.collider->Name());
    }
    EXPECT_EQ(touched, (std::set<std::string>{"Floor", "Post", "Wall"}));
}

TEST(CapsuleMover, ClimbsStepsAndSlopesWithinItsLimits) {
    const struct {
        float stepHeight, slope, speed;
        bool climbs;
    } cases[] = {{0.28f, 0, 6, true}, {0.28f, 0, 0.5f, true}, {0.34f, 0, 6, false}, {0.34f, 0, 0.5f, false},
                 {0, 20, 6, true},    {0, 44, 6, true},       {0, 47, 6, false},    {0, 80, 6, false}};
    Mesh cube;
    MakeCube(cube);
    for (const auto& [stepHeight, slope, speed, climbs] : cases) {
        for (const bool isMesh : {false, true}) {
            World world;
            PlaceFloor();
            const Vector3 euler(-slope, 0, 0), size(20, 2, 40);
            // Puts the top front edge at height stepHeight and z = 1 whatever the slope, since (0,
            // -1, 20) leads from that edge to the centre of the box. Without a slope the centre is
            // (0, stepHeight - 1, 21).
            const Vector3 center = Vector3(0, stepHeight, 1) + Euler(euler) * Vector3(0, -1, 20);
            if (isMesh) PlaceNew<MeshCollider>("Rise", center, size, euler)->SetMesh(&cube);
            if (!isMesh) PlaceNew<BoxCollider>("Rise", center, size, euler);

            const Ref<CapsuleMover> mover = PlaceMover({0, 0.02f, 0});
            // The time is chosen for a walk of 5 m at either speed: 10 s at 0.5, under a second at
            // 6.
            const Vector3 end = WalkFor(mover, {0, 0, speed}, 5 / speed);
            SCOPED_TRACE(fmt::format("step {0}, slope {1}, speed {2}: {3}", stepHeight, slope, speed, end));
            EXPECT_TRUE(climbs ? end.z > 3 && end.y > 0.27f : end.z < 1 && end.y < 0.03f);
            // Standing still under gravity, the mover must not creep back down the slope.
            EXPECT_THAT(WalkFor(mover, {}, 1), IsWithin(0.005f, end));
        }
    }
}

TEST(CapsuleMover, CannotHopUpASteepSlope) {
    World world;
    PlaceFloor();
    PlaceNew<BoxCollider>("Cliff", {0, 0, 8}, Vector3(10), {-55, 0, 0});
    const Ref<CapsuleMover> mover = PlaceMover({});
    for (int hop = 0; hop < 10; ++hop) {
        // Each hop lifts the mover against the cliff and the walk after it lets it fall; height
        // gained on the face must not add up over the hops.
        WalkFor(mover, {0, 15, 6}, 0.2f);
        EXPECT_LT(WalkFor(mover, {0, 0, 6}, 0.5f).y, 0.1f);
    }
}

TEST(CapsuleMover, IsBlockedOnlyBySolidCollidersOfOthersThatItMeets) {
    World world;
    PlaceFloor();
    const Ref<CapsuleMover> mover = PlaceMover({});
    // Either side can refuse a contact: this mask leaves out the loot on layer 20, and the choosy
    // box below leaves out the mover. The shield is skipped as part of the mover's own object.
    // What stops the walk is the other capsule at z = 10, two radii and the gap away: 10 - 1 -
    // 0.02 = 8.98.
    mover->SetCollidesWith(LayerMask::Of(0));
    PlaceNew<BoxCollider>("Shield", {0, 1, 0.5f})->Host()->SetParent(mover->Host());
    PlaceNew<BoxCollider>("Trigger", {0, 1, 3})->SetTrigger(true);
    PlaceNew<BoxCollider>("Loot", {0, 1, 5})->Host()->SetLayer(20);
    PlaceNew<BoxCollider>("Choosy", {0, 1, 7})->SetCollidesWith(LayerMask::Of(1));
    PlaceMover({0, 0, 10});
    EXPECT_THAT(WalkFor(mover, {0, 0, 6}, 3), IsWithin(0.01f, Vector3(0, 0.02f, 8.98f)));
}

TEST(CapsuleMover, GetsOutOfWhatItIsPlacedIn) {
    World world;
    ProvingGround ground(40, 0);
    const auto onGround = [&](float x, float depth) { return Vector3(x, ground.data.HeightAt(x, 35) - depth, 35); };
    PlaceNew<BoxCollider>("Crate", onGround(20, 0), {2, 8, 2});
    PlaceMover(onGround(30, 0));
    // Shallow in the ground, deep in it, inside the crate, and exactly where another mover stands.
    for (const Vector3& feet : {onGround(5, 0.2f), onGround(10, 1.2f), onGround(20.3f, 0), onGround(30, 0)}) {
        const Ref<CapsuleMover> mover = PlaceMover(feet);
        const Vector3 end = WalkFor(mover, {}, 0.5f);
        EXPECT_NEAR(end.y, ground.terrain->HeightAt(end) + 0.2f, 0.2f) << ToString(feet);
        // Room for two, so that a second overlap would show; the one expected is the mover itself.
        Ref<Collider> overlapped[2];
        EXPECT_EQ(Physics::OverlapInto(mover->BuildShape().GetConvex(), overlapped).size(), 1u) << ToString(feet);
    }
}

TEST(CapsuleMover, SixtyRoamCrowdedHillsUnharmed) { ExpectSoundRandomWalk(160, 400, 15); }

} // namespace Torvane
