#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/library/SpellLibrary.h"
#include "spells/stats/SpellStatsInfo.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "ui/hud/stats/StatsInfo.h"

#include <gmock/gmock.h>

#include <sstream>

namespace Torvane {
namespace {

struct SpellStats : testing::Test {
    SpellStats() { AllowError("is not Initiated in network"); }

    Ref<Spell> Make(const std::string& reload, const std::string& more = "") {
        const Ref<Spell> spell = game.Spawn(R"({"components": {"Spell": {"impactDataId": "StaticSpark"},
            "Readiness": {}, "Preparation": {"preparationDuration": 0.3}, "Execution": {"executionDuration": 0.2},
            "Reload": )" + reload + more + "}}")
                                     ->FindComponent<Spell>();
        spell->Init(MakeShared<ImpactOwner>(nullptr));
        return spell;
    }
    std::string Text(const Ref<Spell>& spell, int level = 0) {
        return spell->GetSpellStatsInfo()->GetStatsDescription(level)->ParseStats(level);
    }

    TestGame game;
};

// The basic parts are described without the execution; a cooldown too short to matter is left out.
TEST_F(SpellStats, ASpellWithoutItsOwnListDescribesItsBasicParts) {
    EXPECT_EQ(Text(Make(R"({"cooldown": [0.05, 0.05]})")), "Cast time:<color=#00ff00ff> 0.3</color>/0.3/0.3/0.3\n");
    EXPECT_THAT(Text(Make(R"({"cooldown": [0.06, 0.05]})")), testing::StartsWith("Cooldown:"));
}

// Effects that an area applies on every tick count as often as the preparation ticks; with no interval, once.
TEST_F(SpellStats, EffectsAppliedOnEveryTickAreCountedByTheTicks) {
    const std::string effects =
        R"(, "EffectSpawn": {"executeUpdate": true, "effectPrefabs": ["@effects/templates/hit"],
        "targetAimer": ":SingleTargetAimer"}, "SingleTargetAimer": {})";
    EXPECT_THAT(Text(Make(R"({"cooldown": 4})", effects)), testing::HasSubstr("Damage:<color=#00ff00ff> 20</color>"));
    const Ref<Spell> ticking = Make(R"({"cooldown": 4})", effects);
    ticking->GetPreparation()->channelingInterval.baseValue.OverrideValue(0.15f);
    EXPECT_THAT(Text(ticking), testing::HasSubstr("Damage:<color=#00ff00ff> 60</color>"));
}

// A medkit's heal lasts while it is used: its preparation is its duration, and its heal counts once a tick.
// Other spells' preparations are their cast times.
TEST_F(SpellStats, AMedkitSpellShowsHowLongItHealsAndHowMuch) {
    const struct {
        ImpactDataId id;
        const char *duration, *heal;
    } cases[] = {{ImpactDataId::MedkitHealLight, "Duration:<color=#00ff00ff> 2</color>", "Heal:<color=#00ff00ff> 24"},
                 {ImpactDataId::MedkitHealHuge, "Duration:<color=#00ff00ff> 6</color>", "Heal:<color=#00ff00ff> 56"},
                 {ImpactDataId::ScrollHealing, "Cast time:", ""}};
    for (const auto& c : cases) {
        const Ref<Spell> spell = SpellLibrary::SpawnSpell(nullptr, MakeShared<ImpactOwner>(nullptr),
                                                          SpellLibrary::Current()->FindSpellPrefab(c.id));
        EXPECT_THAT(Text(spell), testing::AllOf(testing::HasSubstr(c.duration), testing::HasSubstr(c.heal)))
            << EnumName(c.id);
    }
}

// Every shipped spell describes itself at every level without an error.
TEST_F(SpellStats, EveryShippedSpellHasItsStatisticsAtEveryLevel) {
    for (const Ref<Spell>& prefab : SpellLibrary::Current()->spellPrefabs) {
        const Ref<Spell> spell = SpellLibrary::SpawnSpell(nullptr, MakeShared<ImpactOwner>(nullptr), prefab);
        for (int level = 0; level <= 3; ++level)
            EXPECT_THAT(Text(spell, level), testing::HasSubstr("<color=")) << prefab->Name();
    }
}

// Each kind of part shows its own numbers: a bolt its range and its hit, a critical bolt its chance, a volley its first
// shot's range, an area its radius, a ground-aimed spell its reach, a walk of points its length, a pack its creatures'
// numbers.
TEST_F(SpellStats, EachKindOfPartShowsItsNumbers) {
    const struct {
        ImpactDataId id;
        std::vector<std::string> rows;
    } cases[] = {
        {ImpactDataId::ArcaneBolt, {"Range:<color=#00ff00ff> 30</color>/33/36/39", "Damage:"}},
        {ImpactDataId::BloodBolt, {"Range:<color=#00ff00ff> 32</color>/35", "Crit chance:<color=#00ff00ff> 0.2"}},
        {ImpactDataId::SparkBarrage, {"Range:<color=#00ff00ff> 30</color>/35"}},
        {ImpactDataId::StoneRing, {"Radius:<color=#00ff00ff> 4.5</color>", "Damage:"}},
        {ImpactDataId::Thunderstorm, {"Range:<color=#00ff00ff> 22</color>/24/26/28"}},
        {ImpactDataId::SpringPad, {"Range:<color=#00ff00ff> 2.5</color>"}},
        {ImpactDataId::BatSwarm, {"Duration:<color=#00ff00ff> 12</color>", "Damage:"}},
    };
    for (const auto& c : cases) {
        const Ref<Spell> spell = SpellLibrary::SpawnSpell(nullptr, MakeShared<ImpactOwner>(nullptr),
                                                          SpellLibrary::Current()->FindSpellPrefab(c.id));
        for (const std::string& row : c.rows) EXPECT_THAT(Text(spell), testing::HasSubstr(row)) << EnumName(c.id);
    }
}

// A shot's range is the reach of a fight at every level: a projectile that leaves its reach per level unset would
// grow by a kilometre a level.
TEST_F(SpellStats, NoShippedSpellReachesBeyondAFightAtAnyLevel) {
    for (const Ref<Spell>& prefab : SpellLibrary::Current()->spellPrefabs) {
        const Ref<Spell> spell = SpellLibrary::SpawnSpell(nullptr, MakeShared<ImpactOwner>(nullptr), prefab);
        std::istringstream lines(Text(spell));
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("Range:")) {
                EXPECT_LT(std::stof(line.substr(line.rfind('/') + 1)), 100.f) << prefab->Name() << ": " << line;
            }
    }
}

} // namespace
} // namespace Torvane
