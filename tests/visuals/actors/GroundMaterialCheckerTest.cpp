#include "visuals/actors/GroundMaterialChecker.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A walker over a terrain slab with a stone slab beside it: each step names the material below it, every step on
// terrain announces the terrain, and a step over nothing keeps the last name.
TEST(GroundMaterial, EachStepNamesItsSurfaceAndEveryStepOnTerrainAnnouncesIt) {
    TestWorld world;
    world.Spawn(R"({"layer": "Terrain", "position": [0, -1, 0],
        "components": {"BoxCollider": {"size": [10, 2, 10], "material": "terrain"}}})");
    world.Spawn(
        R"({"position": [20, -1, 0], "components": {"BoxCollider": {"size": [10, 2, 10], "material": "stone"}}})");
    const Ref<SceneObject> walker = world.Spawn(R"({"position": [0, 0, 30],
        "components": {"GroundMaterialChecker": {"layerMask": ["Default", "Terrain"]}}})");
    const Ref<GroundMaterialChecker> checker = walker->FindComponent<GroundMaterialChecker>();
    world.Step(Time::FixedStep);
    int swaps = 0;
    checker->TerrainSwap.Add([&](Ref<Terrain>) { ++swaps; });

    EXPECT_EQ(checker->CurrentMaterial({}, 1), "") << "nothing below yet";
    walker->GetTransform()->SetPosition(Vector3(0, 0, 0));
    EXPECT_EQ(checker->CurrentMaterial({}, 1), "terrain (Instance)");
    EXPECT_NEAR(checker->RaycastPosition().y, 0, 1e-3f);
    EXPECT_EQ(checker->CurrentMaterial(Vector2(0.5f, 0), 1), "terrain (Instance)");
    EXPECT_EQ(swaps, 2) << "the same terrain twice is announced twice";

    walker->GetTransform()->SetPosition(Vector3(20, 0, 0));
    EXPECT_EQ(checker->CurrentMaterial({}, 1), "stone (Instance)");
    walker->GetTransform()->SetPosition(Vector3(20, 5, 0));
    EXPECT_EQ(checker->CurrentMaterial({}, 1), "stone (Instance)") << "a step in the air sounds like the last";
    EXPECT_EQ(swaps, 2);
}

} // namespace
} // namespace Torvane
