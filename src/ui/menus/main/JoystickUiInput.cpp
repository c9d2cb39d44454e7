/*
 * Polls the X button each update and turns a press into one click on the selected button.
 */
#include "ui/menus/main/JoystickUiInput.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/widgets/Button.h"

namespace Torvane {

REGISTER(JoystickUiInput);

void JoystickUiInput::Update() {
    const float value = Input::Axis(InputAxis::XButton);
    if (value > 0.1f && !isHeld) {
        if (const Ref<Selectable> selected = World::Current().Get<UiSystem>().Selected())
            if (const Ref<Button> button = selected->FindComponent<Button>()) button->Click();
        // Set even when nothing was clicked, so a button selected during the hold waits for a new
        // press.
        isHeld = true;
    } else if (value < 0.1f) {
        isHeld = false;
    }
}

} // namespace Torvane
