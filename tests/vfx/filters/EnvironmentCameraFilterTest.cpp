/*
 * Drives the HUD's environment veils through their states. A veil goes from None through FadeIn
 * into Loop, stays there until it is told to stop, and passes through FadeOut back to None. The
 * controller holds the current veil: setting another kind fades the old one out while the new one
 * fades in, and clearing fades out the last. Most steps are sized from the veils' own durations,
 * so retuning those does not upset the checks.
 */
#include "vfx/filters/EnvironmentCameraFilter.h"
#include "engine/ui/graphics/Image.h"
#include "support/TestWorld.h"
#include "vfx/filters/EnvironmentCameraFilterController.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

using Fade = EnvironmentCameraFilter::Fade;
using Kind = EnvironmentCameraFilter::Type;

// The HUD's shipped veils, each fading in over its phase and out again.
struct EnvironmentFilters : testing::Test {
    EnvironmentFilters() {
        controller = Instantiate(Load<SceneObject>("ui/hud/match/environment_filters"))
                         ->FindComponent<EnvironmentCameraFilterController>();
        world.Step(0.05f);
    }
    Ref<EnvironmentCameraFilter> Filter(const std::string& name) const {
        return controller->Host()->Child(name)->FindComponent<EnvironmentCameraFilter>();
    }
    static float Alpha(const Ref<EnvironmentCameraFilter>& filter) { return filter->targetGraphic->Fade().a; }

    TestWorld world;
    Ref<EnvironmentCameraFilterController> controller;
};

TEST_F(EnvironmentFilters, EveryVeilStartsTransparentAndOneKindShowsAtATime) {
    ASSERT_EQ(controller->environmentFilters.size(), 5u);
    for (const auto& filter : controller->environmentFilters) {
        EXPECT_EQ(filter->State(), Fade::None);
        EXPECT_EQ(Alpha(filter), 0) << EnumName(filter->FilterType());
    }
    const Ref<EnvironmentCameraFilter> snow = Filter("Snow"), dark = Filter("Dark");
    controller->SetEnvironmentFilter(Kind::Snow);
    // Half the fade-in leaves the alpha near the middle. The full duration added next brings the
    // total to 1.5 times the fade-in, which lands in the loop.
    world.Step(snow->loopTimeIn / 2);
    EXPECT_EQ(snow->State(), Fade::FadeIn);
    EXPECT_GT(Alpha(snow), 0.3f);
    EXPECT_LT(Alpha(snow), 0.7f);
    world.Step(snow->loopTimeIn);
    EXPECT_EQ(snow->State(), Fade::Loop);
    world.Step(snow->loopTimeLoop * 2.3f);
    EXPECT_EQ(snow->State(), Fade::Loop) << "the loop starts over for as long as the veil is wanted";
    controller->SetEnvironmentFilter(Kind::Dark);
    EXPECT_EQ(controller->currentFilter, dark);
    EXPECT_EQ(snow->State(), Fade::FadeOut);
    EXPECT_EQ(dark->State(), Fade::FadeIn);
    world.Step(snow->loopTimeOut + 0.1f);
    EXPECT_EQ(snow->State(), Fade::None);
    EXPECT_NEAR(Alpha(snow), 0, 0.05f);
    controller->ClearEnvironmentFilter();
    EXPECT_FALSE(controller->currentFilter);
    EXPECT_EQ(dark->State(), Fade::FadeOut);
}

TEST_F(EnvironmentFilters, AKindWithoutAVeilLeavesTheShownOneAndTheSameKindRestartsItsFadeIn) {
    controller->environmentFilters.erase(controller->environmentFilters.begin() + 4); // no swamp
    const Ref<EnvironmentCameraFilter> desert = Filter("Desert");
    controller->SetEnvironmentFilter(Kind::Desert);
    world.Step(desert->loopTimeIn + 0.5f);
    ASSERT_EQ(desert->State(), Fade::Loop);
    // No veil in the list has this kind any more, so the request changes nothing: Desert stays
    // current and is not faded out.
    controller->SetEnvironmentFilter(Kind::Swamp);
    EXPECT_EQ(controller->currentFilter, desert);
    EXPECT_EQ(desert->State(), Fade::Loop);
    // Asking the controller again for the kind already shown is not ignored; the fade-in begins
    // anew with its full time.
    controller->SetEnvironmentFilter(Kind::Desert);
    EXPECT_EQ(desert->State(), Fade::FadeIn);
    EXPECT_FLOAT_EQ(desert->TimeLeft(), desert->loopTimeIn);
}

TEST_F(EnvironmentFilters, AskingAFadingVeilToShowChangesNothingAndOneNeverShownPlaysItsFadeOutOnce) {
    const Ref<EnvironmentCameraFilter> swamp = Filter("Swamp"), zone = Filter("DamageZone");
    swamp->SetActive(true);
    world.Step(0.3f);
    const float left = swamp->TimeLeft();
    // On the veil itself, a second SetActive(true) during the fade-in leaves the timer where it
    // stood, unlike the controller's repeated request for a looping veil.
    swamp->SetActive(true);
    EXPECT_FLOAT_EQ(swamp->TimeLeft(), left);
    zone->SetActive(false);
    EXPECT_EQ(zone->State(), Fade::FadeOut);
    world.Step(zone->loopTimeOut + 0.1f);
    EXPECT_EQ(zone->State(), Fade::None);
}

} // namespace
} // namespace Torvane
