#include "engine/animation/AnimatedProperty.h"

#include "engine/scene/SceneObject.h"

namespace Torvane {
namespace {

Vector4 Packed(Quaternion rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
Quaternion Unpacked(Vector4 value) { return Normalized(Quaternion(value.w, value.x, value.y, value.z)); }

} // namespace

std::span<const AnimatedProperty> AnimatedProperty::All() {
    static const AnimatedProperty properties[] = {
        {"position", Mode::Adds, true,
         [](const SceneObject& o) { return Vector4(o.GetTransform()->LocalPosition(), 0); },
         [](SceneObject& o, Vector4 value) { o.GetTransform()->SetLocalPosition(value); }},
        {"rotation", Mode::Turns, true, [](const SceneObject& o) { return Packed(o.GetTransform()->LocalRotation()); },
         [](SceneObject& o, Vector4 value) { o.GetTransform()->SetLocalRotation(Unpacked(value)); }},
        {"scale", Mode::Scales, true, [](const SceneObject& o) { return Vector4(o.GetTransform()->LocalScale(), 0); },
         [](SceneObject& o, Vector4 value) { o.GetTransform()->SetLocalScale(value); }},
    };
    return properties;
}

Vector4 AnimatedProperty::Resolve(Vector4 key, Vector4 rest) const {
    switch (mode) {
    case Mode::Adds: return rest + key;
    case Mode::Scales: return rest * key;
    case Mode::Turns: return Packed(Unpacked(rest) * Euler(key));
    default: return key;
    }
}

Vector4 AnimatedProperty::Aligned(Vector4 value, Vector4 other) const {
    return mode == Mode::Turns && glm::dot(value, other) < 0 ? -value : value;
}

} // namespace Torvane
