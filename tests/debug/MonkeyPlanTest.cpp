/*
 * Checks that a monkey plan repeats itself from its seed, covers each kind of move within the
 * screen, and gets separate seeds for separate monkeys and lives.
 */
#include "support/Monkey.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace Torvane {
namespace {

// Starts a new plan on each call and compares by description, so two calls share no state but the
// seed.
std::vector<std::string> Actions(uint64_t seed, int count) {
    MonkeyPlan plan(seed);
    std::vector<std::string> actions;
    for (int i = 0; i < count; ++i) actions.push_back(plan.Next().Describe());
    return actions;
}

// A seed replays its run: the monkey's actions follow from it alone.
TEST(MonkeyPlan, TheSameSeedGivesTheSameActionsAndAnotherSeedOthers) {
    EXPECT_EQ(Actions(7, 500), Actions(7, 500));
    EXPECT_NE(Actions(7, 500), Actions(8, 500));
}

TEST(MonkeyPlan, EveryKindOfActionComesUpAndStaysOnTheScreen) {
    MonkeyPlan plan(1);
    std::set<MonkeyMove> kinds;
    // The seed is fixed, so these 5000 draws are the same on each run.
    for (int i = 0; i < 5000; ++i) {
        const MonkeyAction action = plan.Next();
        kinds.insert(action.kind);
        ASSERT_GE(action.frames, 1) << action.Describe();
        // A wheel action's points are not held to the screen range.
        if (action.kind == MonkeyMove::Wheel) continue;
        for (const Vector2& point : {action.from, action.to}) {
            ASSERT_GE(std::min(point.x, point.y), 0.f) << action.Describe();
            // Coordinates are fractions of the screen: 0 is allowed, 1 is already outside.
            ASSERT_LT(std::max(point.x, point.y), 1.f) << action.Describe();
        }
    }
    // Compared with the enum's own table, so a newly added move must also come up in the plan.
    EXPECT_EQ(kinds.size(), EnumTableOf<MonkeyMove>().Entries().size());
}

TEST(MonkeyPlan, EachLifeOfEachMonkeyHasASeedOfItsOwn) {
    // Each later entry differs from the first in one argument, and equal seeds would merge in the
    // set.
    const std::set<uint64_t> seeds{MonkeySeed(1, "M0", 1), MonkeySeed(1, "M0", 2), MonkeySeed(1, "M1", 1),
                                   MonkeySeed(2, "M0", 1)};
    EXPECT_EQ(seeds.size(), 4u);
    EXPECT_EQ(MonkeySeed(1, "M0", 1), MonkeySeed(1, "M0", 1));
}

} // namespace
} // namespace Torvane
