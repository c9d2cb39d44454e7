#include "engine/render/Screen.h"
#include "engine/ui/immediate/ConsoleCommands.h"
#include "engine/ui/immediate/Gui.h"
#include "engine/ui/immediate/GuiSystem.h"
#include "engine/ui/immediate/LogConsole.h"
#include "support/LogGuard.h"
#include "support/Pictures.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <gmock/gmock.h>

namespace Torvane {

// A tester's window with one of each kind of control that the tests touch.
class TestGuiWindow : public GuiComponent {
public:
    bool shown = true, draggable = false;
    int id = 7;
    Rect placement{100, 100, 300, 200};
    int clicks = 0;
    std::string text = "ab";
    KeyCode lastKey = KeyCode::None;
    std::string banner;
    bool fails = false;

    void OnGui() override {
        if (const KeyCode key = Gui::PressedKey(); key != KeyCode::None) lastKey = key;
        if (!banner.empty()) {
            Gui::BeginArea({400, 250, 240, 100});
            Gui::Label(banner, {}, {.fontSize = 30, .bold = true, .color = Colors::Red});
            Gui::EndArea();
        }
        if (!shown) return;
        placement = Gui::Window(id, placement, "Tester", [this](int) {
            if (Gui::Button("Press", {280, 60})) ++clicks;
            text = Gui::TextField(text, {280, 0});
            if (draggable) Gui::DragWindow();
            Gui::BeginHorizontal();
            if (fails) throw std::runtime_error("broken window");
            Gui::EndHorizontal();
        });
    }
};
REGISTER(TestGuiWindow);

namespace {

// In the immediate-mode library's pixels, from the top left.
Vector2 TopDown(float x, float y) { return {x, float(Screen::Height()) - y}; }

struct ImmediateGui : testing::Test {
    ImmediateGui() { Screen::SetResolution(640, 360, false); }

