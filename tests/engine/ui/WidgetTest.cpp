/*
 * Drives the stock widgets the way a player would, through taps, drags, typed text and gamepad
 * keys, and checks what they report and show. Each test builds its screen from JSON with Show,
 * acts through ui, then reads the widget back. Handlers that record into local vectors are
 * attached before the input, so the order and number of events can be checked as well as the end
 * state.
 */
#include "engine/input/Input.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Checkbox.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Slider.h"

namespace Torvane {
namespace {

using Widgets = UiTest;

TEST_F(Widgets, ACheckboxFlipsUnlessItIsSwitchedOff) {
    Show(R"("Bots": {"base": "ui/widgets/checkbox"})");
    ui.Tap("Bots");
    EXPECT_TRUE(ui.Sees("Mark"));
    // The first tap left the box on, so a second tap that still worked would turn it off.
    On<Checkbox>("Bots")->SetInteractable(false);
    ui.Tap("Bots");
    EXPECT_TRUE(On<Checkbox>("Bots")->IsOn());
}

TEST_F(Widgets, ASliderFollowsTheFingerWithinItsRange) {
    Show(
        R"("Volume": {"base": "ui/widgets/slider", "components": {"Slider": {"min": 2, "max": 6, "wholeNumbers": true}}})");
    std::vector<float> values;
    On<Slider>("Volume")->Changed.Add([&](float value) { values.push_back(value); });
    // A tap at 0.3 of the range 2 to 6 means 3.2, which rounds to 3; the handle then rests at (3 -
    // 2) / 4 = 0.25 of the track. The long drag ends at 6 and is heard as a single change.
    ui.TapAt(ui.PointOn("Track", {0.3f, 0.5f}));
    EXPECT_NEAR(ui.PointOn("Handle").x, ui.PointOn("Track", {0.25f, 0}).x, 0.01f);
    ui.Drag(ui.PointOn("Handle"), {5000, 0});
    EXPECT_THAT(values, testing::ElementsAre(3, 6));
}

TEST_F(Widgets, AFieldEditsWholeCharactersAndNeverShowsWhatItMasks) {
    Show(R"("Name": {"base": "ui/widgets/input_field", "components": {"UiRect": {"position": [0, 100]},
                     "InputField": {"characterLimit": 5}}},
            "Secret": {"base": "ui/widgets/input_field", "components": {"InputField": {"masked": true}}})");
    std::vector<std::string> heard;
    On<InputField>("Name")->EditEnded.Add([&](const std::string& text) { heard.push_back("ended " + text); });
    On<InputField>("Secret")->Submitted.Add([&](const std::string& text) { heard.push_back("sent " + text); });

    // Nothing has the focus yet, so this text reaches neither field.
    ui.Type("lost");
    ui.Tap("Name");
    // The line break is dropped, leaving three characters. Left and Backspace then remove the
    // whole two-byte Ж, and of "1234" only "123" fits the limit of 5, giving "a123c". Backspace at
    // the start does nothing, and Delete takes the "a".
    ui.Type("aЖ\nc");
    ui.Press(KeyCode::LeftArrow);
    ui.Press(KeyCode::Backspace);
    ui.Type("1234");
    ui.Press(KeyCode::Home);
    ui.Press(KeyCode::Backspace);
    ui.Press(KeyCode::Delete);
    // Tab ends the edit of Name and moves the focus to Secret, which takes the next text without a
    // tap.
    ui.Press(KeyCode::Tab);
    ui.Type("pä");
    ui.Press(KeyCode::Return);
    EXPECT_THAT(heard, testing::ElementsAre("ended 123c", "sent pä"));
    EXPECT_EQ(ui.TextOf("Secret/Text"), "••");
    EXPECT_FALSE(ui.Sees("Placeholder"));
}

TEST_F(Widgets, ADropdownOpensOnTheScreenAndClosesWithOrWithoutAChoice) {
    Show(R"("Size": {"base": "ui/widgets/dropdown", "components": {"UiRect": {"anchor": "Bottom"},
                     "Dropdown": {"options": ["Solo", "Duo", "Trio"]}}})");
    ui.Tap("Size");
    // A tap in the corner, away from the list, closes it without choosing.
    ui.TapAt({5, 5});
    EXPECT_FALSE(ui.Sees("List"));
    ui.Tap("Size");
    EXPECT_GE(ui.PointOn("List", {0, 0}).y, ui.PointOn("Size", {0, 1}).y - 0.01f);
    // The middle of three options is index 1, "Duo".
    ui.Tap("List");
    EXPECT_FALSE(ui.Sees("List"));
    EXPECT_EQ(On<Dropdown>("Size")->Value(), 1);
    EXPECT_EQ(ui.TextOf("Size"), "Duo");
}

TEST_F(Widgets, DraggingAListScrollsItWithoutClickingItsRows) {
    Show(R"("List": {"base": "ui/widgets/scroll_view", "components": {"UiRect": {"size": [400, 300]}}})");
    const Ref<ScrollView> list = On<ScrollView>("List");
    std::vector<int> clicked;
    for (int row = 0; row < 10; ++row)
        Instantiate(Load<Button>("ui/widgets/button"), list->GetContent()->Host())->Clicked.Add([&, row] {
            clicked.push_back(row);
        });
    ui.Frames();

    const Vector2 bottom = ui.PointOn("List", {0.5f, 0.1f});
    ui.Drag(bottom, bottom + Vector2(0, 200));
    world.Step(3);
    // Ten steps of 98, less 10 and the list's height of 300, make 670. The finger covered only
    // 200, so an offset of at least 520 needs the glide.
    EXPECT_NEAR(list->Offset(), 10 * 98 - 10 - 300, 150) << "it glides on";
    Input::Inject(MouseMoveEvent{bottom});
    // The wheel brings the last row under the pointer. Hearing 9 alone also shows that the drag
    // clicked nothing.
    Input::Inject(WheelEvent{{0, -50}});
    ui.Frames();
    ui.TapAt(bottom);
    EXPECT_THAT(clicked, testing::ElementsAre(9));
}

TEST_F(Widgets, TheDirectionalPadSkipsWhatIsCovered) {
    Show(R"("A": {"base": "ui/widgets/button", "components": {"UiRect": {"position": [0, 200]}}},
            "Covered": {"base": "ui/widgets/button"},
            "B": {"base": "ui/widgets/button", "components": {"UiRect": {"position": [0, -200]}}},
            "Cover": {"components": {"UiRect": {"size": 100}, "Image": {}}})");
    ui.Press(KeyCode::GamepadDown);
    EXPECT_TRUE(On<Button>("A")->IsSelected());
    // The button at the centre lies under the image, so the selection passes from A straight to B.
    ui.Press(KeyCode::GamepadDown);
    EXPECT_TRUE(On<Button>("B")->IsSelected());
}

TEST_F(Widgets, AFadeRunsApartFromTheColourAndFromAButtonsShade) {
    Show(R"("Go": {"base": "ui/widgets/button"})");
    const Ref<Image> face = On<Image>("Go");
    // With game time stopped, the fade must run on real time to reach half after half a second.
    Time::SetScale(0);
    face->CrossFadeAlpha(0, 1);
    world.Step(0.5f);
    EXPECT_NEAR(face->Fade().a, 0.5f, 0.03f);
    // The tap makes the button shade its face, which must not bring back the faded alpha or alter
    // the image's own colour.
    ui.Tap("Go");
    world.Step(1);
    EXPECT_EQ(face->Multiplier().a, 0);
    EXPECT_EQ(face->color, Colors::White);
}

} // namespace
} // namespace Torvane
