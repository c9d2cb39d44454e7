/*
 * Lists what a clip can drive on a scene object: the local transform, the interface rectangle and
 * the alpha. Each entry reads and writes through a Vector4, so callers can treat them all alike.
 * What read gives can serve as the rest value of Resolve, whose result has the layout that write
 * expects.
 */
#include "engine/animation/AnimatedProperty.h"

#include "engine/render/components/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Effects.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/UiRect.h"

namespace Torvane {
namespace {

Vector4 Packed(Quaternion rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
// The constructor takes w first, while Packed stores it last. Normalizing matters because
// rotations mixed as plain numbers lose their unit length.
Quaternion Unpacked(Vector4 value) { return Normalized(Quaternion(value.w, value.x, value.y, value.z)); }

// An object of the interface fades through its opacity, or else through its graphic's colour; one of the world
// through its renderer's tint.
float AlphaOf(const SceneObject& o) {
    if (const Ref<UiOpacity> opacity = o.FindComponent<UiOpacity>()) return opacity->alpha;
    if (const Ref<Graphic> graphic = o.FindComponent<Graphic>()) return graphic->color.a;
    const Ref<Renderer> renderer = o.FindComponent<Renderer>();
    return renderer ? renderer->tint.a : 1;
}

// Tries the components in the same order as AlphaOf, so that what was read is what gets written.
// An object with none of them reads as 1 and ignores writes.
void SetAlphaOf(SceneObject& o, float alpha) {
    if (const Ref<UiOpacity> opacity = o.FindComponent<UiOpacity>()) {
        opacity->alpha = alpha;
    } else if (const Ref<Graphic> graphic = o.FindComponent<Graphic>()) {
        graphic->SetAlpha(alpha);
    } else if (const Ref<Renderer> renderer = o.FindComponent<Renderer>()) {
        renderer->tint.a = alpha;
    }
}

Vector2 RectValue(const SceneObject& o, Vector2 (UiRect::*read)() const) {
    const Ref<UiRect> rect = o.FindComponent<UiRect>();
    // An object without a rectangle gives a default vector, and the writers below skip it.
    return rect ? ((*rect).*read)() : Vector2();
}

} // namespace

std::span<const AnimatedProperty> AnimatedProperty::All() {
    // Built once and kept until the program ends, so the returned span stays valid.
    static const AnimatedProperty properties[] = {
        {"position", Mode::Adds, true,
         [](const SceneObject& o) { return Vector4(o.GetTransform()->LocalPosition(), 0); },
         [](SceneObject& o, Vector4 value) { o.GetTransform()->SetLocalPosition(value); }},
        {"rotation", Mode::Turns, true, [](const SceneObject& o) { return Packed(o.GetTransform()->LocalRotation()); },
         [](SceneObject& o, Vector4 value) { o.GetTransform()->SetLocalRotation(Unpacked(value)); }},
        {"scale", Mode::Scales, true, [](const SceneObject& o) { return Vector4(o.GetTransform()->LocalScale(), 0); },
         [](SceneObject& o, Vector4 value) { o.GetTransform()->SetLocalScale(value); }},
        {"anchoredPosition", Mode::Adds, false,
         [](const SceneObject& o) { return Vector4(RectValue(o, &UiRect::AnchoredPosition), 0, 0); },
         [](SceneObject& o, Vector4 value) {
             if (const Ref<UiRect> rect = o.FindComponent<UiRect>()) rect->SetAnchoredPosition(value);
         }},
        {"size", Mode::Scales, false, [](const SceneObject& o) { return Vector4(RectValue(o, &UiRect::Size), 1, 1); },
         [](SceneObject& o, Vector4 value) {
             if (const Ref<UiRect> rect = o.FindComponent<UiRect>()) rect->SetSize(value);
         }},
        {"alpha", Mode::Replaces, false, [](const SceneObject& o) { return Vector4(AlphaOf(o)); },
         [](SceneObject& o, Vector4 value) { SetAlphaOf(o, value.x); }},
    };
    return properties;
}

Vector4 AnimatedProperty::Resolve(Vector4 key, Vector4 rest) const {
    switch (mode) {
    case Mode::Adds: return rest + key;
    // A rest size of 200 with a key of 1.5 gives 300, and a key of 1 changes nothing.
    case Mode::Scales: return rest * key;
    // The key's turn is multiplied on the right, so it happens about the object's own resting
    // axes.
    case Mode::Turns: return Packed(Unpacked(rest) * Euler(key));
    default: return key;
    }
}

Vector4 AnimatedProperty::Aligned(Vector4 value, Vector4 other) const {
    // A quaternion and its negative are the same rotation. Mixing (0, 0, 0, -1) with (0, 0, 0, 1)
    // would cancel out, so the first is flipped.
    return mode == Mode::Turns && glm::dot(value, other) < 0 ? -value : value;
}

} // namespace Torvane