    TestWorld world;
    UiDriver ui;
    Ref<TestGuiWindow> window = world.Spawn(R"({"components": {"TestGuiWindow": {}}})")->FindComponent<TestGuiWindow>();
};

TEST_F(ImmediateGui, AButtonAnswersOnceForEachClickAndAFieldTakesTyping) {
    ui.Frames(2);
    ui.TapAt(TopDown(240, 160));
    EXPECT_EQ(window->clicks, 1);
    ui.Frames(3);
    EXPECT_EQ(window->clicks, 1);
    ui.TapAt(TopDown(500, 160));
    EXPECT_EQ(window->clicks, 1) << "outside the window";

    ui.TapAt(TopDown(200, 200));
    ui.Type("cd");
    EXPECT_EQ(window->text, "abcd");
    EXPECT_TRUE(GuiSystem::Current().WantsKeyboard());
    ui.Press(KeyCode::Backspace);
    EXPECT_EQ(window->text, "abc");
    EXPECT_EQ(window->lastKey, KeyCode::Backspace);
}

TEST_F(ImmediateGui, AWindowIsDraggedByItsTitleOrByItsBodyIfItAsks) {
    ui.Frames(2);
    ui.Drag(TopDown(150, 108), TopDown(250, 158));
    EXPECT_EQ(window->placement.Min(), Vector2(200, 150));

    const Vector2 body = TopDown(300, 330);
    ui.Drag(body, body + Vector2(40, 0));
    EXPECT_EQ(window->placement.Min(), Vector2(200, 150)) << "the body drags only a window that asks";
    window->draggable = true;
    ui.Frames(2);
    ui.Drag(body, body + Vector2(40, 0));
    EXPECT_EQ(window->placement.Min(), Vector2(240, 150));

    window->placement = {10, 20, 100, 100};
    ui.Frames();
    EXPECT_EQ(window->placement, Rect(10, 20, 100, 100)) << "a placement set from outside holds";
}

TEST_F(ImmediateGui, AWindowThatFailsIsClosedAndTheOthersGoOn) {
    const Ref<TestGuiWindow> other =
        world.Spawn(R"({"components": {"TestGuiWindow": {}}})")->FindComponent<TestGuiWindow>();
    other->id = 8;
    other->placement = {420, 10, 210, 120};
    window->fails = other->fails = true;
    ExpectError("broken window");
    ui.Frames(2);
    other->fails = false;
    ui.Frames();
    ui.TapAt(TopDown(500, 60));
    EXPECT_EQ(other->clicks, 1) << "a window that failed before works again";
    ui.TapAt(TopDown(240, 160));
    EXPECT_EQ(window->clicks, 1) << "one that goes on failing still answers";
}

TEST_F(ImmediateGui, NothingShownCostsNoLayoutAndNothingIsDrawnWithoutAWindow) {
    ui.Frames();
    EXPECT_FALSE(GuiSystem::Current().Drawn().Vertices().empty());
    window->shown = false;
    ui.Frames();
    EXPECT_TRUE(GuiSystem::Current().Drawn().Vertices().empty());
}

TEST_F(ImmediateGui, WindowsLieOverTheScreen) {
    OpenGraphics({640, 360});
    Instantiate(Load<SceneObject>("ui/console"));
    Log::Warning("A warning for the console");
    window->banner = "LOADING";
    ui.Frames(2);
    const Screenshot shot;
    shot.Save("immediate");
    EXPECT_GT(Brightness(shot.At(TopDown(360, 160))), 0.1f) << "the button";
    float brightest = 0;
    for (float x = 20; x < 190; ++x) brightest = std::max(brightest, Brightness(shot.At(TopDown(x, 44))));
    EXPECT_GT(brightest, 0.5f) << "the console's line";
    int red = 0;
    for (float x = 400; x < 640; ++x)
        for (float y = 250; y < 290; ++y) red += LooksLike(Colors::Red, 0.1f).Matches(shot.At(TopDown(x, y)));
    EXPECT_GT(red, 300) << "a large red label in its area";
    EXPECT_EQ(Brightness(shot.At(TopDown(600, 300))), 0) << "beside the windows";
}

TEST(ConsoleCommands, RunWithTheirArgumentsAndSayWhatDoesNotFit) {
    TestWorld world;
    std::vector<std::string> heard;
    ConsoleCommands& commands = ConsoleCommands::Current();
    commands.Add("sc", "Enable/disable spell cooldown", [&](bool on) { heard.push_back(on ? "on" : "off"); });
    commands.Add("say", "Says it", [&](std::string text, int times) { heard.push_back(text + std::to_string(times)); });

    const struct {
        const char* line;
        std::vector<std::string> heard;
        const char* warning;
    } cases[] = {
        {"sc false", {"off"}, nullptr},
        {"  sc   TRUE ", {"on"}, nullptr},
        {"sc 0", {"off"}, nullptr},
        {"sc maybe", {}, "Usage: sc bool"},
        {"sc", {}, "Usage: sc bool"},
        {R"(say "two words" 3)", {"two words3"}, nullptr},
        {"say hello 1.5", {}, "Usage: say text int"},
        {"fly", {}, "Unknown command 'fly'"},
        {"", {}, nullptr},
    };
    for (const auto& [line, expected, warning] : cases) {
        heard.clear();
        const int before = warning ? CountLogged(warning) : 0;
        commands.Run(line);
        EXPECT_EQ(heard, expected) << line;
        if (warning) {
            EXPECT_EQ(CountLogged(warning), before + 1) << line;
        }
    }

    const Ref<SceneObject> owner = world.Spawn("{}");
    commands.Add(
        "cheats", "enable cheats", [&](bool) { heard.push_back("cheats"); }, owner);
    owner->Destroy();
    world.Frame(0.02f);
    heard.clear();
    commands.Run("cheats true");
    EXPECT_TRUE(heard.empty()) << "a command goes with its owner";
    EXPECT_EQ(CountLogged("Unknown command 'cheats'"), 1);
}

TEST_F(ImmediateGui, TheConsoleShowsTheLogAndRunsWhatIsTyped) {
    bool heard = true;
    ConsoleCommands::Current().Add("sc", "Enable/disable spell cooldown", [&](bool on) { heard = on; });
    const Ref<SceneObject> console = Instantiate(Load<SceneObject>("ui/console"));
    const Ref<LogConsole> log = console->FindComponent<LogConsole>();
    Log::Info("<color=#FF0000>before</color> it was shown");
    console->SetActive(false);
    ui.Frames();
    console->SetActive(true);
    ui.Frames(2);
    ASSERT_FALSE(log->Lines().empty());
    EXPECT_EQ(log->Lines().back().text, "before it was shown");

    ui.Type("sc false");
    ui.Press(KeyCode::Return);
    EXPECT_FALSE(heard);
    EXPECT_EQ(log->Lines().back().text, "> sc false");
    log->Submit("clear");
    EXPECT_TRUE(log->Lines().empty());
}

} // namespace
} // namespace Torvane
