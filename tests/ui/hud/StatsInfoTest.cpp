/*
 * Checks the text that lists a spell's stats level by level. FormInfo builds a single line from a
 * value and its upgrade, while ParseStats joins the collected lines and colours the viewed level.
 */
#include "ui/hud/stats/StatsInfo.h"
#include "combat/effects/EffectBase.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct Line {
    const char* name;
    float value, upgrade;
    int maxLevel;
    const char* expected;
};

TEST(StatsInfo, ALineListsEveryLevelWholeOrWithOneDecimal) {
    // A maximum level of 3 gives four values. One broken value puts a decimal on the whole line,
    // as in 1.0/1.5/2.0/2.5, but an upgrade of 1.004 is near enough to whole for 1/2/3/4. Signs
    // are dropped, and a maximum of -1 lists nothing.
    for (const Line& line :
         {Line{"Damage", 10, 2, 3, "Damage: 10/12/14/16"}, Line{"Radius", 2.5f, 0.5f, 3, "Radius: 2.5/3.0/3.5/4.0"},
          Line{"Cooldown", 8, -1, 2, "Cooldown: 8/7/6"}, Line{"Heal", 1, 0.5f, 3, "Heal: 1.0/1.5/2.0/2.5"},
          Line{"Heal", 1, 1.004f, 3, "Heal: 1/2/3/4"}, Line{"Damage", -20, -5, 1, "Damage: 20/25"},
          // A negative half counts as whole, and shows rounded away from zero.
          Line{"Slow", -2.5f, -1, 1, "Slow: 3/4"}, Line{"Range", 9, 1, -1, "Range: "}})
        EXPECT_EQ(StatsInfo::FormInfo(line.name, line.value, line.upgrade, line.maxLevel), line.expected);
}

TEST(StatsInfo, TheViewedLevelIsGreenAndANameIsListedOnce) {
    StatsInfo info;
    info.AddInfo({"Damage", 10, 2});
    // The name is already listed, so the 99 is ignored.
    info.AddInfo({"Damage", 99, 0});
    info.AddInfo("Range", 20, 0, 2, 0);
    EXPECT_EQ(info.ParseStats(1),
              "Range: 20/<color=#00ff00ff>20</color>/20\nDamage: 10/<color=#00ff00ff>12</color>/14/16\n");
    EXPECT_EQ(info.ParseStats(0),
              "Range:<color=#00ff00ff> 20</color>/20/20\nDamage:<color=#00ff00ff> 10</color>/12/14/16\n");
    ExpectError("Got error on spellLevel 5");
    EXPECT_EQ(info.ParseStats(5), "Range: 20/20/20\nDamage: 10/12/14/16\n");
}

} // namespace
} // namespace Torvane
