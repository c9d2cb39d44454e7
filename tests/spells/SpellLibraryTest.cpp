/*
 * Checks how a pattern string turns into the library's ability presets, and what the library
 * answers for the current preset outside a room. Each case parses its text into a fresh library,
 * then compares the resulting spell lists and the number of skipped tokens in the log.
 */
#include "spells/library/SpellLibrary.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

std::vector<std::vector<ImpactDataId>> Presets(const SpellLibrary& library) {
    std::vector<std::vector<ImpactDataId>> spells;
    for (const AbilityPreset& preset : library.abilityPresets) spells.push_back(preset.spells);
    return spells;
}

struct Pattern {
    std::string text;
    std::vector<std::vector<int>> presets;
    int warnings;
};

class PresetPatterns : public testing::TestWithParam<Pattern> {};

TEST_P(PresetPatterns, ParseIntoPresetsAndSkipWhatIsMalformed) {
    SpellLibrary library;
    library.ApplyAblityPresetsPattern(GetParam().text);
    std::vector<std::vector<ImpactDataId>> expected;
    for (const auto& preset : GetParam().presets) {
        expected.emplace_back();
        for (const int id : preset) expected.back().push_back(ImpactDataId(id));
    }
    EXPECT_EQ(Presets(library), expected);
    EXPECT_EQ(CountLogged("ability presets skip the token"), GetParam().warnings);
}

// A t stores the list gathered since the last @. So @/5/f/t/t stores 5 twice, while in @/5/t/@/38
// the 38 is dropped because no t follows it. Malformed tokens cost a warning each but leave their
// preset standing.
INSTANTIATE_TEST_SUITE_P(SpellLibrary, PresetPatterns,
                         testing::Values(Pattern{"@/5/19/t/@/38/t", {{5, 19}, {38}}, 0}, Pattern{"", {{7, 8, 13}}, 0},
                                         Pattern{"@/5/f/t/t", {{5}, {5}}, 0}, Pattern{"@/5/t/@/38", {{5}}, 0},
                                         Pattern{"@/x/5//12a/t/9", {{5}}, 3}));

TEST(SpellLibrary, OutsideARoomThePresetSpellsAreNoneAndSaySo) {
    ExpectError("[Spell Library] ability presets has not index -1!");
    SpellLibrary library;
    library.ApplyAblityPresetsPattern("");
    EXPECT_TRUE(library.GetCurrentPresetSpells().empty());
}

} // namespace
} // namespace Torvane
