/*
 * Checks that debug lines need a DebugGizmos component, appear in one picture only, and form
 * shapes with the expected segment counts and extents.
 */
#include "debug/DebugGizmos.h"

#include "support/LogGuard.h"
#include "support/RenderStage.h"

namespace Torvane {

using Gizmos = RenderStage;

TEST_F(Gizmos, NeedOneComponentAndDrawEachLineOnce) {
    const auto draw = [] { DebugGizmos::DrawLine({-5, 0, 0.06f}, {5, 0, 0.06f}, Colors::Red, 5); };
    draw();
    EXPECT_EQ(CountLogged("Can't draw gizmos!"), 1);

    camera->Host()->AddComponent<DebugGizmos>();
    const auto second = camera->Host()->AddComponent<DebugGizmos>();
    world.Step(0.1f);
    // The second component on the same object is gone by the end of the step, so its reference
    // tests false.
    EXPECT_FALSE(second);
    draw();
    EXPECT_THAT(Screenshot().AtWorld({0, 0, 0.06f}), LooksLike(Colors::Red));
    EXPECT_THAT(Screenshot().AtWorld({0, 0, 0.06f}), LooksLike(Colors::Black));
}

TEST(DebugGizmos, ShapesHaveTheirSegmentsAndSizeAndDoNotPileUpUndrawn) {
    const struct {
        void (*draw)();
        size_t segments;
        Bounds bounds;
    } cases[] = {{[] {
                      DebugGizmos::DrawBounds({{1, 0, 0}, {2, 4, 6}}, Colors::White);
                  },
                  12,
                  {{1, 0, 0}, {2, 4, 6}}},
                 {[] {
                      // The vector holds half sizes: (1, 2, 3) is a box of 2 by 4 by 6, and the
                      // quarter turn about y swaps x and z into 6 by 4 by 2.
                      DebugGizmos::DrawBox({}, {1, 2, 3}, Euler(0, 90, 0), Colors::White);
                  },
                  12,
                  {{}, {6, 4, 2}}},
                 {[] {
                      // Clear is asked for but the shared colour check below expects white. The
                      // normal's length of 5 does not affect the size, which follows from the
                      // radius: 4 across.
                      DebugGizmos::DrawCircle({}, {0, 5, 0}, Colors::Clear, 2);
                  },
                  91,
                  {{}, {4, 0, 4}}},
                 {[] {
                      DebugGizmos::DrawWireSphere({0, 1, 0}, Colors::White, 3);
                  },
                  108,
                  {{0, 1, 0}, {6, 6, 6}}},
                 {[] {
                      // The two points are the tips, caps included, so the height stays 4.
                      DebugGizmos::DrawCapsule({}, {0, 4, 0}, Colors::White);
                  },
                  386,
                  {{0, 2, 0}, {2, 4, 2}}}};
    TestWorld world;
    world.Spawn(R"({"components": {"Camera": {}, "DebugGizmos": {}}})");
    for (const auto& [draw, segments, expected] : cases) {
        // Nothing is rendered here, so the exact count after this step shows that the previous
        // shape's lines were dropped.
        world.Step(0.1f);
        draw();
        const std::vector<LineInfo>& lines = DebugGizmos::instance->QueuedLines();
        ASSERT_EQ(lines.size(), segments);
        // Starts at a real point with no size, so that the origin is not counted in by default.
        Bounds bounds{lines[0].start, {}};
        for (const LineInfo& line : lines) {
            bounds.Include(line.start);
            bounds.Include(line.end);
        }
        EXPECT_LT(Distance(bounds.center, expected.center) + Distance(bounds.size, expected.size), 0.01f) << segments;
        EXPECT_EQ(lines[0].color, Colors::White);
    }
}

} // namespace Torvane
