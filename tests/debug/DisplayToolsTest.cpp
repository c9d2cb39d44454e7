#include "engine/render/Screen.h"
#include "support/Pictures.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// The read-out stands in a strip as high as its text across the top of the screen, placed in it as its alignment
// says: at the right and in the strip's middle height here.
TEST(FrameTimeReadout, StandsInAStripAsHighAsItsTextWhereItsAlignmentSays) {
    TestWorld world;
    OpenGraphics({1280, 720});
    world.Spawn(R"({"components": {"FPSDisplay": {"alignment": "Right", "showFPS": true}, "OnGuiInvoker": {},
                                   "FpsCounter": {}}})");
    UiDriver ui;
    ui.Frames(3);
    const Screenshot shot;
    const int fontSize = 720 * 2 / 100;
    float left = 1280, bottom = 0;
    for (float x = 0; x < 1280; ++x)
        for (float y = 0; y < 60; ++y)
            if (Brightness(shot.At({x + 0.5f, 720 - y - 0.5f})) > 0.2f) {
                left = std::min(left, x);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(left, 1000) << "at the right";
    EXPECT_GT(bottom, 0);
    EXPECT_LE(bottom, fontSize + 1) << "inside a strip as high as the text";
}

} // namespace
} // namespace Torvane
