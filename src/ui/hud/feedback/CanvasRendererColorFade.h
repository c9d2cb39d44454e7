#pragma once

#include "engine/core/Enum.h"
#include "engine/maths/Gradient.h"
#include "engine/scene/Component.h"

namespace Torvane {

class Graphic;

NAMED_ENUM(FadeMode, uint8_t, None, FadeIn, FadeOut);

// Colours one HUD graphic along a fade-in or fade-out gradient over its duration, and says when the fade is done.
// Without a fade the graphic is clear.
class CanvasRendererColorFade : public Component {
public:
    Ref<Graphic> targetGraphic;
    float inDuration = 0.2f, outDuration = 0.3f;
    Gradient fadeIn, fadeOut;
    // With the fade that has just ended.
    Event<FadeMode> onStateComplete;

    void Describe(Fields& f) override;

    FadeMode State() const { return state; }
    void SetState(FadeMode value);

private:
    void WhenCreated() override;
    void Update() override;
    void Paint(Color color);

    FadeMode state = FadeMode::None;
    float time = 0;
};

} // namespace Torvane
