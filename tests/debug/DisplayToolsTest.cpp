#include "audio/AudioTestTrigger.h"
#include "debug/DebugManager.h"
#include "debug/DebugWindow.h"
#include "engine/render/Screen.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// The read-out stands in a strip as high as its text across the top of the screen, placed in it as its alignment
// says: at the right and in the strip's middle height here.
TEST(FrameTimeReadout, StandsInAStripAsHighAsItsTextWhereItsAlignmentSays) {
    TestWorld world;
    OpenGraphics({1280, 720});
    world.Spawn(R"({"components": {"FPSDisplay": {"alignment": "Right", "showFPS": true}, "OnGuiInvoker": {},
                                   "FpsCounter": {}}})");
    UiDriver ui;
    ui.Frames(3);
    const Screenshot shot;
    const int fontSize = 720 * 2 / 100;
    float left = 1280, bottom = 0;
    for (float x = 0; x < 1280; ++x)
        for (float y = 0; y < 60; ++y)
            if (Brightness(shot.At({x + 0.5f, 720 - y - 0.5f})) > 0.2f) {
                left = std::min(left, x);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(left, 1000) << "at the right";
    EXPECT_GT(bottom, 0);
    EXPECT_LE(bottom, fontSize + 1) << "inside a strip as high as the text";
}

// The bench's sound window, as the test scene places it: its play button and its list of sound types answer where
// they are drawn, the list in its own place below the buttons.
TEST(AudioTypePlayer, StepsPausesAndRetypesTheBenchsSound) {
    TestGame game;
    OpenGraphics({1280, 720});
    DebugManager::SetDebugMode(true);
    game.Hub().debugManager->Console()->SetActive(false);
    const Ref<SceneObject> bench = game.Spawn(R"({"components": {
        "AudioTestTrigger": { "audioType": "Footstep", "audioMotionPreset": { "name": "landings",
            "motionClips": ["@sounds/steps/body_land", "@sounds/steps/body_land_2", "@sounds/steps/air_jump"] } },
        "AudioTypePlayerHud": { "windowId": 121, "windowPosition": [20, 30], "windowSize": [1020, 215],
                                "drawWindow": true },
        "OnGuiInvoker": {}}})");
    const Ref<AudioTestTrigger> trigger = bench->FindComponent<AudioTestTrigger>();
    UiDriver ui;
    ui.Frames(3);
    ui.TapGui("Playing");
    ui.Frames();
    EXPECT_TRUE(ui.SeesGui("Pause"));
    const AudioType other = EnumValues<AudioType>().at(1);
    ASSERT_NE(trigger->GetAudioType(), other);
    ui.TapGui(EnumName(other));
    EXPECT_EQ(trigger->GetAudioType(), other);
    Screenshot().Save("audio_type_player");

    // The sound list below it reads the bench's player, with its pitch in red.
    for (const Ref<DebugWindow>& window : game.Hub().debugManager->DebugWindows())
        window->drawWindow = window->ClassName() == "AudioSystemHud" || window == bench->FindComponent<DebugWindow>();
    ui.Frames(2);
    const Screenshot shot;
    shot.Save("audio_system");
    int red = 0;
    for (float x = 30; x < 1260; ++x)
        for (float y = 330; y < 400; ++y) red += LooksLike(Colors::Red, 0.15f).Matches(shot.At({x, 720 - y}));
    EXPECT_GT(red, 20) << "the pitch's colour tag is read, not shown";
}

} // namespace
} // namespace Torvane
