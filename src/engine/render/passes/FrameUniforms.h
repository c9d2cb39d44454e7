#pragma once

#include "engine/maths/Vector.h"

namespace Torvane {

class Atmosphere;
class Light;
struct View;

// The `Frame` block of content/shaders/include/frame.glsl, which says what each member holds.
struct FrameUniforms {
    Matrix4 viewProjection, shadowMatrix;
    Vector4 farCascade, shadowSettings;
    Vector4 cameraPosition, cameraRight, cameraUp, cameraForward, depthSettings;
    Vector4 sunDirection{0, 1, 0, 0}, sunColor, skyAmbient, groundAmbient, fogColor, fogRange;

    // Either pointer may be null.
    FrameUniforms(const View& view, Vector2Int pixels, const Light* sun, const Atmosphere* atmosphere);
};

// A light's colour and intensity as shaders add it up.
Vector4 EmittedLight(const Light& light);

} // namespace Torvane
