#pragma once

#include "actors/input/KeyBindings.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerEvent.h"

#include <string>

namespace Torvane {

class Label;

// Over a key label: Return starts waiting, and the next key press is offered as the new key. A key that is bound
// already, or none, is refused and the label restored.
class TittleUi : public Component, public HoverHandler {
public:
    Event<KeyCode> OnChangeKeyCode;

    void Describe(Fields& f) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;
    bool Waiting() const { return inputEnter; }

private:
    void WhenStarted() override;
    void Update() override;
    void Offer(KeyCode key);
    void ShowHint(bool shown);

    std::string tittleMessage = "Press Enter to change";
    Ref<Label> tittleText, inputText;
    std::string keyString, originValue;
    bool hover = false, inputEnter = false;
    KeyCode currentKeyCode = KeyCode::None;
};

// One row of the key list: the action and its two keys.
class KeyField : public Component {
public:
    Event<int, KeyCode> OnKeyChange, OnAltKeyChange;

    void Describe(Fields& f) override;
    void InitButton(const KeyBind& bind, int index);
    void InitButton(const std::string& containerName, const std::string& keyCodeName,
                    const std::string& altKeyCodeName);
    InputType Input() const { return inputType; }

private:
    void WhenCreated() override;

    Ref<Label> containerText, keyCodeText, altKeyCodeText;
    Ref<TittleUi> tittleUiKey, tittleUiAltKey;
    InputType inputType = InputType::MoveForward;
    int index = 0;
};

} // namespace Torvane
