#pragma once

#include "engine/ui/widgets/Selectable.h"

#include <string>
#include <vector>

namespace Torvane {

class Label;
struct Keystroke;

// One line of text that can be edited while the field is selected. Its label and caret lie in a clipped child, in which
// they slide to keep the caret in view.
class InputField : public Selectable {
public:
    // The first is also raised when code changes the text. Return raises the second and then the third.
    Event<std::string> Changed, EditEnded, Submitted;

    void Describe(Fields& f) override;
    const std::string& Text() const { return text; }
    void SetText(const std::string& newText);

    bool TakesKeyboard() const override { return true; }
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerDown(const PointerEvent& event) override;

private:
    void WhenEnabled() override;
    void Update() override;
    void Type(const Keystroke& stroke);
    void Insert(std::string_view typed);
    void Erase(size_t index);
    void MoveCaret(size_t index);
    std::u32string ShownCharacters() const;
    // The label's x before each character and after the last.
    std::vector<float> CaretStops() const;
    void ShowText();

    std::string text;
    bool masked = false;
    int characterLimit = 200;
    Ref<Label> label;
    Ref<SceneObject> placeholder;
    Ref<Graphic> caret;

    size_t caretIndex = 0;
    float caretMovedAt = 0;
};

} // namespace Torvane
