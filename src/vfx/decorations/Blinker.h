#pragma once

#include "engine/maths/Curve.h"
#include "engine/maths/Gradient.h"
#include "vfx/materials/RendererList.h"

#include <optional>
#include <string>

namespace Torvane {

// Pulses its renderers' rim light and glow, each along its own looping curve and colour.
class Blinker : public Component {
public:
    std::string rimPowerPropertyName = "_RimPower", rimColorPropertyName = "_RimColor";
    float rimLoopDuration = 1;
    Curve rimPowerCurve;
    Gradient rimGradient;
    std::string emissionPowerPropertyName = "_EmissionPower", emissionColorPropertyName = "_EmissionColor";
    float emissionLoopDuration = 1;
    Curve emissionPowerCurve;
    Gradient emissionGradient;
    std::optional<RendererList> renderers;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void Update() override;
    // One loop's step: the power and colour at its point, or a new round once it has run out.
    void Advance(float& loopTime, float duration, PropertyId powerId, const Curve& power, PropertyId colorId,
                 const Gradient& colors);

    PropertyId rimPowerId, rimColorId, emissionPowerId, emissionColorId;
    float rimLoopTime = 0, emissionLoopTime = 0;
    PropertyBlock block;
    bool running = false;
};

} // namespace Torvane
