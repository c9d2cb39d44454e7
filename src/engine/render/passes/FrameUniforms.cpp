/*
 * Gathers the view, sun and atmosphere into the block that shaders read. The shadow members are
 * not filled here, and a missing atmosphere is replaced by a default one.
 */
#include "engine/render/passes/FrameUniforms.h"

#include "engine/render/View.h"
#include "engine/render/components/Atmosphere.h"
#include "engine/render/components/Light.h"
#include "engine/scene/Time.h"

namespace Torvane {

namespace {

// A sun of intensity 1 and the default ambient light together show a surface in about its own colour.
constexpr float LightScale = 0.8f;

// Squaring approximates the step from display values to linear light: 0.5 becomes 0.25.
Vector4 LinearOf(Color color) { return ToVector(color * color); }

} // namespace

Vector4 EmittedLight(const Light& light) { return LinearOf(light.color) * light.intensity * LightScale; }

FrameUniforms::FrameUniforms(const View& view, Vector2Int pixels, const Light* sun, const Atmosphere* atmosphere)
    : viewProjection(view.WorldToClip()), cameraPosition(view.position, Time::Now()),
      cameraRight(view.Right() * view.halfSize.x, 0), cameraUp(view.Up() * view.halfSize.y, 0),
      cameraForward(view.Forward(), view.orthographic),
      depthSettings(view.nearClip, view.farClip, 1.f / Vector2(pixels)) {
    if (sun) {
        sunDirection = {-sun->GetTransform()->Forward(), 0};
        sunColor = EmittedLight(*sun);
    }
    const Atmosphere defaults;
    const Atmosphere& air = atmosphere ? *atmosphere : defaults;
    const bool flat = air.ambientSource == AmbientSource::Color;
    skyAmbient = LinearOf(flat ? air.ambientColor : air.skyAmbient);
    groundAmbient = LinearOf(flat ? air.ambientColor : air.groundAmbient);
    fogColor = ToVector(air.fogColor);
    // Start and inverse length: fog from 10 to 60 gives 10 and 0.02. The lower limit avoids a
    // division by zero when both ends coincide, and a negative length when they are reversed.
    if (air.fog && !view.orthographic) fogRange = {air.fogStart, 1 / std::max(air.fogEnd - air.fogStart, 0.01f), 0, 0};
}

} // namespace Torvane
