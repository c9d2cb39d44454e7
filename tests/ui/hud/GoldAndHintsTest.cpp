/*
 * Spends and earns gold on a real player and follows the number the HUD shows as it counts towards
 * each balance. The tests step time in hundredths of a second to catch the count midway, then step
 * until the text reaches the balance. The last test looks at the interaction hint and the
 * pre-start window instead.
 */
#include "actors/money/MoneyController.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchFixture.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/info/Tooltip.h"
#include "ui/hud/shop/MoneyTextController.h"
#include "ui/hud/timers/MatchTimers.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped HUD bound to a player with 100 gold, on a peer that does not host the room.
struct HudGold : MatchFixture, testing::Test {
    HudGold() {
        player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
        // Both amounts are set before the first step and before the HUD is bound, so the text
        // opens at 100.
        player->moneyController->startingMoney = 100;
        player->moneyController->maxMoney = 1000;
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        game.Step(0.1f);
        hud->FindComponent<PlayerUI>()->Init(player);
        gold = hud->Child("Controls/Gold")->FindComponent<MoneyTextController>();
    }

    std::string Shown() const { return gold->moneyText->Text(); }

    Ref<PlayerController> player;
    Ref<SceneObject> hud;
    Ref<MoneyTextController> gold;
};

TEST_F(HudGold, TheGoldCountsToEachNewBalanceFromWhatItShows) {
    EXPECT_EQ(Shown(), "100");
    ASSERT_TRUE(player->moneyController->SpendMoney(30));
    game.Step(0.01f);
    // A tenth of the way from 100 to 70 is 97; the checks only ask for a value strictly in
    // between.
    const float first = gold->CurrentMoneyOnText();
    EXPECT_GT(first, 70);
    EXPECT_LT(first, 100) << "a tenth of the way in a hundredth of a second";
    EXPECT_TRUE(game.StepUntil([&] { return Shown() == "70"; })) << Shown();

    ASSERT_TRUE(player->moneyController->AddMoney(50));
    game.Step(0.01f);
    const float shown = gold->CurrentMoneyOnText();
    // The balance goes from 70 to 120 and then to 20 while the text has barely left 70. Had the
    // new count begun at the old target of 120, a tenth of the way would read 110, above the shown
    // value, and the check below would fail.
    ASSERT_TRUE(player->moneyController->SpendMoney(100));
    game.Step(0.01f);
    EXPECT_LT(gold->CurrentMoneyOnText(), shown) << "the new count starts where the old one stood";
    EXPECT_TRUE(game.StepUntil([&] { return Shown() == "20"; })) << Shown();
}

TEST_F(HudGold, TheInteractionHintAndTheHostsWordAreHiddenWhereTheyShouldBe) {
    const Ref<UI::Tooltip> hint = hud->Child("Controls/Tooltip")->FindComponent<UI::Tooltip>();
    // Stops the test before a missing part is dereferenced below.
    ASSERT_TRUE(hint && hint->actionText && hint->btnImage && hint->upgradeToText);
    EXPECT_FALSE(hint->actionText->IsEnabled());
    EXPECT_FALSE(hint->btnImage->IsEnabled());
    hint->SetActive(true);
    EXPECT_TRUE(hint->upgradeToText->IsEnabled());
    const Ref<PreGameStartingWindow> window =
        hud->Child("Modules/Match/PreStart")->FindComponent<PreGameStartingWindow>();
    ASSERT_TRUE(window && window->time);
    // Switched on and given a frame, so the window has had its chance to write before the text is
    // expected to be empty.
    hud->Child("Modules/Match")->SetActive(true);
    game.Step(0.05f);
    EXPECT_EQ(window->time->Text(), "") << "only the room's host reads it";
}

} // namespace
} // namespace Torvane
