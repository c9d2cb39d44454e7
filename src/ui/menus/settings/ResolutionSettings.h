#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"

namespace Torvane {

class Button;
class Label;

// Three buttons that double, keep or halve the resolution at which the game is drawn.
class ResolutionSettings : public Component {
public:
    // From screen pixels to the 1920 by 1080 layout of the touch controls: the units of the screen's canvas, 1920
    // across up to 16:9 and 1080 high on a wider screen.
    static float ScaleCoefficientX();
    static float ScaleCoefficientY();

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void Choose(Vector2 resolution);
    void Refresh();

    Ref<Button> buttonHigh, buttonMedium, buttonLow;
    Ref<Label> textHigh, textMedium, textLow;
    Vector2 resolutionHigh, resolutionMedium, resolutionLow;
};

} // namespace Torvane
