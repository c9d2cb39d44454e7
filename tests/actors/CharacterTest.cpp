/*
 * Checks how a character's figures grow with level, how a leveled value is turned into armour, how
 * number lists are parsed from text, and what armour does to an impact. The first three work on
 * bare parameter objects and a parse function. The last spawns a Character in a TestWorld and
 * passes impacts through it.
 */
#include "actors/characters/Character.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(Characters, LeveledValuesFollowTheCurveAndTheirTablesEnds) {
    LevelingParameter health;
    EXPECT_NEAR(health.GetLeveledValue(0), 22.21f, 0.01f);
    EXPECT_NEAR(health.GetLeveledValue(1), 39.84f, 0.01f);
    // A level below the table reads its first entry, so -3 gives the same 22.21 as 0.
    EXPECT_FLOAT_EQ(health.GetLeveledValue(-3), health.GetLeveledValue(0));
    AttackPowerParameter power;
    // The qualified call takes the base curve past the override, which must be 0.9 of it.
    EXPECT_FLOAT_EQ(power.GetLeveledValue(12), power.LevelingParameter::GetLeveledValue(12) * 0.9f);
}

TEST(Characters, ArmourIsTheResultOfTheRangeThatTheValueFallsIn) {
    const struct {
        float value, armour;
    } cases[] = {{100, 10}, {100.5f, 20}, {401, 40}, {0, 40}};
    for (const auto& c : cases) {
        ArmorParameter armor;
        // A flat curve: the leveled value is the starting value.
        armor.perfomanceImprovementRate.value = 0;
        armor.parameterStartingValue.value = c.value;
        EXPECT_FLOAT_EQ(armor.GetLeveledValue(0), c.armour) << c.value;
    }
}

TEST(Characters, AMalformedTokenIsSkippedWithAWarning) {
    EXPECT_EQ(ParsePatternNumbers("0.5/x/2//1e", "test"), (std::vector<float>{0.5f, 2}));
    // The three are x, the empty token between the slashes and 1e.
    EXPECT_EQ(CountLogged("Skip token"), 3);
    // A spell id is whole.
    EXPECT_EQ(ParsePatternNumbers<int>("116/152.5/153", "spells"), (std::vector<int>{116, 153}));
    // The count runs on from the three above, so 152.5 adds one.
    EXPECT_EQ(CountLogged("Skip token"), 4);
}

TEST(Characters, ArmourReducesDamageAndNeverAHeal) {
    TestWorld world;
    const Ref<Character> character = world.Spawn(R"({"components": {"Character": {}}})")->FindComponent<Character>();
    const auto source = MakeShared<ImpactSource>(ImpactDataId::Environment, MakeShared<ImpactOwner>(Ref<ActorEntity>()),
                                                 ImpactSourceType::Spell);
    Impact damage(source, -100), heal(source, 50);
    character->ArmorProtection(nullptr, damage);
    character->ArmorProtection(nullptr, heal);
    EXPECT_FLOAT_EQ(damage.CurrentValue(), -90);
    EXPECT_FLOAT_EQ(damage.PureValue(), -100);
    EXPECT_FLOAT_EQ(heal.CurrentValue(), 50);
}

} // namespace
} // namespace Torvane
