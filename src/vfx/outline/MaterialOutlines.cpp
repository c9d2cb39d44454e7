/*
 * Shows outlines by changing material values. The actor's goes through its material controller;
 * the others write into a property block that SetPropertiesOn merges onto their renderers. The
 * block is kept between calls, so a value written once, such as the glow from StartGlowing, goes
 * out again with each later SetOutline. OnValidate turns property names into ids and has to run
 * before the first SetOutline.
 */
#include "vfx/outline/MaterialOutlines.h"

#include "engine/content/Fields.h"
#include "engine/scene/Time.h"
#include "server/ServerMode.h"
#include "vfx/materials/ActorMaterialController.h"
#include "vfx/materials/MobileActorRimController.h"

namespace Torvane {

REGISTER(ActorMaterialOutline);
REGISTER(BottleMaterialOutline);
REGISTER(RuneMaterialOutline);
REGISTER(ChestMaterialFadeOut);
REGISTER(ColorOutlineInstancer);

void ActorMaterialOutline::Describe(Fields& f) { f("materialController", materialController); }

void ActorMaterialOutline::SetOutline(bool turnOn) {
    if (!materialController || ServerMode::IsDedicatedServer()) return;
    materialController->SetSelection(turnOn);
    // The material's own rim is the one a player sees on himself: anyone else's actor gets back the ally's or the
    // enemy's rim that it showed before, or a downed foe would walk on in gold after a rescue.
    if (!turnOn)
        if (const Ref<MobileActorRimController> rims = FindInParents<MobileActorRimController>()) rims->ResetRim();
}

void RimOutline::Describe(Fields& f) {
    f("renderers", renderers);
    f("rimPowerName", rimPowerName);
    f("rimColorName", rimColorName);
    f("rimOnColor", rimOnColor);
    f("rimOffColor", rimOffColor);
}

void RimOutline::OnValidate() {
    rimPowerId = rimPowerName;
    rimColorId = rimColorName;
}

// Changes just the colour in the block but sends all of it, so subclasses can add values of their
// own before they call this.
void RimOutline::SetOutline(bool turnOn) {
    block.SetColor(rimColorId, turnOn ? rimOnColor : rimOffColor);
    SetPropertiesOn(renderers, block);
}

void BottleMaterialOutline::Describe(Fields& f) {
    RimOutline::Describe(f);
    f("rimOnPower", rimOnPower);
    f("rimOffPower", rimOffPower);
}

void BottleMaterialOutline::WhenCreated() {
    if (!ServerMode::IsDedicatedServer()) SetOutline(false);
}

// The power has to be in the block before the base call, which is what sends it. The other way
// round, the renderers would get the new colour with the power of the previous call.
void BottleMaterialOutline::SetOutline(bool turnOn) {
    block.SetFloat(rimPowerId, turnOn ? rimOnPower : rimOffPower);
    RimOutline::SetOutline(turnOn);
}

void GlowingRimOutline::Describe(Fields& f) {
    RimOutline::Describe(f);
    f("emissionPowerName", emissionPowerName);
    f("emissionColorName", emissionColorName);
    f("emissionColor", emissionColor);
    f("rimPower", rimPower);
}

// The base call fills in the rim's ids, which StartGlowing and SetOutline also write to.
void GlowingRimOutline::OnValidate() {
    RimOutline::OnValidate();
    emissionPowerId = emissionPowerName;
}

// Prepares the glow and the rim's power, then lets SetOutline(false) add the off colour and send
// everything together. Later switches touch the rim's colour alone, so the power written here
// stays.
void GlowingRimOutline::StartGlowing(float power) {
    block.SetFloat(emissionPowerId, power);
    block.SetColor(emissionColorName, emissionColor);
    block.SetFloat(rimPowerId, rimPower);
    SetOutline(false);
}

void RuneMaterialOutline::Describe(Fields& f) {
    GlowingRimOutline::Describe(f);
    f("emissionPower", emissionPower);
}

void ChestMaterialFadeOut::Describe(Fields& f) {
    GlowingRimOutline::Describe(f);
    f("emissionFadeOutCurve", emissionFadeOutCurve);
}

// Starts at the curve's value at 0, which is also the first value that FadeEmission sets, so the
// glow does not jump when the fade begins.
void ChestMaterialFadeOut::WhenCreated() {
    if (!ServerMode::IsDedicatedServer()) StartGlowing(emissionFadeOutCurve.Evaluate(0));
}

void ChestMaterialFadeOut::FadeOutEmission(float duration) {
    if (renderers.empty()) return;
    // Two fades at once would write different values to the same property in each frame.
    StopRoutine(fade);
    fade = StartRoutine(FadeEmission(duration));
}

// Reads the curve by the share of time that has passed: with a duration of 2 and 0.5 remaining, at
// 1 - 0.5 / 2 = 0.75. A duration of zero or less never enters the loop, so nothing is divided by
// it. The block also carries the current rim colour, so an outline switched during the fade is
// kept.
Routine ChestMaterialFadeOut::FadeEmission(float duration) {
    for (float remaining = duration; remaining > 0; remaining -= Time::Delta()) {
        block.SetFloat(emissionPowerId, emissionFadeOutCurve.Evaluate(1 - remaining / duration));
        SetPropertiesOn(renderers, block);
        co_await NextFrame();
    }
}

void ColorOutlineInstancer::Describe(Fields& f) {
    f("propertyName", propertyName);
    f("regularColor", regularColor);
    f("outlineColor", outlineColor);
    f("renderers", renderers);
    f("outlinedRenderers", outlinedRenderers);
}

void ColorOutlineInstancer::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    SetOutline(false);
    // The black goes on the renderers' own copies, so that other objects sharing the material keep
    // their colour. SetOutline does not touch this list; it recolours `renderers`.
    for (const Ref<Material>& material : OwnMaterialsOf(outlinedRenderers)) material->SetMainColor(Colors::Black);
}

void ColorOutlineInstancer::SetOutline(bool turnOn) {
    block.SetColor(propertyId, turnOn ? outlineColor : regularColor);
    SetPropertiesOn(renderers, block);
}

} // namespace Torvane
