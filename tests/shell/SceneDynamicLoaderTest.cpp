/*
 * Steps a SceneDynamicLoader through its work in a bare TestWorld and checks how it adds the
 * scenes in its list, reports them and lets them go. IsAllScenesLoaded and ScenesLoaded are not
 * the same: with an empty list the first holds while the second stays false.
 */
#include "shell/scenes/SceneDynamicLoader.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(SceneDynamicLoader, AddsItsScenesOneAtATimeAndAnnouncesTheEndOnce) {
    TestWorld world;
    const Ref<SceneDynamicLoader> loader =
        world.Spawn(R"({"components": {"SceneDynamicLoader": {"scenesToLoad": ["Tile1", "Tile2", "Tile3"]}}})")
            ->FindComponent<SceneDynamicLoader>();
    Object listener;
    int started = 0, finished = 0;
    loader->OnStartingSceneLoaded.Add(&listener, [&] { ++started; });
    loader->OnScenesFinishedLoading.Add(&listener, [&] { ++finished; });
    std::vector<int> counts;
    // Thirty frames of 0.02 make 0.6 seconds, enough for three tiles. The count is kept for each
    // frame, so that the check below can compare neighbours.
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(0.02f);
        counts.push_back(loader->ScenesLoadedCount());
    }
    EXPECT_EQ(started, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(loader->ScenesLoaded() && loader->IsAllScenesLoaded());
    // Never two in one frame.
    for (size_t i = 1; i < counts.size(); ++i) EXPECT_LE(counts[i] - counts[i - 1], 1);

    // A tile that is loaded loads no second time, and one that is going cannot be loaded meanwhile.
    const auto tile = MakeShared<TerrainSceneData>(Vector3(), "Tile2");
    // This is a new object that merely names a loaded scene. The loader knows the scene by its
    // name and leaves the object's flag alone.
    loader->LoadScene(tile);
    EXPECT_FALSE(tile->isLoading);
    loader->UnloadScene(tile);
    // isLoading is set during an unload too, which is why the load asked for next is ignored and
    // the tile ends up not loaded.
    EXPECT_TRUE(tile->isLoading);
    loader->LoadScene(tile);
    EXPECT_TRUE(world.StepUntil([&] { return !tile->isLoading; }, 2));
    EXPECT_FALSE(tile->isLoaded);
}

TEST(SceneDynamicLoader, AnEmptyListIsCompleteButNeverAnnounced) {
    TestWorld world;
    const Ref<SceneDynamicLoader> loader =
        world.Spawn(R"({"components": {"SceneDynamicLoader": {}}})")->FindComponent<SceneDynamicLoader>();
    // Half a second gives a mistaken announcement time to show.
    world.Step(0.5f);
    EXPECT_TRUE(loader->IsAllScenesLoaded());
    EXPECT_FALSE(loader->ScenesLoaded());
}

TEST(SceneDynamicLoader, ATileBindingWithoutTerrainIsReportedAndLeftOut) {
    TestWorld world;
    ExpectError("stands beside no terrain");
    const Ref<SceneDynamicLoader> loader =
        world.Spawn(R"({"components": {"SceneDynamicLoader": {"scenesToLoad": ["BareTile"]}}})")
            ->FindComponent<SceneDynamicLoader>();
    // The tile left out must not hold up the end: its scene still counts as loaded, though it adds
    // no terrain data.
    EXPECT_TRUE(world.StepUntil([&] { return loader->ScenesLoaded(); }, 2));
    EXPECT_TRUE(loader->terrainSceneDatas.empty());
}

} // namespace
} // namespace Torvane
