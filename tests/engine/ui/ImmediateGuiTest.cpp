/*
 * Drives immediate-mode controls and the log console with simulated taps, drags and keys, and
 * checks where they answer and what they draw. Three small components call Gui from OnGui and keep
 * its answers in public fields. A test runs frames, taps at a point worked out from the layout's
 * margins, and then reads those fields. The fixture brings one TestGuiWindow on a 640 by 360
 * screen, so a test that needs its space hides it first. Tests of drawing read the pixels of a
 * Screenshot instead.
 */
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
    // The tests' taps are worked out from this place. With an edge of 8 and a title of 19 + 4,
    // "Press" reaches from (108, 123) to (388, 183), and the text field begins 4 below it, at 187.
    Rect placement{100, 100, 300, 200};
    int clicks = 0;
    std::string text = "ab";
    KeyCode lastKey = KeyCode::None;
    std::string banner;
    bool fails = false;

    void OnGui() override {
        // Read before the window runs its text field. The typing test expects one Backspace both
        // to shorten the field's text and to be noted here. Frames without a key leave the last
        // one standing.
        if (const KeyCode key = Gui::PressedKey(); key != KeyCode::None) lastKey = key;
        // The banner does not depend on `shown`, so a hidden window leaves the screen empty only
        // while this text is empty too.
        if (!banner.empty()) {
            Gui::BeginArea({400, 250, 240, 100});
            Gui::Label(banner, {}, {.fontSize = 30, .bold = true, .color = Colors::Red});
            Gui::EndArea();
        }
        if (!shown) return;
        // The placement goes in and comes back on each call. A drag thus ends up in the field, and
        // a value that a test writes there is what the next frame starts from.
        placement = Gui::Window(id, placement, "Tester", [this](int) {
            if (Gui::Button("Press", {280, 60})) ++clicks;
            text = Gui::TextField(text, {280, 0});
            if (draggable) Gui::DragWindow();
            Gui::BeginHorizontal();
            // Throws while the horizontal group is still open, and after the button and the field
            // have run. A click in a failing pass is therefore still counted.
            if (fails) throw std::runtime_error("broken window");
            Gui::EndHorizontal();
        });
    }
};
// The tests spawn the component from JSON by this name.
REGISTER(TestGuiWindow);

// The other controls, one below the other in an area at the top left, and a list in a scroll view beside them.
class TestGuiControls : public GuiComponent {
public:
    bool bots = false;
    int chosen = 0, mode = 0;
    float volume = 0;
    Vector2 scroll;
    // Starts at -1 because 0 is a row that can be clicked.
    int rowClicked = -1;

    void OnGui() override {
        const std::vector<std::string> elements{"Frost", "Fire", "Earth", "Wind"}, modes{"Solo", "Squad"};
        Gui::BeginArea({0, 0, 300, 300});
        bots = Gui::Toggle(bots, "Bots");
        // 2 is the number of columns, and 100 is the width of one element, not of the whole grid.
        // The columns begin at 8 and at 8 + 100 + 8 = 116. Indices run along the rows, so the
        // second column of the second row is 1 * 2 + 1 = 3.
        chosen = Gui::SelectionGrid(chosen, elements, 2, {100, 0});
        volume = Gui::Slider(volume, 0, 10, {216, 0});
        Gui::BeginHorizontal();
        Gui::Label("Mode", {50, 0});
        mode = Gui::Toolbar(mode, modes, {80, 0});
        Gui::EndHorizontal();
        Gui::EndArea();

        Gui::BeginArea({320, 0, 300, 300});
        // The 20 rows take 20 * 22 + 19 * 4 = 516 pixels in a view 100 high, so the offset of 130
        // that the test sets lies well within the range of the scroll.
        scroll = Gui::BeginScrollView(scroll, {200, 100});
        for (int row = 0; row < 20; ++row)
            if (Gui::Button("Row " + std::to_string(row), {150, 0})) rowClicked = row;
        Gui::EndScrollView();
        Gui::EndArea();
    }
};
REGISTER(TestGuiControls);

