/*
 * Checks how health points become the HUD's text and the two fills of its bar. The fixture ties a
 * Health to a bar with a main and a trailing white image, then changes the points and steps time.
 * Losses are played out with delays, while heals and a raised maximum are checked without any step
 * in between, so those must reach the fills at once.
 */
#include "ui/hud/health/HealthViews.h"
#include "combat/health/Health.h"
#include "engine/ui/graphics/Image.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(HpLabel, ShowsTheCeilingOfThePointsAndTheWholeMaximum) {
    // Points are rounded up, so 0.01 still reads 1, and the maximum is cut, so 99.9 reads 99. The
    // last case shows the cap: 112.6 would round up to 113 but may not exceed the shown maximum of
    // 112.
    const std::vector<std::tuple<float, float, std::string>> shown{
        {37.2f, 100, "38 / 100"}, {37, 100, "37 / 100"},  {0.01f, 100, "1 / 100"},
        {0, 100, "0 / 100"},      {80, 99.9f, "80 / 99"}, {112.6f, 112.6f, "112 / 112"},
    };
    for (const auto& [points, maximum, text] : shown) EXPECT_EQ(HpLabelUi::Format(points, maximum), text);
}

struct HpBar : testing::Test {
    HpBar() {
        health = world.Spawn(R"({"components": {"Health": {}}})")->FindComponent<Health>();
        health->healthBar.SetCurrentHealthPoints(100);
        const Ref<SceneObject> bar = world.Spawn(R"({"components": {"UiRect": {}, "Canvas": {},
            "HpBarUi": {"hpBarImage": "Main", "hpBarWhite": "White", "hpMainDelay": 0.2, "hpMainDecelaration": 0.5,
                        "hpWhiteDelay": 0.6, "hpWhiteDeceleration": 0.5}},
          "children": {"Main": {"components": {"UiRect": {}, "Image": {}}},
                       "White": {"components": {"UiRect": {}, "Image": {}}}}})");
        hpBar = bar->FindComponent<HpBarUi>();
        main = bar->Child("Main")->FindComponent<Image>();
        white = bar->Child("White")->FindComponent<Image>();
        // Assigned before the bar has connected, as the HUD's root does.
        hpBar->health = health;
        // Gives the bar its first step to connect to the health assigned above.
        world.Step(Time::FixedStep);
    }

    TestWorld world;
    Ref<Health> health;
    // Both fills stand at the same share of the bar, as after a snap.
    void ExpectBothFillsAt(float share) const {
        EXPECT_FLOAT_EQ(main->fillAmount, share);
        EXPECT_FLOAT_EQ(white->fillAmount, share);
    }

    Ref<HpBarUi> hpBar;
    Ref<Image> main, white;
};

// Counted from the loss: at 0.1 s the main fill still waits out its delay of 0.2; at 0.4 it has
// reached 0.7 while the white one waits for 0.6; at 0.9 both are down.
TEST_F(HpBar, ALossHoldsForItsDelayThenFallsAndTheTrailingFillFollowsLater) {
    EXPECT_EQ(main->fillAmount, 1);
    health->healthBar.SetCurrentHealthPoints(70);
    world.Step(0.1f);
    EXPECT_EQ(main->fillAmount, 1);
    world.Step(0.3f);
    EXPECT_FLOAT_EQ(main->fillAmount, 0.7f);
    EXPECT_EQ(white->fillAmount, 1);
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(white->fillAmount, 0.7f);
}

TEST_F(HpBar, AHealSnapsBothFillsAndAnotherHealthTakesOver) {
    health->healthBar.SetCurrentHealthPoints(40);
    // Longer than both delays, so the heal meets fills that have already moved.
    world.Step(1);
    health->healthBar.SetCurrentHealthPoints(90);
    ExpectBothFillsAt(0.9f);

    const Ref<Health> other = world.Spawn(R"({"components": {"Health": {}}})")->FindComponent<Health>();
    world.Step(Time::FixedStep);
    other->healthBar.SetCurrentHealthPoints(25);
    // The points fell to 25 before the bar was connected, so it takes them over within one fixed
    // step instead of playing a loss with its delay.
    hpBar->ConnectToHealth(other);
    world.Step(Time::FixedStep);
    EXPECT_FLOAT_EQ(main->fillAmount, 0.25f);
    // The first health is no longer heard.
    health->healthBar.SetCurrentHealthPoints(100);
    EXPECT_FLOAT_EQ(main->fillAmount, 0.25f);
    hpBar->DisconnectToHealth();
    other->healthBar.SetCurrentHealthPoints(100);
    EXPECT_FLOAT_EQ(main->fillAmount, 0.25f);
    // Nothing is connected any more; a repeated disconnect has to be tolerated.
    hpBar->DisconnectToHealth();
}

// A raised maximum snaps both fills; a change while the bar is hidden waits, and showing the bar snaps to it.
TEST_F(HpBar, ARaisedMaximumSnapsAndAHiddenBarCatchesUpWhenShown) {
    health->healthBar.SetCurrentHealthPoints(50);
    world.Step(1);
    // The points stay at 50, so the share drops from 50 / 100 to 50 / 200.
    health->healthBar.OverrideMaxHealthPoints(200);
    ExpectBothFillsAt(0.25f);

    hpBar->Host()->SetActive(false);
    // A heal to 180 of 200 would snap a visible bar to 0.9 at once; the hidden one keeps 0.25
    // until it is shown.
    health->healthBar.SetCurrentHealthPoints(180);
    EXPECT_FLOAT_EQ(main->fillAmount, 0.25f);
    hpBar->Host()->SetActive(true);
    ExpectBothFillsAt(0.9f);
}

} // namespace
} // namespace Torvane
