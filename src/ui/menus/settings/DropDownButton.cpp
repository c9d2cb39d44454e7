/*
 * Steps through a list of texts and shows the current one on a label. `DropDownValues` holds the
 * list and the index, and its stepping and setting go through `SwitchTo`, which keeps the index
 * within the list. `DropDownButton` wires two arrows to it and tells listeners about their clicks;
 * the last class tries the stepper out.
 */
#include "ui/menus/settings/DropDownButton.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"

namespace Torvane {

REGISTER(DropDownValues);
REGISTER(DropDownButton);
REGISTER(DebugDropDropDown);

void DropDownValues::Describe(Fields& f) {
    f("optionStringContainer", optionStringContainer);
    f("targetText", targetText);
    f("id", id);
}

void DropDownValues::DescribeOperations(Operations& op) {
    op("NextClickMethod", &DropDownValues::NextClickMethod);
    op("PrevClickMethod", &DropDownValues::PrevClickMethod);
}

// Passes the described index through `SwitchTo`, so it is clamped and its text shown from the
// start.
void DropDownValues::WhenCreated() {
    if (!optionStringContainer.empty()) SwitchTo(id);
}

void DropDownValues::SwitchTo(int value) {
    // Must come first: with no options the upper clamp would give -1. With three options, 5
    // becomes 2 and -1 becomes 0.
    if (optionStringContainer.empty()) return;
    const int count = int(optionStringContainer.size());
    if (value >= count) {
        Log::Error("Attention  value( {0} ) is larger than capacity of Options[ {1} ]", value, count);
        value = count - 1;
    } else if (value < 0) {
        Log::Error("Attention  value( {0} ) is below zero", value);
        value = 0;
    }
    id = value;
    Show();
}

void DropDownValues::NextClickMethod() {
    if (optionStringContainer.empty()) return;
    // With three options, index 2 gives 3 % 3 = 0, the first again.
    SwitchTo((id + 1) % int(optionStringContainer.size()));
}

void DropDownValues::PrevClickMethod() {
    if (optionStringContainer.empty()) return;
    // The front is handled apart, as 0 - 1 would be clamped to 0 instead of going round to the
    // last.
    SwitchTo(id <= 0 ? int(optionStringContainer.size()) - 1 : id - 1);
}

void DropDownValues::SetOptions(std::vector<std::string> options) {
    optionStringContainer = std::move(options);
    // An index kept from a longer list could point past the end of this one.
    id = 0;
}

void DropDownValues::Show() {
    // `at` throws on a bad index, so `Show` relies on `SwitchTo` having clamped it.
    if (targetText) targetText->SetText(optionStringContainer.at(size_t(id)));
}

void DropDownButton::Describe(Fields& f) {
    f("dropDownValues", dropDownValues);
    f("OnValueChanged", OnValueChanged);
    f("prevButton", prevButton);
    f("nextButton", nextButton);
}

// Each arrow steps first and raises the event after, so a listener that reads `Value()` gets the
// new index.
void DropDownButton::WhenCreated() {
    if (prevButton)
        prevButton->Clicked.Add(this, [this] {
            dropDownValues->PrevClickMethod();
            OnChange();
        });
    if (nextButton)
        nextButton->Clicked.Add(this, [this] {
            dropDownValues->NextClickMethod();
            OnChange();
        });
}

void DropDownButton::DescribeOperations(Operations& op) { op("OnChange", &DropDownButton::OnChange); }

// Empty when there are no options, since index 0 is then already out of range.
std::string DropDownButton::ValueText() const {
    const auto& options = dropDownValues->Options();
    const int id = dropDownValues->Id();
    return id >= 0 && id < int(options.size()) ? options[size_t(id)] : std::string();
}

void DebugDropDropDown::Describe(Fields& f) {
    f("dropDownButton", dropDownButton);
    f("value", value);
}

void DebugDropDropDown::DescribeOperations(Operations& op) { op("TestDebug", &DebugDropDropDown::TestDebug); }

void DebugDropDropDown::TestDebug() { Log::Info("Test"); }

void DebugDropDropDown::WhenStarted() {
    if (dropDownButton) dropDownButton->SetValue(2);
}

void DebugDropDropDown::Update() {
    if (dropDownButton && Input::KeyDown(KeyCode::A)) dropDownButton->SetValue(value);
}

} // namespace Torvane
