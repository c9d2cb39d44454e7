#pragma once

#include "engine/core/Enum.h"
#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

namespace Torvane {

NAMED_ENUM(LightType, int, Point, Sun);

// A lamp, or the sun, which shines along its object's forward axis and alone casts shadows.
class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color = Colors::White;
    float intensity = 1;
    float range = 8;

    float shadowStrength = 1;
    float shadowBias = 0.05f;      // metres towards the sun
    float shadowNormalBias = 0.4f; // away from the surface, as a share of the shadow's blur
    float shadowNearPlane = 0.2f;  // metres cut off the sun's end of the space in which things cast shadows

    void Describe(Fields& f) override;

    // The enabled sun that came last, or null.
    static Ref<Light> Sun();

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

} // namespace Torvane
