/*
 * Checks which cells a wave covers when it spreads from a point over blocks laid out as ground,
 * walls and cliffs. PlaceBlock sets the scene; Grow then gives the mark its radius, turns that
 * radius into a charge, starts the wave and returns the cells it draws. The tests judge those
 * cells and the wave's own grid, so the blocks have to stand before Grow is called.
 */
#include "engine/physics/colliders/ConvexColliders.h"
#include "foundation/ids/Layer.h"
#include "projectiles/spawnables/MarkAoE.h"
#include "support/PhysicsRig.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Grows a patch from the origin on whatever the case has placed, as a mark of that radius would.
class AreaPatch : public testing::Test {
protected:
    // The block's top lies at centre.y + size.y / 2: a centre at -1 with a height of 2 puts the
    // ground at 0. Its layer has to be one of the two in the first mask that Grow hands to the
    // wave.
    static Ref<BoxCollider> PlaceBlock(Vector3 centre, Vector3 size) {
        const Ref<BoxCollider> block = PlaceNew<BoxCollider>("Block", centre, size);
        block->Host()->SetLayer(Layer::Environment);
        return block;
    }

    std::vector<Vector3> Grow(float radius, Vector3 at = {0, 0, 0}) {
        mark->radius.baseValue.OverrideValue(radius);
        // The cast drops the fraction. With cells of 0.4, as the checks below imply, a radius of 4
        // gives a charge of 10, and one of 0.3 gives 0, which still leaves the starting cell.
        const int charge = int(radius / WaveCell::size);
        wave.Init(*mark, at, charge, LayerMask::Of(Layer::Environment, Layer::Terrain), LayerMask::Of(Layer::Player));
        return wave.DrawFrontier();
    }

    // Declared before the mark, whose initializer spawns through it; being destroyed in reverse
    // order, the members below go before the game does.
    TestGame game;
    Ref<MarkAoE> mark = game.Spawn(R"({"components": {"ActorEntity": {}, "MarkAoE": {}}})")->FindComponent<MarkAoE>();
    WaveGenerator wave;
};

TEST_F(AreaPatch, OnFlatGroundItIsADiscOfCellsResting) {
    PlaceBlock({0, -1, 0}, {40, 2, 40});
    const std::vector<Vector3> cells = Grow(4);
    ASSERT_EQ(wave.mapWave.size(), 21u) << "a reach of ten cells each way";
    for (const Vector3& cell : cells) {
        EXPECT_NEAR(cell.y, 0.2f, 0.01f) << "half a cell above the ground";
        EXPECT_LE(Magnitude(Vector2(cell.x, cell.z)), 4 + 1.42f * WaveCell::size)
            << "a last diagonal step past the reach" << ToString(cell);
    }
    EXPECT_TRUE(wave.mapWave[10][0]) << "ten straight steps spend the charge exactly";
    EXPECT_FALSE(wave.mapWave[0][0]) << "ten diagonal steps are beyond it";
    EXPECT_GT(cells.size(), 250u);
}

TEST_F(AreaPatch, WallsCliffsAndThinAirBoundIt) {
    // Both walls span x from 1.8 to 2.2. The low one's top is at 0.5, so a cell resting on it is
    // centred near 0.7 and passes the test for y above 0.6. The cliff's block ends at x = 2.
    const struct {
        const char* what;
        std::vector<std::pair<Vector3, Vector3>> blocks; // centre, size
        float radius;
        std::function<bool(Vector3)> allowed;
        size_t fewest, most;
        bool reachesBeyondTheWall = false;
    } cases[] = {
        {"a wall too high to climb stops it",
         {{{0, -1, 0}, {40, 2, 40}}, {{2, 1.5f, 0}, {0.4f, 3, 40}}},
         4,
         [](Vector3 cell) { return cell.x < 1.8f; },
         50,
         300},
        {"a low wall is climbed and the patch goes on beyond",
         {{{0, -1, 0}, {40, 2, 40}}, {{2, 0.25f, 0}, {0.4f, 0.5f, 40}}},
         4,
         [](Vector3 cell) { return cell.x < 1.8f || cell.x > 2.2f || cell.y > 0.6f; },
         250,
         400,
         true},
        {"the ground ends at a cliff far deeper than a step down",
         {{{-8, -5, 0}, {20, 10, 40}}},
         4,
         [](Vector3 cell) { return cell.x < 2; },
         50,
         300},
        {"a radius under a cell gives one cell", {{{0, -1, 0}, {40, 2, 40}}}, 0.3f, [](Vector3) { return true; }, 1, 1},
        {"no ground gives no cell", {}, 4, [](Vector3) { return false; }, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<Ref<BoxCollider>> placed;
        for (const auto& [centre, size] : c.blocks) placed.push_back(PlaceBlock(centre, size));
        const std::vector<Vector3> cells = Grow(c.radius);
        EXPECT_GE(cells.size(), c.fewest) << c.what;
        EXPECT_LE(cells.size(), c.most) << c.what;
        for (const Vector3& cell : cells) EXPECT_TRUE(c.allowed(cell)) << c.what << ": " << ToString(cell);
        // The allowed check alone would also pass a patch that stopped short of the low wall, so
        // this asks for a cell past its far face at 2.2.
        EXPECT_EQ(std::ranges::any_of(cells, [](Vector3 cell) { return cell.x > 2.3f; }), c.reachesBeyondTheWall)
            << c.what;
        // The cases share one game, and the last of them expects to find no ground at all, so the
        // blocks of each case are removed and a step is run before the next.
        for (const Ref<BoxCollider>& block : placed) block->Host()->Destroy();
        game.Step(Time::FixedStep);
    }
}

} // namespace
} // namespace Torvane