// A window with an area at a place of its own and a button after it, and a label in a strip of the screen.
class TestGuiPlaces : public GuiComponent {
public:
    Rect placement{100, 100, 300, 200};
    Alignment alignment = Alignment::TopLeft;
    int inArea = 0, after = 0;

    void OnGui() override {
        Gui::Label({0, 0, 640, 40}, "WWWW", {.fontSize = 20, .color = Colors::Red, .alignment = alignment});
        placement = Gui::Window(9, placement, "Places", [this](int) {
            // Measured from the window's corner: with the window at (100, 100) the area begins at
            // (250, 200) on the screen.
            Gui::BeginArea({150, 100, 120, 60});
            if (Gui::Button("In the area", {100, 30})) ++inArea;
            Gui::EndArea();
            if (Gui::Button("After", {100, 30})) ++after;
        });
    }
};
REGISTER(TestGuiPlaces);

namespace {

// In the immediate-mode library's pixels, from the top left.
Vector2 TopDown(float x, float y) { return {x, float(Screen::Height()) - y}; }

// Members are built in the order they stand in, so the world exists before the window is spawned
// into it. The constructor's body runs after them all, but still before a test's first frame.
struct ImmediateGui : testing::Test {
    ImmediateGui() { Screen::SetResolution(640, 360, false); }

