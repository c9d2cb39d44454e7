/*
 * Checks the boost an actor gains by finishing others: its amount and bounds, the extra health bar
 * and label that show it, and the moving figure of the shipped player. Most tests use bare objects
 * from `Spawn`, whose boost starts at 1. `Finish` stands in for a played finisher by handing over
 * a fatality whose target has a chosen boost.
 */
#include "actors/boost/BoostController.h"
#include "actors/player/PlayerController.h"
#include "combat/fatality/Fatality.h"
#include "combat/health/Health.h"
#include "engine/ui/graphics/Label.h"
#include "support/NetworkParts.h"
#include "support/TestGame.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct Boost : testing::Test {
    // `boost` is pasted behind the controller's first field, so a text that is not empty must
    // begin with a comma. The "." makes the label on the same object the text component.
    Ref<BoostController> Spawn(const std::string& boost = "") {
        return world
            .Spawn(
                R"({"components": {"ActorEntity": {}, "Health": {"extraHealthBar": {"maxHealthPoints": 1}}, "Label": {},
                "BoostController": {"textComponent": ".")" +
                boost + "}}}")
            ->FindComponent<BoostController>();
    }

    // The finisher's reward for finishing a victim of that boost.
    void Finish(const Ref<BoostController>& finisher, float victimBoost) {
        const Ref<BoostController> victim = Spawn();
        // Written straight to the field, so the victim's boost is exactly the number given.
        victim->currentBoost = victimBoost;
        const Ref<Fatality> fatality = world.Spawn(R"({"components": {"Fatality": {}}})")->FindComponent<Fatality>();
        fatality->target = victim->FindComponent<Health>();
        finisher->UpdateBoostValue(fatality);
    }

    TestWorld world;
};

TEST_F(Boost, AFinisherGainsAStepAndTheVictimsBoostWithinTheBounds) {
    const struct {
        std::string tuning;
        std::vector<float> victims;
        float boost;
    } cases[] = {
        {"", {1}, 2},
        {"", {1, 3}, 5},
        {"", {10}, 10},
        {R"(, "enemyBoostCoef": 0)", {1, 4}, 1},
        {R"(, "levelBoosting": 0.5, "maxPercentBoost": 1.8)", {1, 1}, 1.8f},
    };
    for (const auto& c : cases) {
        const Ref<BoostController> finisher = Spawn(c.tuning);
        for (const float victim : c.victims) Finish(finisher, victim);
        EXPECT_FLOAT_EQ(finisher->CurrentBoost(), c.boost) << c.tuning;
        // The maximum of the extra bar has to move together with the boost.
        EXPECT_FLOAT_EQ(finisher->FindComponent<Health>()->extraHealthBar.MaxHealthPoints(), c.boost) << c.tuning;
    }
}

TEST_F(Boost, TheIndicatorShowsAWholePercentAndAHairsBreadthIsNoChange) {
    const Ref<BoostController> boost = Spawn();
    const Ref<Label> text = boost->FindComponent<Label>();
    // The next float above 1. `EXPECT_EQ` compares exactly, so the value must have been ignored
    // and not stored.
    boost->SetCurrentBoost(1.0000001f);
    EXPECT_EQ(boost->CurrentBoost(), 1.f);
    // As a float, 9.9 lies slightly below 9.9, so cutting off the percentage instead of rounding
    // it could show 989.
    boost->SetCurrentBoost(9.9f);
    EXPECT_EQ(text->Text(), "990%");
    boost->ResetBoost();
    EXPECT_EQ(text->Text(), "100%");
}

TEST_F(Boost, SwitchedOffItHidesAndNeverChanges) {
    const Ref<BoostController> boost = Spawn(R"(, "boostingActivate": false, "parentTransform": ".")");
    Finish(boost, 3);
    // The second way to change a boost, tried after the finisher, must be closed as well.
    boost->SetCurrentBoost(4);
    EXPECT_EQ(boost->CurrentBoost(), 1.f);
    EXPECT_FALSE(boost->Host()->IsActiveSelf());
}

TEST_F(Boost, AVictimWithoutABoostGivesNothing) {
    const Ref<BoostController> boost = Spawn();
    const Ref<Fatality> fatality = world.Spawn(R"({"components": {"Fatality": {}}})")->FindComponent<Fatality>();
    // This victim has health but no boost controller.
    fatality->target = world.Spawn(R"({"components": {"ActorEntity": {}, "Health": {}}})")->FindComponent<Health>();
    boost->UpdateBoostValue(fatality);
    EXPECT_EQ(boost->CurrentBoost(), 1.f);
}

// The shipped figure over the name swells once as the boost changes, and settles back to its size.
TEST(ShippedBoost, TheFigureSwellsAsTheBoostChangesAndSettlesBack) {
    TestGame game;
    const Ref<PlayerController> player = PlaceShippedPlayer();
    // Waits until the figure is at rest, so that the scale read below is its normal size.
    game.Step(1);
    const Ref<BoostController> boost = player->boostController;
    const Ref<Transform> figure = boost->textComponent->GetTransform();
    const float rest = figure->LocalScale().x;
    boost->SetCurrentBoost(2);
    // Short enough to catch the figure while it is swollen, by more than a fifth.
    game.Step(0.12f);
    EXPECT_GT(figure->LocalScale().x, rest * 1.2f);
    game.Step(1);
    EXPECT_NEAR(figure->LocalScale().x, rest, 1e-3f);
}

} // namespace
} // namespace Torvane
