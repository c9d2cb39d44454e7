#include "baker/BakeJob.h"
#include "baker/model/Model.h"
#include "engine/platform/Files.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

namespace fs = std::filesystem;

// A rock of few sides that is drawn coarser far off: up close a mage walks against the very faces that he sees,
// and nothing of what does not block him, such as its moss, is in his way.
TEST(ModelCollision, ASolidShapeCollidesWhereItIsDrawnUpClose) {
    const fs::path content = TestFolder() / "content";
    fs::create_directories(content / "props");
    fs::copy_file(Files::SourceFolder() / "content/palette.colors.json", content / "palette.colors.json");
    ASSERT_TRUE(Files::WriteAtomically(content / "props/slab.model.json", R"({
        "lods": [40, 90], "parts": [
            { "lathe": [[2.5, -2], [2.4, 2.5], [1.2, 4]], "sides": 6, "jitter": 0.3, "solid": true, "color": "rock" },
            { "sphere": 0.6, "at": [0, 4.2, 0], "color": "moss" } ]
    })"));
    BakeJob job(content, TestFolder() / "baked", "props/slab.model.json");
    const Model model = BuildModel(job, "props/slab");
    const Faces drawn = model.Visible(0), collision = model.Collision();
    ASSERT_FALSE(collision.empty());
    const auto collides = [&](Vector3 point) {
        return std::ranges::any_of(collision, [&](const Face& face) {
            return std::ranges::any_of(face.corners,
                                       [&](const Corner& c) { return Distance(c.position, point) < 1e-4f; });
        });
    };
    int uncovered = 0, blocking = 0, moss = 0;
    for (const Face& face : drawn)
        for (const Corner& corner : face.corners) {
            const bool collided = collides(corner.position);
            uncovered += face.solid && !collided;
            blocking += !face.solid && collided;
            moss += !face.solid;
        }
    EXPECT_EQ(uncovered, 0) << "corners of the rock that a mage walks into";
    EXPECT_GT(moss, 0);
    EXPECT_EQ(blocking, 0) << "the moss blocks him";
}

} // namespace
} // namespace Torvane
