/*
 * Lets the player rebind keys from a list of rows. A `TittleUi` lies over each key label: hovering
 * shows a hint, Return starts the wait, and the next key goes to `Offer`, which refuses it or
 * raises `OnChangeKeyCode`. `KeyField` adds its row index and passes the event on as a change of
 * the main or the alternative key.
 */
#include "ui/menus/settings/KeyField.h"

#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/ui/graphics/Label.h"
#include "shell/GameHubs.h"

namespace Torvane {

REGISTER(TittleUi);
REGISTER(KeyField);

void TittleUi::Describe(Fields& f) {
    f("tittleMessage", tittleMessage);
    f("tittleText", tittleText);
    f("inputText", inputText);
}

void TittleUi::WhenStarted() {
    if (tittleText) {
        tittleText->SetText(tittleMessage);
        tittleText->Host()->SetActive(false);
    }
    if (inputText) originValue = inputText->Text();
}

// The hint stands in the key's own cell, in place of its name, until Return asks for the new key: beside or below it,
// it would lie over another key's cell.
void TittleUi::ShowHint(bool shown) {
    if (tittleText) tittleText->Host()->SetActive(shown);
    if (inputText && tittleText) inputText->Host()->SetActive(!shown);
}

void TittleUi::OnPointerEnter(const PointerEvent&) {
    // No hint while a key is awaited, so that the "----" stays in view.
    ShowHint(!inputEnter);
    hover = true;
}

void TittleUi::OnPointerExit(const PointerEvent&) {
    ShowHint(false);
    hover = false;
}

// Works only under the pointer; leaving pauses a wait without ending it. Strokes are taken in
// order, so Return and K in the same frame start the wait and offer K at once.
void TittleUi::Update() {
    if (!hover) return;
    const bool shift = Input::KeyHeld(KeyCode::LeftShift, KeyCode::RightShift);
    for (const Keystroke& stroke : Input::Keystrokes()) {
        if (stroke.key == KeyCode::None) continue;
        currentKeyCode = stroke.key;
        keyString = EnumName(stroke.key);
        if (!inputEnter) {
            if (currentKeyCode != KeyCode::Return) continue;
            inputEnter = true;
            ShowHint(false);
            if (inputText) inputText->SetText("----");
            continue;
        }
        // Shift is passed over here and judged after the loop, so another key in the same frame
        // wins over it.
        if (currentKeyCode == KeyCode::LeftShift || currentKeyCode == KeyCode::RightShift) continue;
        if (currentKeyCode != KeyCode::Return) {
            inputEnter = false;
            Offer(currentKeyCode);
            // One wait takes one key; the frame's remaining strokes are dropped.
            return;
        }
    }
    // Goes by Shift being held, not by its stroke, and offers either Shift key as `LeftShift`.
    if (inputEnter && shift) {
        inputEnter = false;
        keyString = "Left Shift";
        Offer(KeyCode::LeftShift);
    }
}

// A refusal replaces the "----" with the last accepted text. Without a binding manager just `None`
// is refused.
void TittleUi::Offer(KeyCode key) {
    const Ref<KeyBindingManager> manager = GameKeyBindings();
    if (key == KeyCode::None || (manager && manager->CheckSameKey(key))) {
        if (inputText) inputText->SetText(originValue);
        return;
    }
    OnChangeKeyCode(key);
    // Read after the event, so a name that a listener has written to the label becomes the text to
    // restore.
    if (inputText) originValue = inputText->Text();
}

void KeyField::Describe(Fields& f) {
    f("containerText", containerText);
    f("keyCodeText", keyCodeText);
    f("altKeyCodeText", altKeyCodeText);
    f("tittleUiKey", tittleUiKey);
    f("tittleUiAltKey", tittleUiAltKey);
}

void KeyField::WhenCreated() {
    // The handlers read `index` when the event is raised, so a row numbered by `InitButton` after
    // its creation still reports the right one.
    if (tittleUiKey) tittleUiKey->OnChangeKeyCode.Add(this, [this](KeyCode key) { OnKeyChange(index, key); });
    if (tittleUiAltKey) tittleUiAltKey->OnChangeKeyCode.Add(this, [this](KeyCode key) { OnAltKeyChange(index, key); });
}

void KeyField::InitButton(const KeyBind& bind, int newIndex) {
    index = newIndex;
    InitButton(bind.KeyName(), bind.KeyCodeStr(), bind.AltKeyCodeStr());
    inputType = bind.inputLayer;
}

void KeyField::InitButton(const std::string& containerName, const std::string& keyCodeName,
                          const std::string& altKeyCodeName) {
    if (containerText) containerText->SetText(containerName);
    if (keyCodeText) keyCodeText->SetText(keyCodeName);
    if (altKeyCodeText) altKeyCodeText->SetText(altKeyCodeName);
}

} // namespace Torvane
