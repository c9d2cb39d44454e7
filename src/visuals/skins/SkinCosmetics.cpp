/*
 * Colours the meshes of a skin and lets the pointer turn it. A dye looks up its skin once, when it
 * is created; then each update asks the subclass for pairs of shader property and colour and
 * merges them into the property block of each mesh renderer. The two customizators differ in how
 * they make those pairs: one hands over stored colours, the other converts hue, saturation and
 * value first. The drag is independent of the dyes and works from pointer input and a ray cast.
 */
#include "visuals/skins/SkinCosmetics.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "server/ServerMode.h"
#include "visuals/skins/Skin.h"

#include <cmath>

namespace Torvane {

REGISTER(SkinColorCustomizator);
REGISTER(FaceColorCustomizator);
REGISTER(SkinVariants);
REGISTER(SkinColorSchemas);
REGISTER(SkinDrag);

void SkinDye::WhenCreated() {
    // Leaves before the lookup, so on a dedicated instance `skin` stays null and `Apply` would
    // return at once.
    if (ServerMode::IsDedicatedServer()) return SetEnabled(false);
    skin = FindComponent<Skin>();
    Apply();
}

void SkinDye::Apply() {
    if (!skin || !skin->meshSkinContainer) return;
    // Asked once per pass, so all renderers get the same colours and the conversion is not
    // repeated for each mesh.
    const std::vector<Channel> channels = Channels();
    for (const Ref<SkinnedMeshRenderer>& renderer : skin->meshSkinContainer->SkinMeshRenderers()) {
        if (!renderer) continue;
        PropertyBlock block = renderer->Properties();
        for (const Channel& channel : channels) block.SetColor(channel.id, channel.color);
        renderer->SetProperties(block);
    }
}

void SkinColorCustomizator::Describe(Fields& f) {
    f("colorRName", colorRName);
    f("colorGName", colorGName);
    f("colorBName", colorBName);
    f("colorR", colorR);
    f("colorG", colorG);
    f("colorB", colorB);
}

std::vector<SkinDye::Channel> SkinColorCustomizator::Channels() const {
    return {{colorRName, colorR}, {colorGName, colorG}, {colorBName, colorB}};
}

Color HsvToColor(float hue, float saturation, float value, bool hdr) {
    // The second `fmod` brings negative hues into the turn as well: -0.25 becomes 0.75, and times
    // 6 that is 4.5.
    const float h = std::fmod(std::fmod(hue, 1.f) + 1, 1.f) * 6;
    const float s = std::clamp(saturation, 0.f, 1.f);
    // HDR lifts just the upper bound: an unsaturated value of 2 gives 2 in each channel with it,
    // and 1 without.
    const float v = hdr ? std::max(value, 0.f) : std::clamp(value, 0.f, 1.f);
    const float c = v * s, x = c * (1 - std::abs(std::fmod(h, 2.f) - 1)), m = v - c;
    const int sector = int(h) % 6;
    // Each column is one sixth of the hue circle. Hue 0.25, saturation 0.5 and value 0.8 give h
    // 1.5, c 0.4, x 0.2, m 0.4 and sector 1, hence (0.6, 0.8, 0.4).
    const float r[] = {c, x, 0, 0, x, c}, g[] = {x, c, c, x, 0, 0}, b[] = {0, 0, x, c, c, x};
    return {r[sector] + m, g[sector] + m, b[sector] + m, 1};
}

void FaceColorCustomizator::Describe(Fields& f) {
    f("colorRName", colorRName);
    f("colorGName", colorGName);
    f("colorBName", colorBName);
    f("colorAName", colorAName);
    f("hueR", hueR);
    f("saturationR", saturationR);
    f("valueR", valueR);
    f("hdrR", hdrR);
    f("hueG", hueG);
    f("saturationG", saturationG);
    f("valueG", valueG);
    f("hdrG", hdrG);
    f("hueB", hueB);
    f("saturationB", saturationB);
    f("valueB", valueB);
    f("hdrB", hdrB);
    f("hueA", hueA);
    f("saturationA", saturationA);
    f("valueA", valueA);
    f("hdrA", hdrA);
}

std::vector<SkinDye::Channel> FaceColorCustomizator::Channels() const {
    // The fourth pair is a colour like the others, not a transparency; the conversion sets alpha
    // to 1 in all four.
    return {{colorRName, HsvToColor(hueR, saturationR, valueR, hdrR)},
            {colorGName, HsvToColor(hueG, saturationG, valueG, hdrG)},
            {colorBName, HsvToColor(hueB, saturationB, valueB, hdrB)},
            {colorAName, HsvToColor(hueA, saturationA, valueA, hdrA)}};
}

void SkinVariants::Describe(Fields& f) {
    f("index", index);
    f("variants", variants);
}

void SkinColorSchemas::Describe(Fields& f) {
    f("index", index);
    f("colorShemas", colorShemas);
    f("renderers", renderers);
}

void SkinDrag::WhenStarted() {
    startRotation = GetTransform()->Rotation();
    started = true;
}

void SkinDrag::Update() {
    // Decided in the frame of the press alone, so the pointer may leave the skin later without
    // ending the drag.
    if (Input::KeyDown(KeyCode::MouseLeft)) dragging = IsUnderPointer();
    if (dragging && Input::KeyHeld(KeyCode::MouseLeft)) {
        Log::Info("[SkinDrag] turning {0}", Name());
        GetTransform()->Rotate({0, Input::Axis(InputAxis::MouseX) * angleX * Time::Delta(), 0});
        Input::SetCursorLocked(true);
    }
    if (Input::KeyUp(KeyCode::MouseLeft)) {
        dragging = false;
        Input::SetCursorLocked(false);
    }
}

// Only a press on the skin itself turns it: a drag that begins beside it belongs to whatever is there.
bool SkinDrag::IsUnderPointer() const {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return false;
    const std::optional<PhysicsHit> hit = Physics::CastRay(camera->ScreenPointToRay(Input::PointerPosition()),
                                                           camera->farClip, {LayerMask::All(), TriggerMode::Hit});
    // The ray may hit a collider on a child object, hence the test against the hierarchy and not
    // for this very object.
    return hit && hit->collider && hit->collider->Host()->IsInside(Host());
}

void SkinDrag::WhenDisabled() {
    // Before the start no rotation has been stored, and writing `startRotation` back would
    // overwrite the placed one.
    if (started) GetTransform()->SetRotation(startRotation);
}

} // namespace Torvane
