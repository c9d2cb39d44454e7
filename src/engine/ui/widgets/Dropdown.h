#pragma once

#include "engine/ui/widgets/Selectable.h"

#include <string>
#include <vector>

namespace Torvane {

class Button;
class Label;

// Shows one of several options, and a list of them all when it is tapped.
class Dropdown : public Selectable, public ClickHandler {
public:
    // Also raised when code changes it.
    Event<int> Changed;

    void Describe(Fields& f) override;
    int Value() const { return value; }
    // Clamped to the options.
    void SetValue(int index);
    void OnPointerClick(const PointerEvent& event) override;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void ShowCaption();
    void Open();
    void PlaceList(UiRect& list);
    void Close();

    std::vector<std::string> options;
    int value = 0;
    Ref<Label> caption;
    // A button that covers the canvas and closes the list; its first child takes the options.
    Ref<Button> popupTemplate;
    Ref<Button> optionTemplate;

    Ref<Button> popup;
};

} // namespace Torvane
