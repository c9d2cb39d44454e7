/*
 * Drives many random walkers over a proving ground and checks after each one's step that its move
 * was sound. The checks are fatal assertions, so the first fault ends the walk and names the
 * walker, step and place.
 */
#include "support/PhysicsRig.h"

#include <algorithm>

namespace Torvane {

namespace {

// Whether nothing but terrain that is too steep is there to stand on.
bool HasOnlySteepGround(const ProvingGround& ground, const RandomWalker& walker) {
    const Vector3 feet = walker.Position();
    // Probes twelve points on a ring around the feet; a single one that is gentle enough settles
    // it. The extra degree is leeway at the limit.
    for (int angle = 0; angle < 360; angle += 30) {
        const Vector3 rim = feet + Euler(0, float(angle), 0) * Vector3(0, 0, 0.6f);
        if (Angle(ground.data.NormalAt(rim.x, rim.z), Directions::Up) < walker.mover->slopeLimit + 1) return false;
    }
    // Up to two colliders nearby are let pass. Three slots are enough to tell two from more.
    Ref<Collider> near[3];
    return Physics::OverlapInto(Convex::Sphere(feet, 1.5f), near).size() <= 2;
}

// Whether the capsule has sunk into a solid collider other than itself.
bool IsInsideSomething(const RandomWalker& walker) {
    // Five centimetres thinner, so that touching or a slight overlap does not count as sinking in.
    Convex core = walker.mover->BuildShape().GetConvex();
    core.radius -= 0.05f;
    Ref<Collider> found[4];
    for (const Ref<Collider>& collider :
         Physics::OverlapInto(core, found, {QueryFilter::DefaultLayers, TriggerMode::Ignore})) {
        if (collider != walker.mover) return true;
    }
    return false;
}

} // namespace

void ExpectSoundRandomWalk(float side, int propCount, float seconds) {
    constexpr int StepsToGetSomewhere = 750;
    World world;
    ProvingGround ground(side, propCount);
    std::vector<RandomWalker> walkers;
    for (int i = 0; i < 60; ++i) walkers.emplace_back(ground);
    std::vector<float> covered(walkers.size());

    for (int step = 1; step <= int(seconds / Time::FixedStep); ++step) {
        for (size_t i = 0; i < walkers.size(); ++i) {
            const Vector3 before = walkers[i].Position();
            walkers[i].Step(ground);
            const Vector3 after = walkers[i].Position();
            const auto where = [&] { return fmt::format("walker {0}, step {1}, at {2}", i, step, after); };

            ASSERT_GT(after.y, ground.terrain->HeightAt(after)) << where();
            // A rise of up to a centimetre is tolerated, and the ground is probed only after a
            // greater one.
            ASSERT_FALSE(after.y > before.y + 0.01f && HasOnlySteepGround(ground, walkers[i])) << where();
            if (step % 5 == 0) {
                ASSERT_FALSE(IsInsideSomething(walkers[i])) << where();
            }
            covered[i] += Distance(before, after);
            if (step % StepsToGetSomewhere != 0) continue;
            // Measures the path walked, not the distance from the start, and begins anew every 750
            // steps: a walker that goes in circles passes, a stuck one does not.
            ASSERT_GT(std::exchange(covered[i], 0.f), 5) << where();
        }
        world.Step(Time::FixedStep);
    }
}

} // namespace Torvane
