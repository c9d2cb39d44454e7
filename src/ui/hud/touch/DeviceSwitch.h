#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class PlayerUI;

// Tells the HUD when the player takes up the keyboard, or opens and closes the inventory with a gamepad, so that it
// shows the fitting hints.
class JoystickUI : public Component {
public:
    Event<> OnPcToggle, OnConsoleInventoryToggleOn, OnConsoleInventoryToggleOff;
    std::vector<KeyCode> pcActivateButtons{KeyCode::A, KeyCode::W, KeyCode::D, KeyCode::S};
    Ref<PlayerUI> playerUi;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void ToggleInventory(bool flag);
    void ToggleInventoryOn() { OnConsoleInventoryToggleOn(); }
    void ToggleInventoryOff() { OnConsoleInventoryToggleOff(); }
    void TurnOnPcHelpers() { OnPcToggle(); }
    // The gamepad's stick and some of its buttons are bound to these, which do nothing.
    void Toggle(bool) {}
    void ToggleOn() {}
    void ToggleOff() {}

private:
    void WhenStarted() override;
    void Update() override;
};

} // namespace Torvane
