/*
 * Edits one line of text from the keystrokes that Update hands to Type. The text is stored as
 * UTF-8 but the caret counts characters, so edits decode it, change it and encode it again. They
 * set caretIndex first and then call SetText, which goes through MoveCaret to clamp the caret,
 * restart its blink and redraw, and raises Changed last.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/text/GlyphAtlas.h"

namespace Torvane {
namespace {

constexpr float CaretBlinkSeconds = 1;

} // namespace

REGISTER(InputField);

void InputField::Describe(Fields& f) {
    Selectable::Describe(f);
    f("text", text);
    f("masked", masked);
    f("characterLimit", characterLimit);
    f("label", label);
    f("placeholder", placeholder);
    f("caret", caret);
    f("changed", Changed);
    f("editEnded", EditEnded);
    f("submitted", Submitted);
}

void InputField::WhenEnabled() {
    Selectable::WhenEnabled();
    ShowText();
}

void InputField::SetText(const std::string& newText) {
    if (newText == text) return;
    text = newText;
    // Brings the caret back within a text that got shorter: from 6 to 3 when "abcdef" becomes
    // "abc".
    MoveCaret(caretIndex);
    Changed(text);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    InputDevices::ShowKeyboard(true);
    // This is a count of bytes, never less than that of characters, and MoveCaret clamps it to the
    // end.
    MoveCaret(text.size());
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    InputDevices::ShowKeyboard(false);
    // Slides the label back to show the start of the text.
    MoveCaret(0);
    EditEnded(text);
}

void InputField::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    // The base call comes first: if it selects the field, OnSelect sends the caret to the end, and
    // the tapped place has to win.
    if (!IsSelected()) return;
    const float x = label->GetRect()->ScreenToLocal(event.position).x - label->GetRect()->LocalRect().x;
    const std::vector<float> stops = CaretStops();
    // Takes the nearest stop: with stops at 0, 10 and 22, an x of 17 gives index 2.
    MoveCaret(std::ranges::min_element(stops, {}, [&](float stop) { return std::abs(stop - x); }) - stops.begin());
}

void InputField::Update() {
    // Asked again for each stroke, since Escape or Return may deselect the field and the strokes
    // after it must not be typed.
    for (const Keystroke& stroke : Input::Keystrokes())
        if (IsSelected()) Type(stroke);
    // Shown in the first half of each period, so the caret is visible right after it moves.
    caret->SetEnabled(IsSelected() && Wrap((Time::UnscaledNow() - caretMovedAt) / CaretBlinkSeconds, 1) < 0.5f);
}

void InputField::Type(const Keystroke& stroke) {
    switch (stroke.key) {
    case KeyCode::None: return Insert(stroke.text);
    // At index 0 this wraps to the largest size_t, which Erase ignores as out of range.
    case KeyCode::Backspace: return Erase(caretIndex - 1);
    case KeyCode::Delete: return Erase(caretIndex);
    case KeyCode::LeftArrow: return MoveCaret(std::max<size_t>(caretIndex, 1) - 1);
    case KeyCode::RightArrow: return MoveCaret(caretIndex + 1);
    case KeyCode::Home: return MoveCaret(0);
    case KeyCode::End: return MoveCaret(text.size());
    case KeyCode::Escape: return UiSystem::Current().Select(nullptr);
    case KeyCode::V:
        if (Input::KeyHeld(KeyCode::LeftControl, KeyCode::RightControl)) Insert(InputDevices::ClipboardText());
        return;
    case KeyCode::Return:
    // Deselecting comes first, as it raises EditEnded through OnDeselect.
    case KeyCode::KeypadEnter: UiSystem::Current().Select(nullptr); return Submitted(text);
    default: return;
    }
}

void InputField::Insert(std::string_view typed) {
    std::u32string characters = Utf8::Decode(text);
    // Control characters are left out, so pasted line breaks cannot split the line. What exceeds
    // the limit is dropped.
    for (const char32_t code : Utf8::Decode(typed))
        if (code >= U' ' && code != 0x7F && std::ssize(characters) < characterLimit)
            characters.insert(caretIndex++, 1, code);
    SetText(Utf8::Encode(characters));
}

void InputField::Erase(size_t index) {
    std::u32string characters = Utf8::Decode(text);
    if (index >= characters.size()) return;
    caretIndex = index;
    SetText(Utf8::Encode(characters.erase(index, 1)));
}

void InputField::MoveCaret(size_t index) {
    caretIndex = std::min(index, Utf8::Decode(text).size());
    caretMovedAt = Time::UnscaledNow();
    ShowText();
}

// The caret is measured on these too, so it fits the bullets of a masked field.
std::u32string InputField::ShownCharacters() const {
    std::u32string characters = Utf8::Decode(text);
    if (masked) std::ranges::fill(characters, U'•');
    return characters;
}

// Holds one more stop than there are characters, so each index that MoveCaret allows is valid.
std::vector<float> InputField::CaretStops() const {
    std::vector<float> stops{0};
    for (const char32_t code : ShownCharacters()) {
        const float advance = World::Get<GlyphAtlas>().Fonts().Find(label->font, code).advance + label->letterSpacing;
        stops.push_back(stops.back() + advance * label->fontSize);
    }
    return stops;
}

void InputField::ShowText() {
    label->SetPlainText(Utf8::Encode(ShownCharacters()));
    if (placeholder) placeholder->SetActive(text.empty());
    const float caretX = caretIndex > 0 ? CaretStops()[caretIndex] : 0;
    // Slides left just enough to keep the caret inside. With a width of 100, a caret 2 wide and
    // caretX 150, the slide is -52 and the caret stands at 98. The lower bound keeps it from
    // leaving on the left.
    const float slide = Clamp(label->GetRect()->Width() - caret->GetRect()->Width() - caretX, -caretX, 0.f);
    label->GetRect()->SetAnchoredPosition({slide, 0});
    caret->GetRect()->SetAnchoredPosition({slide + caretX, 0});
}

} // namespace Torvane
