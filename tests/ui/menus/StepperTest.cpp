/*
 * Drives the stepper widget, whose two arrows walk through a list of text options. The fixture
 * loads the shipped widget with three options and counts its change events; the tests set values
 * in code, click the arrows or send a key, then compare the index with the text shown.
 */
#include "ui/menus/settings/DropDownButton.h"

#include "engine/input/Input.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {

class Stepper : public testing::Test {
protected:
    Stepper() {
        const auto object = Instantiate(Load<SceneObject>("ui/widgets/stepper"));
        values = object->FindComponent<DropDownValues>();
        button = object->FindComponent<DropDownButton>();
        text = object->Child("Text")->FindComponent<Label>();
        button->SetOptions({"Low", "Medium", "High"});
        button->OnValueChanged.Add([this] { ++changes; });
    }
    void Click(const char* arrow) { button->Host()->Child(arrow)->FindComponent<Button>()->Click(); }

    TestWorld world;
    Ref<DropDownValues> values;
    Ref<DropDownButton> button;
    Ref<Label> text;
    int changes = 0;
};

TEST_F(Stepper, ClampsWhatIsOutOfRangeWithAnError) {
    // With three options the last index is 2, so 5 becomes 2 and -1 becomes 0. Each is reported,
    // and the label follows the corrected index.
    ExpectError("Attention  value( 5 ) is larger than capacity of Options[ 3 ]");
    values->SwitchTo(5);
    EXPECT_EQ(values->Id(), 2);
    EXPECT_EQ(text->Text(), "High");
    ExpectError("Attention  value( -1 ) is below zero");
    values->SwitchTo(-1);
    EXPECT_EQ(values->Id(), 0);
    EXPECT_EQ(text->Text(), "Low");
}

TEST_F(Stepper, TheArrowsGoRoundAndOnlyTheyRaiseTheChange) {
    // Setting a value in code raises no change event. Next then goes from 2 round to 0, and Prev
    // from 0 back to 2, so the two clicks account for both changes.
    button->SetValue(2);
    EXPECT_EQ(changes, 0);
    Click("Next");
    EXPECT_EQ(button->Value(), 0);
    EXPECT_EQ(button->ValueText(), "Low");
    Click("Prev");
    EXPECT_EQ(text->Text(), "High");
    EXPECT_EQ(changes, 2);
}

// The testers' stand starts its stepper on the third option, and the A key sets the one it is given.
TEST_F(Stepper, TheTestersStandStartsOnTheThirdAndTheKeySetsItsValue) {
    const Ref<SceneObject> stand =
        world.Spawn(R"({"components": {"DebugDropDropDown": {"dropDownButton": "Stepper", "value": 1}},
        "children": {"Stepper": {"base": "ui/widgets/stepper",
                                 "components": {"DropDownValues": {"optionStringContainer": ["Low", "Medium", "High"]}}}}})");
    const Ref<DropDownButton> stepper = stand->Child("Stepper")->FindComponent<DropDownButton>();
    world.Step(0.1f);
    // Index 2 is the third option, although the stand was given the value 1. That value is applied
    // only by the key.
    EXPECT_EQ(stepper->Value(), 2);
    // The key is injected first and takes effect during the step that follows.
    Input::Inject(KeyEvent{KeyCode::A, true});
    world.Step(0.1f);
    EXPECT_EQ(stepper->Value(), 1);
}

} // namespace Torvane
