/*
 * Plays fade curves on materials or scales, and starts them from the life of an effect or
 * projectile. A driver listens for its source's Destroyed event and calls FadeIn or FadeOut on its
 * faders. Those calls only arm a state and a countdown; Update then reads the curve each frame and
 * hands the value to the subclass's Write. On a dedicated server the drivers never subscribe and
 * the faders never write.
 */
#include "vfx/utility/FadeInOut.h"

#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Material.h"
#include "projectiles/projectiles/Projectile.h"
#include "server/ServerMode.h"
#include "vfx/effects/VfxEffect.h"

namespace Torvane {

REGISTER(MaterialFloatFadeInOut);
REGISTER(ScaleFadeInOut);
REGISTER(FxEffectFader);
REGISTER(ProjectileFader);

void FadeInOutBase::Describe(Fields& f) {
    f("inDuration", inDuration);
    f("inCurve", inCurve);
    f("outDuration", outDuration);
    f("outCurve", outCurve);
}

// Restarts whatever is running: called in the middle of a fade-out, it jumps to the start of the
// fade-in curve.
void FadeInOutBase::FadeIn() {
    if (!HasTargets()) return;
    state = FadeState::FadeIn;
    time = inDuration;
}

void FadeInOutBase::FadeOut() {
    if (!HasTargets()) return;
    state = FadeState::FadeOut;
    time = outDuration;
}

void FadeInOutBase::Update() {
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    if (state == FadeState::None) return;
    // Also keeps a duration of zero out of the division below; such a fade goes to rest without a
    // write.
    if (time <= 0) {
        state = FadeState::None;
        return;
    }
    const bool in = state == FadeState::FadeIn;
    const float duration = in ? inDuration : outDuration;
    // The time counts down while the curve is read upward: with 0.1 of 0.25 seconds left, it is
    // read at 0.6.
    Write((in ? inCurve : outCurve).Evaluate(1 - time / duration));
    time -= Time::Delta();
}

void MaterialFloatFadeInOut::Describe(Fields& f) {
    FadeInOutBase::Describe(f);
    f("propertyName", propertyName);
    f("targetRenderers", targetRenderers);
}

void MaterialFloatFadeInOut::WhenCreated() {
    // Resolved once, so a later change of propertyName has no effect.
    if (!ServerMode::IsDedicatedServer()) propertyId = PropertyId(propertyName);
}

void MaterialFloatFadeInOut::Write(float value) {
    // HasTargets only asks whether the list has entries, so single ones may still be null.
    for (const Ref<Renderer>& renderer : targetRenderers)
        if (renderer)
            if (const Ref<Material> material = renderer->OwnMaterial()) material->SetFloat(propertyId, value);
}

void ScaleFadeInOut::Describe(Fields& f) {
    FadeInOutBase::Describe(f);
    f("targetTransforms", targetTransforms);
}

void ScaleFadeInOut::Write(float value) {
    for (const Ref<Transform>& target : targetTransforms)
        if (target) target->SetLocalScale(Vector3(value));
}

template <class Source> void FadeDriver<Source>::Follow(const Ref<Source>& source) {
    // Without a source the faders are not started at all.
    if (ServerMode::IsDedicatedServer() || !source) return;
    source->Destroyed.Add(this, &FadeDriver::OnDestroyed);
    FadeAll(true);
}

// Also runs when OnDestroyed has already unsubscribed, or when Follow never subscribed.
template <class Source> void FadeDriver<Source>::Leave(const Ref<Source>& source) {
    if (source) source->Destroyed.Remove(this, &FadeDriver::OnDestroyed);
}

template <class Source> void FadeDriver<Source>::OnDestroyed(Ref<Source> source) {
    // Dropped at the first event, so a source that ends more than once starts only one fade-out.
    source->Destroyed.Remove(this, &FadeDriver::OnDestroyed);
    FadeAll(false);
}

template <class Source> void FadeDriver<Source>::FadeAll(bool in) {
    for (const Ref<FadeInOutBase>& fader : faders) {
        if (!fader) continue;
        if (in)
            fader->FadeIn();
        else
            fader->FadeOut();
    }
}

// The template's bodies are in this file, so each source type has to be instantiated here for
// other files to link against it.
template class FadeDriver<VfxEffect>;
template class FadeDriver<Projectile>;

void FxEffectFader::Describe(Fields& f) {
    f("vfxEffect", vfxEffect);
    f("faders", faders);
}

// Without one named, the effect that it belongs to.
void FxEffectFader::OnValidate() {
    if (!vfxEffect) vfxEffect = FindInParents<VfxEffect>();
}

void ProjectileFader::Describe(Fields& f) {
    f("projectile", projectile);
    f("faders", faders);
}

// Without one named, the projectile that it belongs to.
void ProjectileFader::OnValidate() {
    if (!projectile) projectile = FindInParents<Projectile>();
}

} // namespace Torvane
