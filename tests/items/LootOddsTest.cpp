/*
 * Checks by sampling the two readers of slash-separated loot patterns: ChanceResolver draws one
 * index by weight, and RollItemCount rolls token after token to get a number of items. The margins
 * are wide for the number of draws, so a failure points to the odds and not to bad luck.
 */
#include "engine/maths/Random.h"
#include "items/loot/ChanceResolver.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <map>

namespace Torvane {
namespace {

std::map<int, double> Shares(const std::string& pattern, int draws = 4000) {
    const ChanceResolver resolver(pattern);
    std::map<int, double> shares;
    // Each draw adds its part of 1, and an index that is never drawn gets no entry, which the size
    // checks below rely on.
    for (int i = 0; i < draws; ++i) shares[resolver.GetChanceIndex()] += 1.0 / draws;
    return shares;
}

TEST(ChanceResolver, DrawsEachIndexByItsShareOfTheWeights) {
    const struct {
        std::string pattern;
        std::map<int, double> expected;
    } cases[] = {{"33/33/33", {{0, 1 / 3.0}, {1, 1 / 3.0}, {2, 1 / 3.0}}},
                 {"1/1/2", {{0, 0.25}, {1, 0.25}, {2, 0.5}}},
                 // A leading weight of zero is never drawn.
                 {"0/100", {{1, 1.0}}},
                 {"100", {{0, 1.0}}}};
    for (const auto& [pattern, expected] : cases) {
        const std::map<int, double> shares = Shares(pattern);
        EXPECT_EQ(shares.size(), expected.size()) << pattern;
        for (const auto& [index, share] : expected) EXPECT_NEAR(shares.at(index), share, 0.04) << pattern;
    }
}

TEST(ChanceResolver, LeavesOutATokenThatIsNoNumberAndTheOthersMoveUp) {
    ExpectError("Error with pattern x/50/50");
    const std::map<int, double> shares = Shares("x/50/50");
    EXPECT_EQ(CountLogged("Error with pattern x/50/50"), 1);
    ASSERT_EQ(shares.size(), 2u);
    // Index 0 now means the first 50, which was the second token: a bad token shifts the index of
    // those after it.
    EXPECT_NEAR(shares.at(0), 0.5, 0.04);
}

TEST(ChanceResolver, ReportsAnIndexPastThePassiveItemsAndAnEmptyPattern) {
    ExpectError("Error with pattern 0/0/0/0/1");
    // The index is reported but still returned, so a caller must be ready for a 4.
    EXPECT_EQ(ChanceResolver("0/0/0/0/1").GetChanceIndex(), 4);
    ExpectError("Error with pattern ");
    EXPECT_EQ(ChanceResolver("").GetChanceIndex(), 0);
}

// A token t gives the item with a chance of t + 1 percent, and the row stops at the first roll that fails.
TEST(ItemCountRow, GivesEachNextItemByItsThresholdUntilARollFails) {
    std::map<int, double> counts;
    const int rows = 20000;
    for (int i = 0; i < rows; ++i) counts[RollItemCount("100/30/20")] += 1.0 / rows;
    // A token of 100 makes 101 percent, so the first roll cannot fail and no row ends at 0.
    EXPECT_EQ(counts.count(0), 0u);
    // The 30 passes in 31 percent of rows, so 69 percent stop at one item; the 20 then passes in
    // 21 percent of the rest, about 6.5 percent of all rows.
    EXPECT_NEAR(counts[1], 0.69, 0.02);
    EXPECT_NEAR(counts[2], 0.31 * 0.79, 0.02);
    EXPECT_NEAR(counts[3], 0.31 * 0.21, 0.01);
    int single = 0;
    for (int i = 0; i < rows; ++i) single += RollItemCount("0");
    EXPECT_NEAR(single / double(rows), 0.01, 0.004);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(RollItemCount("99"), 1);
}

TEST(ItemCountRow, SkipsATokenThatIsNoWholeNumber) {
    ExpectError("Error with count pattern 100/x/100");
    // The bad token neither counts nor ends the row: the two certain ones around it give 2.
    EXPECT_EQ(RollItemCount("100/x/100"), 2);
}

} // namespace
} // namespace Torvane