    TestWorld world;
    UiDriver ui;
    Ref<TestGuiWindow> window = world.Spawn(R"({"components": {"TestGuiWindow": {}}})")->FindComponent<TestGuiWindow>();
};

// The button's answer is true for one pass only, so frames without a new tap must leave the count
// as it was.
TEST_F(ImmediateGui, AButtonAnswersOnceForEachClickAndAFieldTakesTyping) {
    ui.Frames(2);
    ui.TapAt(TopDown(240, 160));
    EXPECT_EQ(window->clicks, 1);
    ui.Frames(3);
    EXPECT_EQ(window->clicks, 1);
    ui.TapAt(TopDown(500, 160));
    EXPECT_EQ(window->clicks, 1) << "outside the window";

    // Gives the field the keyboard: y = 200 lies in its row, 187 to 209. What is typed goes after
    // the "ab" that it starts with.
    ui.TapAt(TopDown(200, 200));
    ui.Type("cd");
    EXPECT_EQ(window->text, "abcd");
    EXPECT_TRUE(GuiSystem::Current().WantsKeyboard());
    ui.Press(KeyCode::Backspace);
    EXPECT_EQ(window->text, "abc");
    EXPECT_EQ(window->lastKey, KeyCode::Backspace);
}

// Rows are 22 pixels high and 4 apart, and the area's edge is 8 wide.
TEST_F(ImmediateGui, EachControlAnswersWhereItIsDrawn) {
    window->shown = false;
    const Ref<TestGuiControls> controls =
        world.Spawn(R"({"components": {"TestGuiControls": {}}})")->FindComponent<TestGuiControls>();
    ui.Frames(2);
    // The middles of the rows are 26 apart: 8 + 11 = 19 for the toggle, 45 and 71 for the grid, 97
    // for the slider and 123 for the toolbar.
    ui.TapAt(TopDown(19, 19));
    EXPECT_TRUE(controls->bots);
    ui.TapAt(TopDown(166, 71));
    EXPECT_EQ(controls->chosen, 3) << "the second column of the second row";
    ui.TapAt(TopDown(60, 45));
    EXPECT_EQ(controls->chosen, 0);
    // Two pixels short of the slider's right end at 224. The check asks for more than 9.5 of 10,
    // not for an exact value.
    ui.TapAt(TopDown(8 + 216 - 2, 97));
    EXPECT_GT(controls->volume, 9.5f);
    // Adds up the row from the left: edge, label, gap, first button, gap, and half of the second
    // button.
    ui.TapAt(TopDown(8 + 50 + 8 + 80 + 8 + 40, 123));
    EXPECT_EQ(controls->mode, 1);

    ui.TapAt(TopDown(400, 19));
    EXPECT_EQ(controls->rowClicked, 0);
    // One row and its gap are 22 + 4 = 26, so this offset brings row 5 to where row 0 was, and the
    // same tap must find it.
    controls->scroll = {0, 26 * 5};
    ui.Frames(2);
    ui.TapAt(TopDown(400, 19));
    EXPECT_EQ(controls->rowClicked, 5) << "scrolled by five rows";
    EXPECT_EQ(controls->scroll, Vector2(0, 26 * 5));
}

TEST_F(ImmediateGui, AWindowIsDraggedByItsTitleOrByItsBodyIfItAsks) {
    ui.Frames(2);
    // y = 108 is 8 pixels into the title. The pointer moves by (100, 50), and so must the corner,
    // from (100, 100) to (200, 150).
    ui.Drag(TopDown(150, 108), TopDown(250, 158));
    EXPECT_EQ(window->placement.Min(), Vector2(200, 150));

    // The window now covers y from 150 to 350 and its field ends at 259, so this point is bare
    // body and no control takes the press.
    const Vector2 body = TopDown(300, 330);
    ui.Drag(body, body + Vector2(40, 0));
    EXPECT_EQ(window->placement.Min(), Vector2(200, 150)) << "the body drags only a window that asks";
    window->draggable = true;
    ui.Frames(2);
    ui.Drag(body, body + Vector2(40, 0));
    EXPECT_EQ(window->placement.Min(), Vector2(240, 150));

    // The button is 280 wide and does not fit in 100. The window must keep the size it was given
    // all the same.
    window->placement = {10, 20, 100, 100};
    ui.Frames();
    EXPECT_EQ(window->placement, Rect(10, 20, 100, 100)) << "a placement set from outside holds";
}

TEST_F(ImmediateGui, AWindowThatFailsIsClosedAndTheOthersGoOn) {
    const Ref<TestGuiWindow> other =
        world.Spawn(R"({"components": {"TestGuiWindow": {}}})")->FindComponent<TestGuiWindow>();
    // An id of its own, and a place from x = 420 on against the other's 100 to 400, keep the two
    // windows apart, so each tap can meet only one of them.
    other->id = 8;
    other->placement = {420, 10, 210, 120};
    window->fails = other->fails = true;
    ExpectError("broken window");
    ExpectError("TestGuiWindow::OnGui on ");
    ui.Frames(2);
    // Only this window recovers. The other keeps throwing while both are tapped, which shows that
    // one window's failure does not hold up the next.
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
    // With the banner empty as well, OnGui now returns without drawing, and no vertices may be
    // left from the frame before.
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
    // Inside the button but far to the right of its caption, so this measures the button's face
    // and not a letter.
    EXPECT_GT(Brightness(shot.At(TopDown(360, 160))), 0.1f) << "the button";
    // A single point could fall between two letters, so the brightest one along the line is taken.
    float brightest = 0;
    for (float x = 20; x < 190; ++x) brightest = std::max(brightest, Brightness(shot.At(TopDown(x, 44))));
    EXPECT_GT(brightest, 0.5f) << "the console's line";
    // Samples 240 * 40 = 9600 points, of which the letters have to colour more than 300.
    int red = 0;
    for (float x = 400; x < 640; ++x)
        for (float y = 250; y < 290; ++y) red += LooksLike(Colors::Red, 0.1f).Matches(shot.At(TopDown(x, y)));
    EXPECT_GT(red, 300) << "a large red label in its area";
    // Still within the banner's area, which ends at y = 350, but below its text: an area paints no
    // background of its own.
    EXPECT_EQ(Brightness(shot.At(TopDown(600, 300))), 0) << "beside the windows";
}

TEST(ConsoleCommands, RunWithTheirArgumentsAndSayWhatDoesNotFit) {
    TestWorld world;
    std::vector<std::string> heard;
    ConsoleCommands& commands = ConsoleCommands::Current();
    // The parameter types of the function decide what a line must hold and what the usage says:
    // bool, text for a string, and int.
    commands.Add("sc", "Enable/disable spell cooldown", [&](bool on) { heard.push_back(on ? "on" : "off"); });
    commands.Add("say", "Says it", [&](std::string text, int times) { heard.push_back(text + std::to_string(times)); });

    // An empty list with a warning means that the function was not called at all. Blanks around
    // words and the case of "TRUE" do not matter, quotes keep two words together, and 1.5 is no
    // int. An empty line does nothing and warns of nothing.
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
        // Two cases share the warning "Usage: sc bool", so each compares with the count before its
        // own run.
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
    // The command is looked for only after a frame has passed since Destroy.
    world.Frame(0.02f);
    heard.clear();
    commands.Run("cheats true");
    EXPECT_TRUE(heard.empty()) << "a command goes with its owner";
    EXPECT_EQ(CountLogged("Unknown command 'cheats'"), 1);
}

TEST_F(ImmediateGui, TheConsoleShowsTheLogAndRunsWhatIsTyped) {
    // Starts as true, so that false can only come from the command.
    bool heard = true;
    ConsoleCommands::Current().Add("sc", "Enable/disable spell cooldown", [&](bool on) { heard = on; });
    const Ref<SceneObject> console = Instantiate(Load<SceneObject>("ui/console"));
    const Ref<LogConsole> log = console->FindComponent<LogConsole>();
    // Logged before the console has run a frame, and followed by a frame in which it is switched
    // off. The line must still be there later, without its colour tags.
    Log::Info("<color=#FF0000>before</color> it was shown");
    console->SetActive(false);
    ui.Frames();
    console->SetActive(true);
    ui.Frames(2);
    ASSERT_FALSE(log->Lines().empty());
    EXPECT_EQ(log->Lines().back().text, "before it was shown");

    // No tap comes first: the console's field has to hold the keyboard by itself once it is shown.
    ui.Type("sc false");
    ui.Press(KeyCode::Return);
    EXPECT_FALSE(heard);
    EXPECT_EQ(log->Lines().back().text, "> sc false");
    // Not even the echo of "clear" itself may remain.
    log->Submit("clear");
    EXPECT_TRUE(log->Lines().empty());
}

// An area inside a window stands at that place of the window and takes no room of its rows; a label in a rectangle
// stands where its alignment puts it.
TEST_F(ImmediateGui, AreasInWindowsAndLabelsInRectanglesStandWhereTheyAreSet) {
    OpenGraphics({640, 360});
    // Both windows stand at the same place, so the fixture's own would be in the way of the taps.
    window->shown = false;
    const Ref<TestGuiPlaces> places =
        world.Spawn(R"({"components": {"TestGuiPlaces": {}}})")->FindComponent<TestGuiPlaces>();
    ui.Frames(2);
    ui.TapAt(TopDown(100 + 150 + 50, 100 + 100 + 15));
    EXPECT_EQ(places->inArea, 1) << "at the window's corner and the area's place";
    ui.TapAt(TopDown(100 + 8 + 50, 100 + 19 + 4 + 15));
    EXPECT_EQ(places->after, 1) << "the first of the window's rows";

    // Where the label's red lies: its columns' span and its lowest row.
    const auto red = [&] {
        const Screenshot shot;
        // Starts from an empty span. If no red is found, left stays at 640 and the check below
        // fails.
        float left = 640, right = 0, bottom = 0;
        for (float x = 0; x < 640; ++x)
            for (float y = 0; y < 80; ++y)
                if (LooksLike(Colors::Red, 0.2f).Matches(shot.At(TopDown(x + 0.5f, y + 0.5f)))) {
                    left = std::min(left, x), right = std::max(right, x), bottom = std::max(bottom, y);
                }
        return std::tuple(left, right, bottom);
    };
    const auto [left, right, bottom] = red();
    EXPECT_LT(left, 10);
    EXPECT_LT(bottom, 22);
    places->alignment = Alignment::Center;
    ui.Frames(2);
    const auto [middleLeft, middleRight, middleBottom] = red();
    EXPECT_NEAR((middleLeft + middleRight) / 2, 320, 3) << "centred across the strip";
    EXPECT_NEAR(middleRight - middleLeft, right - left, 1);
    EXPECT_NEAR(middleBottom - bottom, (40 - 20) / 2, 2) << "and in its height";
}

} // namespace
} // namespace Torvane
