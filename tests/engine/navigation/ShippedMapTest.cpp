/*
 * Two shipped maps are loaded whole and tried in turn, each in a world of its own. An agent first
 * crosses from one given point to another, then a grid of capsules is dropped and walked about.
 * Heights come from the active terrain, so the map has to be instantiated before any point on its
 * ground is asked for.
 */
#include "engine/navigation/NavAgent.h"
#include "engine/physics/colliders/Terrain.h"
#include "support/PhysicsRig.h"
#include "support/TestWorld.h"

namespace Torvane {

namespace {

// A point of the map's ground, given on the level.
Vector3 OnGround(Vector2 at) {
    // The second coordinate of the pair is the world's z, not its height.
    const Vector3 point(at.x, 0, at.y);
    return {at.x, Terrain::FindActive()->HeightAt(point), at.y};
}

} // namespace

// The maps as they ship: their ground is of terrain, a walker gets from one base to the other, and capsules dropped
// anywhere land and walk.
TEST(ShippedMaps, CarryAgentsAcrossAndCapsulesOverThem) {
    const struct {
        const char* map;
        Vector2 from, to;
    } cases[] = {{"maps/Mobile5x5/land", {0, -58}, {0, 58}}, {"maps/AutoTestMap/land", {-80, 0}, {80, 20}}};
    for (const auto& [map, from, to] : cases) {
        SCOPED_TRACE(map);
        TestWorld world;
        Instantiate(Load<SceneObject>(map));
        world.Step(Time::FixedStep);

        const std::optional<PhysicsHit> ground = Physics::CastRay({OnGround(from) + Directions::Up, Directions::Down});
        ASSERT_TRUE(ground);
        EXPECT_EQ(ground->collider->MaterialName(), "terrain (Instance)");

        const Ref<NavAgent> agent = PlaceNew<NavAgent>("Agent", OnGround(from));
        agent->speed = 6;
        agent->acceleration = 100;
        ASSERT_TRUE(agent->SetDestination(OnGround(to)));
        EXPECT_TRUE(world.StepUntil([&] { return !agent->HasPath(); }, 120));
        EXPECT_THAT(agent->GetTransform()->Position(), IsWithin(0.5f, OnGround(to)));

        std::vector<Ref<CapsuleMover>> movers;
        // Seven by seven capsules stand an eighth of the side apart, up to three eighths of it
        // from the origin.
        const float side = Terrain::FindActive()->Size().x;
        for (int x = -3; x <= 3; ++x) {
            for (int z = -3; z <= 3; ++z)
                movers.push_back(PlaceMover(OnGround(Vector2(x, z) * side / 8.f) + Vector3(0, 3, 0)));
        }
        for (int step = 0; step < 500; ++step) {
            for (size_t i = 0; i < movers.size(); ++i) {
                // Neighbours in the list differ by 47 degrees, and each turns by 90 every 100
                // steps, as the integer division holds the heading in between: number 3 at step
                // 250 faces 141 + 180 = 321 degrees.
                const Vector3 heading = Euler(0, float(i * 47 + step / 100 * 90), 0) * Directions::Forward;
                movers[i]->Move((heading * 6.f + Physics::Gravity) * Time::FixedStep);
            }
            world.Step(Time::FixedStep);
        }
        for (const Ref<CapsuleMover>& mover : movers) {
            const Vector3 feet = mover->GetTransform()->Position();
            EXPECT_GT(feet.y, Terrain::FindActive()->HeightAt(feet) - 0.01f) << ToString(feet);
        }
    }
}

} // namespace Torvane
