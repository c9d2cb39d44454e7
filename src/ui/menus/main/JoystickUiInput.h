#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

// The gamepad's X button clicks the selected button, once for each press.
class JoystickUiInput : public Component {
private:
    void Update() override;
    bool isHeld = false;
};

} // namespace Torvane
