/*
 * Agents are sent over navigation meshes baked in memory, and their places after a stretch of
 * stepped time are compared with worked-out ones. Most tests share a yard, whose mesh a NavGround
 * offers to the agents. An agent moves only while the world is stepped, so a test places agents,
 * sets destinations, steps, and then reads their transforms. The last tests hold the mesh against
 * a walking capsule's step height and load it from files.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/platform/Files.h"
#include "support/PhysicsRig.h"
#include "support/TestFolder.h"

namespace Torvane {

namespace {

// Acceleration 100 brings an agent to speed 6 within 0.06 s, so a trip takes close to its length
// divided by 6. The yaw of 30 degrees gives the first test a rotation to find unchanged.
Ref<NavAgent> PlaceAgent(Vector3 position) {
    const Ref<NavAgent> agent = PlaceNew<NavAgent>("Agent", position, Vector3(1), {0, 30, 0});
    agent->speed = 6;
    agent->acceleration = 100;
    return agent;
}

Vector3 PlaceOf(Ref<NavAgent> agent) { return agent->GetTransform()->Position(); }

// A square of 100 by 100 with a long wall at z = 10, a great block at (-25, -25) and a high roof at (25, -25).
std::vector<uint8_t> BakeYard() {
    Mesh cube;
    MakeCube(cube);
    std::vector<Vector3> triangles;
    // Given as centre and size: the floor's top lies at y = 0, the wall spans x from -20 to 20 and
    // can be rounded at either end, and the roof's underside at 4.5 leaves room to walk below.
    const Bounds boxes[] = {{{0, -1, 0}, {100, 2, 100}},
                            {{0, 1, 10}, {40, 4, 1}},
                            {{-25, 2, -25}, {12, 6, 12}},
                            {{25, 5, -25}, {12, 1, 12}}};
    for (const Bounds& box : boxes) AppendTriangles(triangles, cube, ComposeMatrix(box.center, {}, box.size));
    return BuildNavMesh(triangles);
}

class NavYard : public testing::Test {
protected:
    NavYard() {
        PlaceFloor();
        PlaceNew<NavGround>("Yard", {})->mesh = &mesh;
    }

    // Members are destroyed in reverse order, so the mesh outlives the world whose NavGround
    // points to it.
    NavMesh mesh{BakeYard()};
    World world;
};

} // namespace

TEST_F(NavYard, AgentsEndAtTheNearestReachablePointWithoutTurning) {
    // The two times bracket the arrival: 12 m at speed 6 take 2 s, and the way round the wall to z
    // = 20, about 45 m, some 7.5 s. A height of -80 changes nothing, x = 60 ends short of the edge
    // at 50, and a point within the block ends outside its face at x = -19.
    const struct {
        Vector3 destination, end;
        float tolerance, leastSeconds, mostSeconds;
    } cases[] = {
        {{12, 0, 0}, {12, 0, 0}, 0.06f, 2, 2.2f},   {{0, 0, 20}, {0, 0, 20}, 0.06f, 7.4f, 8.4f},
        {{12, -80, 0}, {12, 0, 0}, 0.06f, 2, 2.2f}, {{25, 0, -25}, {25, 0, -25}, 0.06f, 5.8f, 6.4f},
        {{60, 0, 0}, {49.5f, 0, 0}, 0.6f, 8, 9},    {{-21, 0, -25}, {-18.3f, 0, -25}, 0.6f, 5, 6},
    };
    for (const auto& [destination, end, tolerance, leastSeconds, mostSeconds] : cases) {
        SCOPED_TRACE(ToString(destination));
        const Ref<NavAgent> agent = PlaceAgent({});
        ASSERT_TRUE(agent->SetDestination(destination));
        world.Step(leastSeconds);
        EXPECT_TRUE(agent->HasPath());
        world.Step(mostSeconds - leastSeconds);
        EXPECT_FALSE(agent->HasPath());
        EXPECT_THAT(PlaceOf(agent), IsWithin(tolerance, end));
        EXPECT_LT(Angle(agent->GetTransform()->Rotation(), Euler(0, 30, 0)), 0.1f);
        agent->Host()->DestroyNow();
    }
}

TEST_F(NavYard, AgentsOffTheMeshIgnoreDestinations) {
    for (const Vector3& start : {Vector3(0, 30, 0), {70, 0, 0}, {-25, 0, -25}}) {
        const Ref<NavAgent> agent = PlaceAgent(start);
        EXPECT_FALSE(agent->SetDestination({5, 0, 0})) << ToString(start);
        world.Step(0.1f);
        EXPECT_EQ(PlaceOf(agent), start);
        // The refused destination is not kept: once put on the mesh, the agent stands still
        // instead of setting off for it.
        agent->GetTransform()->SetPosition({});
        world.Step(0.1f);
        EXPECT_EQ(PlaceOf(agent), Vector3());
        EXPECT_TRUE(agent->IsOnMesh());
    }
}

TEST_F(NavYard, AnAgentGoesOnFromWhereverItsObjectWasPut) {
    const Ref<NavAgent> agent = PlaceAgent({});
    agent->SetDestination({0, 0, -9});
    world.Step(0.5f);
    // This is behind the wall, whose far face is at z = 10.5. The destination still holds, so the
    // agent has to go round from here, about 48 m, which fits in the 10 s below.
    agent->GetTransform()->SetPosition({0, 0, 14});
    world.Step(0.5f);
    EXPECT_GT(PlaceOf(agent).z, 10.5f);
    world.Step(10);
    EXPECT_THAT(PlaceOf(agent), IsWithin(0.06f, Vector3(0, 0, -9)));

    agent->SetEnabled(false);
    agent->GetTransform()->SetPosition({30, 0, 30});
    EXPECT_FALSE(agent->SetDestination({}));
    agent->SetEnabled(true);
    agent->SetDestination({40, 0, 30});
    // A step of 0.02 s at acceleration 100 gives speed 2 and a move of 0.04. Disabling the agent
    // must then end its motion, with no coasting through the next second.
    world.Step(Time::FixedStep);
    agent->SetEnabled(false);
    world.Step(1);
    EXPECT_THAT(PlaceOf(agent), IsWithin(0.005f, Vector3(30.04f, 0, 30)));
}

TEST_F(NavYard, AgentsThatMeetHeadOnPassEachOther) {
    const Ref<NavAgent> first = PlaceAgent({-10, 0, 0}), second = PlaceAgent({10, 0, 0});
    first->SetDestination(PlaceOf(second));
    second->SetDestination(PlaceOf(first));
    for (int i = 0; i < 250; ++i) {
        world.Step(Time::FixedStep);
        ASSERT_GT(Distance(PlaceOf(first), PlaceOf(second)), 0.9f);
    }
    EXPECT_THAT(PlaceOf(first), IsWithin(0.06f, Vector3(10, 0, 0)));
}

TEST_F(NavYard, AGroupWithOneGoalArrives) {
    std::vector<Ref<NavAgent>> group;
    // The ring has radius 8 with 45 degrees between neighbours. To end within 0.06 of one goal,
    // the agents must be able to share a spot rather than hold each other off.
    for (int i = 0; i < 8; ++i) group.push_back(PlaceAgent(Euler(0, 45 * float(i), 0) * Vector3(0, 0, 8)));
    for (const Ref<NavAgent>& agent : group) agent->SetDestination({});
    world.Step(10);
    for (const Ref<NavAgent>& agent : group) EXPECT_THAT(PlaceOf(agent), IsWithin(0.06f, Vector3()));
}

TEST(NavAgent, CrossesSevenHundredMetresOfHillsAndProps) {
    World world;
    ProvingGround ground(1000, 3000);
    NavMesh mesh(BuildNavMesh(ground.Triangles()));
    PlaceNew<NavGround>("Paths", {})->mesh = &mesh;

    const Ref<NavAgent> agent = PlaceAgent({160, ground.data.HeightAt(160, 490), 490});
    const Vector3 goal(870, ground.data.HeightAt(870, 510), 510);
    ASSERT_TRUE(agent->SetDestination(goal));
    // The straight line is about 710 m, or 118 s at speed 6; the limit leaves time for detours and
    // ends the loop if the agent gets stuck.
    while (agent->HasPath() && Time::Now() < 150) {
        world.Step(0.1f);
        const Vector3 feet = PlaceOf(agent);
        ASSERT_GT(feet.y, ground.terrain->HeightAt(feet) - 0.01f) << ToString(feet);
        ASSERT_FALSE(Physics::OverlapsAny(Convex::Sphere(feet + Directions::Up * 1.2f, 0.05f))) << ToString(feet);
    }
    EXPECT_THAT(PlaceOf(agent), IsWithin(0.5f, goal));
}

// A walker's capsule steps onto a low kerb but not onto a knee-high one, and the mesh leads it over the same ones
// only: a route over a ledge that the capsule cannot take would hold the walker against it for good.
TEST(NavMesh, ClimbsTheStepsThatAWalkersCapsuleClimbsAndNoHigher) {
    World world;
    PlaceFloor();
    const float step = PlaceNew<CapsuleMover>("Walker", {0, -50, 0})->stepHeight;
    Mesh cube;
    MakeCube(cube);
    std::vector<Vector3> triangles;
    const Bounds boxes[] = {{{0, -1, 0}, {40, 2, 40}},
                            {{-8, 0.35f * step, 0}, {4, 0.7f * step, 4}},
                            {{8, 0.75f * step, 0}, {4, 1.5f * step, 4}}};
    for (const Bounds& box : boxes) AppendTriangles(triangles, cube, ComposeMatrix(box.center, {}, box.size));
    NavMesh mesh(BuildNavMesh(triangles));
    PlaceNew<NavGround>("Kerbs", {})->mesh = &mesh;
    for (const auto& [top, climbed] : {std::pair{Vector3(-8, 0.7f * step, 0), true}, {{8, 1.5f * step, 0}, false}}) {
        SCOPED_TRACE(ToString(top));
        const Ref<NavAgent> agent = PlaceAgent({0, 0, -10});
        // Accepted for the high kerb too, since an agent makes for the nearest point it can reach.
        // Only its final place tells the cases apart: held at the kerb's side, it is about 2 from
        // the centre.
        ASSERT_TRUE(agent->SetDestination(top));
        world.Step(6);
        EXPECT_EQ(Distance(Vector2(PlaceOf(agent).x, PlaceOf(agent).z), Vector2(top.x, top.z)) < 0.5f, climbed)
            << ToString(PlaceOf(agent));
        agent->Host()->DestroyNow();
    }
}

TEST(NavMesh, LoadsFromContentAndRefusesDamagedFiles) {
    const std::vector<uint8_t> baked = BakeYard();
    const std::string intact(baked.begin(), baked.end());
    std::string garbled = intact;
    // One flipped bit leaves the length as it was, so the damage shows only in the content.
    garbled[garbled.size() / 2] ^= 1;
    const std::pair<std::string, std::string> files[] = {
        {"intact", intact}, {"empty", ""}, {"short", intact.substr(0, 200)}, {"garbled", garbled}};
    for (const auto& [name, bytes] : files) Files::WriteAtomically(TestFolder() / (name + ".navmesh"), bytes);

    World world({TestFolder()});
    for (const char* name : {"empty", "short", "garbled"}) EXPECT_THROW(Load<NavMesh>(name), ContentError) << name;
    const Ref<NavAgent> agent = PlaceAgent({});
    // No ground is placed yet. The agent has to find the one placed next without being moved or
    // enabled again.
    EXPECT_FALSE(agent->IsOnMesh());
    PlaceNew<NavGround>("Yard", {})->mesh = Load<NavMesh>("intact");
    EXPECT_TRUE(agent->IsOnMesh());
}

} // namespace Torvane
