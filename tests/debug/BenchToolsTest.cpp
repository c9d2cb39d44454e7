/*
 * Runs the debugging tools of the test bench: chat, terrain borders, profiler, child counter,
 * audio-type window and map snapshot. Tools with a window are driven through simulated keys and
 * taps on named buttons, with frames run in between so that the interface is redrawn. Results are
 * read from the widgets, the log, or files in the state folder.
 */
#include "audio/AudioTestTrigger.h"
#include "debug/DebugManager.h"
#include "debug/network/ChatMessagesHandler.h"
#include "debug/network/TerrainUtils.h"
#include "engine/content/assets/Picture.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/scene/Profiler.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/InputField.h"
#include "net/transport/protocol/EventKey.h"
#include "support/LogGuard.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"

#include <fstream>
#include <gmock/gmock.h>

namespace Torvane {
namespace {

using NetworkBase::EventKey;

struct BenchTools : testing::Test {
    TestGame game;
    UiDriver ui;
};

TEST_F(BenchTools, TheChatKeepsFiveMessagesAndShowsThemAsTyped) {
    const Ref<ChatMessagesHandler> chat =
        Instantiate(Load<SceneObject>("debug/chat_panel"))->FindComponent<ChatMessagesHandler>();
    ui.Frames(2);
    chat->OnChatMessageReceived({{EventKey::ChatText, "hello"}, {EventKey::PlayerId, 3}});
    EXPECT_EQ(chat->textOutput->Text(), "3 say: hello\n");
    chat->textInput->SetText("gg");
    // The message comes from the argument; the input field was filled beforehand only to show that
    // sending empties it.
    chat->SendChatMessage("<b>gg</b>");
    EXPECT_EQ(chat->textInput->Text(), "");
    EXPECT_EQ(chat->messages.back(), "I say: <b>gg</b>");
    EXPECT_THAT(chat->textOutput->Text(), testing::HasSubstr("I say: <b>gg</b>")) << "as typed, not as markup";

    // What the room sends is taken only as far as it holds a text and a sender.
    chat->OnChatMessageReceived({{EventKey::ChatText, "no sender"}});
    // This text is a number, and the next message's sender is a string. A wrong type counts as
    // missing, so with the message without a sender that makes three dropped.
    chat->OnChatMessageReceived({{EventKey::ChatText, 5}, {EventKey::PlayerId, 4}});
    chat->OnChatMessageReceived({{EventKey::ChatText, "named"}, {EventKey::PlayerId, "4"}});
    EXPECT_EQ(CountLogged("A chat message without its text or sender is dropped"), 3);
    // Two messages are held before this, the hello and the own one; dropped ones are not kept.
    // Four more would make six, so the oldest goes and the own message moves to the front.
    for (int i = 1; i <= 4; ++i) chat->OnChatMessageReceived({{EventKey::ChatText, "m"}, {EventKey::PlayerId, i}});
    EXPECT_EQ(chat->messages.size(), 5u);
    EXPECT_EQ(chat->messages.front(), "I say: <b>gg</b>");
}

TEST_F(BenchTools, TheMapBordersHoldEveryTerrainAndTheOrigin) {
    // With no terrain loaded, the result is a default rectangle and a line in the log rather than
    // a failure.
    EXPECT_EQ(TerrainUtils::MapBorders(), Rect()) << "no terrain";
    EXPECT_EQ(CountLogged("Terrain not founded!"), 1);
    Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
    const Rect borders = TerrainUtils::MapBorders();
    EXPECT_TRUE(borders.Contains({0, 0}));
    EXPECT_GT(borders.width, 50);
    EXPECT_GT(borders.height, 50);
}

TEST_F(BenchTools, TheProfilerWritesEachFramesHookTimesWhileItRecords) {
    game.Spawn(R"({"components": {"DebugProfiler": {}}})");
    ui.Frames(2);
    // The profiler records from the moment it is spawned, so stopping comes first. Stopping also
    // clears the name of the log file.
    ui.TapGui("Stop record");
    EXPECT_FALSE(Profiler::Current().Enabled());
    EXPECT_EQ(Profiler::Current().LogFile(), "");
    ui.TapGui("Start record");
    ui.Frames(3);
    ui.TapGui("Stop record");
    std::ifstream log(Files::StateFolder() / "P1.log");
    std::string line;
    int lines = 0;
    bool updates = false;
    while (std::getline(log, line)) {
        ++lines;
        // Every line must have the frame number, the time with exactly three decimals and then the
        // hooks, so one malformed line fails the test.
        EXPECT_THAT(line, testing::MatchesRegex("frame [0-9]+: [0-9]+\\.[0-9][0-9][0-9] ms; .*")) << line;
        updates |= line.find("::Update ") != line.npos;
    }
    EXPECT_GE(lines, 3);
    EXPECT_TRUE(updates) << "the hooks' own times";
}

TEST_F(BenchTools, AnObjectTellsHowManyChildrenItHas) {
    game.Spawn(R"({"name": "Crate", "components": {"PrintChildCount": {"color": "#FF0000"}}})");
    game.Step(0.1f);
    EXPECT_EQ(CountLogged("Crate: child count = 0"), 1);
}

// The bench's tools answer in any mode: its switch takes the chat and the skin selector away and brings them back.
TEST_F(BenchTools, TheBenchsToolsAnswerWithoutTheTestersRight) {
    const Ref<SceneObject> scene = Instantiate(Load<SceneObject>("scenes/MobileTestScene"));
    ui.Frames(3);
    EXPECT_EQ(CountLogged("Bench: child count = 4"), 1);
    const Ref<ChatMessagesHandler> chat = scene->FindInChildren<ChatMessagesHandler>();
    ASSERT_TRUE(chat && chat->IsEnabled());
    EXPECT_TRUE(ui.SeesGui("Start record"));
    // Space must be pressed while Control is held; the third call, with false, lets Control go
    // again.
    ui.Hold(KeyCode::LeftControl);
    ui.Press(KeyCode::Space);
    ui.Hold(KeyCode::LeftControl, false);
    EXPECT_FALSE(chat->IsEnabled());
    ui.Press(KeyCode::A);
    EXPECT_EQ(CountLogged("first"), 1) << "the remote-settings tool's values";
}

// The audio-type window steps through the bench's test sounds, pauses them and gives them another type.
TEST_F(BenchTools, TheAudioTypeWindowDrivesTheBenchsTestSounds) {
    const Ref<SceneObject> scene = Instantiate(Load<SceneObject>("scenes/MobileTestScene"));
    DebugManager::SetDebugMode(true);
    // Turning debug mode on is followed by hiding the console, which leaves the other tool windows
    // to be driven.
    game.Hub().debugManager->Console()->SetActive(false);
    ui.Frames(2);
    ui.Hold(KeyCode::RightShift);
    ui.Press(KeyCode::Insert);
    ui.Hold(KeyCode::RightShift, false);
    ui.Frames(2);
    const Ref<AudioTestTrigger> trigger = scene->FindInChildren<AudioTestTrigger>();
    ASSERT_TRUE(trigger);
    // One step forward and one back, so that both buttons are used.
    ui.TapGui("->");
    ui.TapGui("<-");
    // The frame of a use draws the row only up to the button used.
    ui.Frames(1);
    ui.TapGui("Playing");
    // The button's caption follows the state: after Playing is tapped, it reads Pause once the row
    // has been drawn again.
    ui.Frames(1);
    EXPECT_TRUE(ui.SeesGui("Pause"));
    ui.TapGui("Custom");
    EXPECT_EQ(trigger->GetAudioType(), AudioType::Custom);
}

// The bench as a tester sees it: the chat with a message each way, the launcher's window and the profiler's buttons.
TEST(BenchPicture, TheBenchShowsItsChatAndTheLaunchersWindow) {
    TestGame game;
    OpenGraphics({1280, 720});
    const Ref<SceneObject> scene = Instantiate(Load<SceneObject>("scenes/MobileTestScene"));
    game.Spawn(R"({"position": [0, 7, -20], "rotation": [15, 0, 0], "components": {"Camera": {}}})");
    DebugManager::SetDebugMode(true);
    game.Hub().debugManager->Console()->SetActive(false);
    UiDriver ui;
    ui.Frames(2);
    const Ref<ChatMessagesHandler> chat = scene->FindInChildren<ChatMessagesHandler>();
    // The received text carries colour markup, so the picture also shows how the chat displays it.
    chat->OnChatMessageReceived({{EventKey::ChatText, "<color=red>hello</color>"}, {EventKey::PlayerId, 3}});
    chat->SendChatMessage("hi there");
    ui.Hold(KeyCode::RightAlt);
    ui.Press(KeyCode::End);
    ui.Hold(KeyCode::RightAlt, false);
    ui.Frames(2);
    EXPECT_TRUE(ui.SeesGui("Launch [V]"));
    ui.TapGui("Override projectile parameters");
    ui.Frames(2);
    // The image is saved without being compared here; the checks of this test are the ones on the
    // launcher's window.
    Screenshot().Save("debug_bench");
}

TEST(MapSnapshot, HoldingBackQuoteWritesWhatTheCameraSees) {
    TestGame game;
    OpenGraphics({320, 180});
    // The camera is ten units up and turned 90 degrees about x, so it looks straight down. The
    // test puts nothing beneath it, so what it sees is the red background.
    game.Spawn(R"({"position": [0, 10, 0], "rotation": [90, 0, 0], "components": {
        "Camera": {"background": "Color", "backgroundColor": "#FF0000"},
        "RenderMap": {"settings": {"width": 64, "height": 32, "depth": 24}}}})");
    UiDriver ui;
    ui.Frames(2);
    const std::filesystem::path file = Files::StateFolder() / "map.png";
    EXPECT_FALSE(std::filesystem::exists(file));
    ui.Hold(KeyCode::BackQuote);
    ui.Frames(1);
    ui.Hold(KeyCode::BackQuote, false);
    // Writing goes on after the key is released, so the test waits for the log line that tells of
    // the closed file. Reading sooner could meet a missing or half-written picture.
    EXPECT_TRUE(game.StepUntilAnswered([&] { return CountLogged("[MAP RENDERER]: File closed") > 0; }, 10));
    Picture picture;
    picture.ReadPng(file);
    // The size comes from the settings of the component, 64 by 32, not from the 320 by 180 window.
    EXPECT_EQ(picture.width, 64);
    EXPECT_EQ(picture.height, 32);
    EXPECT_EQ(picture.At(10, 10), (Pixel{255, 0, 0, 255}));
}

} // namespace
} // namespace Torvane
