#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Torvane {

class Button;
class Label;

// Shows one text of a list; the arrows step through it, round at either end.
class DropDownValues : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void NextClickMethod();
    void PrevClickMethod();
    // Out of range is clamped, with an error.
    void SwitchTo(int value);
    // Starts at the first option; the label keeps its text until the next switch.
    void SetOptions(std::vector<std::string> options);
    int Id() const { return id; }
    void SetId(int value) { SwitchTo(value); }
    const std::vector<std::string>& Options() const { return optionStringContainer; }

private:
    void WhenCreated() override;
    void Show();

    std::vector<std::string> optionStringContainer;
    Ref<Label> targetText;
    int id = 0;
};

// A stepper whose change event is raised only by its arrows, never when code sets it.
class DropDownButton : public Component {
public:
    Event<> OnValueChanged;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void OnChange() { OnValueChanged(); }
    int Value() const { return dropDownValues->Id(); }
    void SetValue(int value) { dropDownValues->SwitchTo(value); }
    std::string ValueText() const;
    void SetOptions(std::vector<std::string> options) { dropDownValues->SetOptions(std::move(options)); }

private:
    void WhenCreated() override;

    Ref<DropDownValues> dropDownValues;
    // The arrows: each steps the list and then raises the change.
    Ref<Button> prevButton, nextButton;
};

// A tester's stand for the stepper: it starts on the third option, and the A key sets the chosen one.
class DebugDropDropDown : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;
    void TestDebug();

private:
    void WhenStarted() override;
    void Update() override;

    Ref<DropDownButton> dropDownButton;
    int value = 0;
};

} // namespace Torvane
