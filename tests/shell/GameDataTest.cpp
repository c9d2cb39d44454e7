/*
 * Checks how the player's name and settings travel between Preferences and GameData over a
 * start-up: made on a first run, read back on a later one, and replaced where the stored text
 * cannot be used. Stored settings are planted in the callback given to TestGame, so that they are
 * in place when the game data loads.
 */
#include "engine/platform/Preferences.h"
#include "foundation/PreferenceKeys.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

TEST(GameData, AFirstRunStoresTheDefaultsAndAGeneratedName) {
    TestGame game;
    const Ref<GameData> data = GameData::Current();
    EXPECT_THAT(data->UserNickname(), testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::UserNickname), data->UserNickname());
    EXPECT_THAT(Preferences::GetString(PreferenceKeys::Settings), testing::HasSubstr(R"("currentQualityLvl":3)"));
    EXPECT_EQ(data->playerPreset.weaponType, WeaponType::None);
    EXPECT_EQ(CountLogged("Loading libraries after remote settings enabled: True"), 1);

    // Start-up may have logged this line already, so the count is compared with its value before
    // the call. Setting the name that is already set must add nothing.
    const int logged = CountLogged("[GameData] Update player name");
    data->SetUserNickname(data->UserNickname());
    EXPECT_EQ(CountLogged("[GameData] Update player name"), logged);
}

TEST(GameData, TheGeneratedNameSurvivesARestart) {
    std::string name;
    {
        // The inner block ends the first game before the second one starts.
        TestGame game;
        name = GameData::Current()->UserNickname();
        Preferences::Save();
    }
    // This value is changed in memory but not saved, and Reload drops it. The name that the second
    // game finds can thus only be the one that Save wrote.
    Preferences::SetString(PreferenceKeys::UserNickname, "unsaved");
    Preferences::Reload();
    TestGame game;
    EXPECT_EQ(GameData::Current()->UserNickname(), name);
}

TEST(GameData, StoredSettingsOutOfRangeOrUnreadableGiveTheDefaults) {
    // The first text parses but asks for quality level 9, which is out of range; the second does
    // not parse at all. Both must end at level 3, for which a profile can be looked up.
    for (const char* stored : {R"({"audioVolume": 0.8, "currentQualityLvl": 9})", "{ not json"}) {
        AllowError("settings");
        TestGame game([&](TestWorld&) { Preferences::SetString(PreferenceKeys::Settings, stored); });
        EXPECT_EQ(GameData::Current()->settings.currentQualityLvl, 3) << stored;
        EXPECT_NO_THROW(GameData::Current()->GetCurrentQualityProfile());
    }
    // A screen or speaker mode that the game does not have is told of once and stored as the default, the rest kept.
    {
        TestGame game([&](TestWorld&) {
            Preferences::SetString(PreferenceKeys::Settings,
                                   R"({"audioVolume": 0.8, "currentScreenMode": 9, "currentSpeakerMode": 42,
                                       "currentIdResolution": 999})");
        });
        const GameSettings& settings = GameData::Current()->settings;
        EXPECT_EQ(settings.currentScreenMode, 0);
        EXPECT_EQ(settings.currentSpeakerMode, 2);
        EXPECT_EQ(settings.currentIdResolution, 0);
        // The default volume is 0.4, so 0.8 shows that one bad field does not reset its
        // neighbours.
        EXPECT_FLOAT_EQ(settings.audioVolume, 0.8f);
        // The first load stored the corrected values, so this second one finds 0, 2 and 0 in place
        // of 9, 42 and 999 and has nothing to report. Each count below stays at 1.
        GameData::Current()->LoadSettings();
        EXPECT_EQ(CountLogged("[GameSettings] The stored screen mode 9"), 1);
        EXPECT_EQ(CountLogged("[GameSettings] The stored speaker mode 42"), 1);
        EXPECT_EQ(CountLogged("[GameSettings] The stored resolution 999"), 1);
        EXPECT_THAT(Preferences::GetString(PreferenceKeys::Settings), testing::HasSubstr(R"("currentSpeakerMode":2)"));
    }
    // Unreadable text is also overwritten in Preferences, so the defaults are there for the next
    // run.
    TestGame game([&](TestWorld&) { Preferences::SetString(PreferenceKeys::Settings, "{ not json"); });
    EXPECT_THAT(Preferences::GetString(PreferenceKeys::Settings), testing::HasSubstr(R"("audioVolume":0.4)"));
}

} // namespace
} // namespace Torvane
