/*
 * Describes what the sticks share and limits their output to the chosen axes.
 */
#include "engine/ui/widgets/Joystick.h"

namespace Torvane {

void Joystick::Describe(Fields& f) {
    f("background", background);
    f("handleRing", handleRing);
    f("handle", handle);
    f("handleTravel", handleTravel);
    f("axes", axes);
}

// The part that remains is not rescaled: (0.6, 0.8) becomes (0.6, 0) for Horizontal.
void Joystick::ClampToAxes() {
    if (axes == JoystickAxes::Horizontal) inputVector.y = 0;
    if (axes == JoystickAxes::Vertical) inputVector.x = 0;
}

} // namespace Torvane
