/*
 * Checks that the resolution row halves the screen when its low option is clicked and then offers
 * the original size again.
 */
#include "ui/menus/settings/ResolutionSettings.h"

#include "engine/render/Screen.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {

TEST(ResolutionSettings, HalvesTheScreenAndThenOffersTheWayBack) {
    TestWorld world;
    Screen::SetResolution(1920, 1080, false);
    const auto row = Instantiate(Load<SceneObject>("ui/menus/resolution_settings"));
    const auto text = [&](const char* name) { return row->Child(name)->FindInChildren<Label>()->Text(); };
    world.Step(0.1f);
    EXPECT_FALSE(row->Child("High")->IsActive());
    EXPECT_EQ(text("Medium"), "1920x1080");
    EXPECT_EQ(text("Low"), "960x540");

    // Half of 1920x1080 on each axis is 960x540, so both coefficients become 2. The click also
    // turns full screen on, which was off at the start, and brings up the High button that was
    // hidden until now.
    row->Child("Low")->FindComponent<Button>()->Click();
    EXPECT_TRUE(Screen::IsFullScreen());
    EXPECT_EQ(ResolutionSettings::ScaleCoefficientX(), 2);
    EXPECT_EQ(ResolutionSettings::ScaleCoefficientY(), 2);
    EXPECT_TRUE(row->Child("High")->IsActive());
    EXPECT_EQ(text("High"), "1920x1080");
}

} // namespace Torvane
