#include "engine/platform/Files.h"
#include "match/presets/GameModeLibrary.h"
#include "shell/data/GameData.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Torvane {
namespace {

// Each preset's start countdown is its own: the room waits as long as its mode needs for friends to join it, and
// the document that the game serves and builds in leaves that alone, while it still fills every match with bots.
TEST(Presets, TheServedSettingsLeaveEachPresetItsOwnStartCountdown) {
    TestGame game;
    const std::vector<Ref<GameModePreset>> presets = GameData::Current()->gameModeLibrary->ValidPresets();
    ASSERT_GE(presets.size(), 10u);
    std::map<int, float> own;
    for (const Ref<GameModePreset>& preset : presets) own[preset->id] = preset->gameStartTime;
    const std::string served = Files::Read(Files::SourceFolder() / "content/remote_settings/66.settings").value_or("");
    ASSERT_FALSE(served.empty());
    TestGame::Tune(served);
    for (const Ref<GameModePreset>& preset : presets) {
        EXPECT_EQ(float(preset->gameStartTime), own[preset->id]) << preset->ToString();
        // The test preset is not served.
        if (preset->id != 101) {
            EXPECT_TRUE(preset->enableBots) << preset->ToString();
        }
    }
}

// The testers' quick document, which closes the zone at once, still fills every match with bots.
TEST(Presets, TheQuickSettingsFillEveryMatchWithBots) {
    TestGame game;
    const std::string quick =
        Files::Read(Files::SourceFolder() / "content/remote_settings/short.settings").value_or("");
    ASSERT_FALSE(quick.empty());
    TestGame::Tune(quick);
    for (const Ref<GameModePreset>& preset : GameData::Current()->gameModeLibrary->ValidPresets()) {
        if (preset->id != 101) {
            EXPECT_TRUE(preset->enableBots) << preset->ToString();
        }
    }
}

} // namespace
} // namespace Torvane
