/*
 * Turns key presses and named operations into events for the HUD, and keeps no record of which
 * state was raised last.
 */
#include "ui/hud/touch/DeviceSwitch.h"

#include "engine/input/Input.h"
#include "ui/hud/PlayerUI.h"

namespace Torvane {

REGISTER(JoystickUI);

void JoystickUI::Describe(Fields& f) {
    f("pcActivateButtons", pcActivateButtons);
    f("playerUi", playerUi);
}

void JoystickUI::DescribeOperations(Operations& op) {
    op("ToggleInventory", &JoystickUI::ToggleInventory);
    op("ToggleInventoryOn", &JoystickUI::ToggleInventoryOn);
    op("ToggleInventoryOff", &JoystickUI::ToggleInventoryOff);
    op("TurnOnPcHelpers", &JoystickUI::TurnOnPcHelpers);
    op("Toggle", &JoystickUI::Toggle);
    op("ToggleOn", &JoystickUI::ToggleOn);
    op("ToggleOff", &JoystickUI::ToggleOff);
}

void JoystickUI::ToggleInventory(bool flag) {
    if (flag)
        OnConsoleInventoryToggleOn();
    else
        OnConsoleInventoryToggleOff();
}

// Gives listeners a starting state: inventory closed, then keyboard in use.
void JoystickUI::WhenStarted() {
    OnConsoleInventoryToggleOff();
    OnPcToggle();
}

void JoystickUI::Update() {
    // The loop does not stop at a match, so two keys that match in one frame raise the event
    // twice.
    for (const KeyCode key : pcActivateButtons)
        if (Input::KeyDown(key)) OnPcToggle();
}

} // namespace Torvane
