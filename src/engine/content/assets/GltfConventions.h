#pragma once

#include "engine/maths/Color.h"

#include <glm/gtc/color_space.hpp>

// What the baker and the importer agree on, and what a hand-made model may use too.
namespace Torvane::Gltf {

// A child node whose name holds one of these is no object: it is a coarser mesh of its parent, or its collider.
constexpr const char* LevelMark = "_LOD";
constexpr const char* ColliderMark = "_Collider";

// Keys of a node's extras: from how far a coarser mesh is shown, and JSON text to merge into the node's template.
constexpr const char* DistanceKey = "distance";
constexpr const char* TemplateKey = "template";

// The format is right-handed and the game left-handed. Both have y up and a model's front at +z.
inline Vector3 SwapHands(Vector3 v) { return {-v.x, v.y, v.z}; }

inline Vector4 ToLinear(Color color) { return glm::convertSRGBToLinear(glm::clamp(ToVector(color), 0.f, 1.f)); }

inline Color FromLinear(Vector4 linear) {
    const Vector4 color = glm::convertLinearToSRGB(linear);
    return {color.r, color.g, color.b, linear.a};
}

} // namespace Torvane::Gltf
