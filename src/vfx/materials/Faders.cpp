/*
 * Fades visuals in three ways. CameraFader and CharacterFader send a number to a property
 * instancer, the first from the camera distance in each Update, the second along a curve when the
 * local player crosses its trigger. The FaderBase kinds write to materials instead: Restart shows
 * the starting value with Init, DelayRoutine waits, and then the fade routine for the chosen mode
 * steps a value and calls Apply after each step.
 */
#include "vfx/materials/Faders.h"

#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/components/DecalProjector.h"
#include "engine/render/materials/Material.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "vfx/materials/Instancers.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

REGISTER(CameraFader);
REGISTER(CharacterFader);
REGISTER(ColorFader);
REGISTER(VariableFader);

void CameraFader::Describe(Fields& f) {
    f("property", property);
    f("minSqrRange", minSqrRange);
    f("maxSqrRange", maxSqrRange);
}

void CameraFader::WhenCreated() {
    cachedTransform = GetTransform();
    if (const Ref<CameraManager> cameras = GameCameras())
        cameras->cameraAdded.WaitEvent(this, &CameraFader::OnCameraAdded);
}

void CameraFader::WhenDestroyed() {
    if (const Ref<CameraManager> cameras = GameCameras())
        cameras->cameraAdded.StopWaitEvent(this, &CameraFader::OnCameraAdded);
}

void CameraFader::OnCameraAdded(Ref<CameraController>) {
    const Ref<CameraManager> cameras = GameCameras();
    cameras->cameraAdded.StopWaitEvent(this, &CameraFader::OnCameraAdded);
    targetCamera = cameras->GetCameraTransform();
}

void CameraFader::Update() {
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    if (!targetCamera || !property) return;
    const Vector3 offset = cachedTransform->Position() - targetCamera->Position();
    const float squared = Dot(offset, offset);
    // With the defaults, a distance of 8 gives 64, and (64 - 100) / (25 - 100) = 0.48; at 5 or
    // nearer the result is 1, at 10 or farther 0. The two ranges must differ, or the divisor is 0.
    property->SetValue(Clamp01((squared - maxSqrRange) / (minSqrRange - maxSqrRange)));
}

void CharacterFader::Describe(Fields& f) {
    f("property", property);
    f("fadeInDuration", fadeInDuration);
    f("fadeInCurve", fadeInCurve);
    f("fadeOutDuration", fadeOutDuration);
    f("fadeOutCurve", fadeOutCurve);
}

void CharacterFader::WhenCreated() {
    cachedTransform = GetTransform();
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &CharacterFader::OnLocalPlayerSpawned);
}

void CharacterFader::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &CharacterFader::OnLocalPlayerSpawned);
}

void CharacterFader::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &CharacterFader::OnLocalPlayerSpawned);
    localPlayer = player ? player->GetTransform() : nullptr;
}

void CharacterFader::WhenTriggerEntered(Ref<Collider> other) {
    if (localPlayer && other && other->GetTransform() == localPlayer) StartFade(FadeMode::FadeOut);
}

void CharacterFader::WhenTriggerExited(Ref<Collider> other) {
    if (localPlayer && other && other->GetTransform() == localPlayer) StartFade(FadeMode::FadeIn);
}

// A new fade replaces a running one and begins at the start of its own curve.
void CharacterFader::StartFade(FadeMode fade) {
    fadeTime = DurationOf(fade);
    if (property) property->SetValue(CurveOf(fade).Evaluate(0));
    currentFade = fade;
}

void CharacterFader::Update() {
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    if (!localPlayer || currentFade == FadeMode::None) return;
    const Curve& curve = CurveOf(currentFade);
    // The end is tested before the division, so a duration of 0 goes straight to the curve's end.
    // With 0.15 s left of 0.3 s the curve is read at 0.5.
    if (fadeTime <= 0) {
        if (property) property->SetValue(curve.Evaluate(1));
        currentFade = FadeMode::None;
    } else if (property) {
        property->SetValue(curve.Evaluate(1 - fadeTime / DurationOf(currentFade)));
    }
    fadeTime -= Time::Delta();
}

void FaderBase::Describe(Fields& f) {
    f("mode", mode);
    f("projectors", projectors);
    f("renderers", renderers);
    f("fadeDelayTime", fadeDelayTime);
    f("speedFade", speedFade);
}

// Enabling and starting both come here; stopping the earlier routine first keeps two fades from
// running on the same materials. Init runs before the delay, so the starting value shows while the
// delay lasts.
void FaderBase::Restart() {
    if (ServerMode::IsDedicatedServer()) return;
    StopRoutine(fadeRoutine);
    Init();
    fadeRoutine = StartRoutine(DelayRoutine());
}

void FaderBase::WhenEnabled() { Restart(); }
void FaderBase::WhenStarted() { Restart(); }
void FaderBase::WhenDisabled() { StopRoutine(fadeRoutine); }
void FaderBase::WhenDestroyed() { StopRoutine(fadeRoutine); }

Routine FaderBase::DelayRoutine() {
    for (float left = fadeDelayTime; left > 0; left -= Time::Delta()) co_await NextFrame();
    // The handle now names the fade in place of the delay, so a stop reaches whichever of the two
    // is running.
    fadeRoutine = StartRoutine(mode == FadeMode::FadeIn ? FadeInRoutine() : FadeOutRoutine());
}

// Builds the list anew at each call, and entries that are null or have no material are left out.
std::vector<Ref<Material>> FaderBase::Materials() {
    std::vector<Ref<Material>> materials;
    for (const Ref<DecalProjector>& projector : projectors)
        if (projector && projector->GetMaterial()) materials.push_back(projector->OwnMaterial());
    for (const Ref<Renderer>& renderer : renderers)
        if (renderer && renderer->GetMaterial()) materials.push_back(renderer->OwnMaterial());
    return materials;
}

void ColorFader::Describe(Fields& f) {
    FaderBase::Describe(f);
    f("startColor", startColor);
    f("endColor", endColor);
}

void ColorFader::WhenStarted() {
    if (ServerMode::IsDedicatedServer()) return;
    Init();
    FaderBase::WhenStarted();
}

void ColorFader::Init() {
    for (const Ref<Material>& material : Materials())
        material->SetMainColor(mode == FadeMode::FadeIn ? startColor : endColor);
}

void ColorFader::Apply() {
    // The last step can pass the end, hence the clamp: at speed 5 and 0.03 s a frame, seven steps
    // reach 1.05, which still gives endColor.
    const Color blended = Lerp(startColor, endColor, Clamp01(currentInterpolator));
    for (const Ref<Material>& material : Materials()) material->SetMainColor(blended);
}

Routine ColorFader::FadeInRoutine() {
    // speedFade counts whole fades per second here, so 5 takes about 0.2 s.
    for (currentInterpolator = 0; currentInterpolator < 1;) {
        co_await NextFrame();
        currentInterpolator += speedFade * Time::Delta();
        Apply();
    }
    // An empty handle makes IsFading report that the fade is over.
    fadeRoutine = {};
}

Routine ColorFader::FadeOutRoutine() {
    for (currentInterpolator = 1; currentInterpolator > 0;) {
        co_await NextFrame();
        currentInterpolator -= speedFade * Time::Delta();
        Apply();
    }
    fadeRoutine = {};
}

void VariableFader::Describe(Fields& f) {
    FaderBase::Describe(f);
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("targetVariable", targetVariable);
}

// Fading in starts at maxValue and goes down: for an alpha cut-off a high value hides more of the
// surface, and lowering it brings the surface out.
void VariableFader::Init() {
    const PropertyId id = targetVariable;
    for (const Ref<Material>& material : Materials())
        material->SetFloat(id, mode == FadeMode::FadeIn ? maxValue : minValue);
}

void VariableFader::Apply() {
    const PropertyId id = targetVariable;
    for (const Ref<Material>& material : Materials()) material->SetFloat(id, currentValue);
}

Routine VariableFader::FadeInRoutine() {
    // speedFade is here in units of the value per second, so going from 1 to 0.35 at speed 5 takes
    // about 0.13 s. If maxValue is not above minValue the loop is skipped and the value from Init
    // stays.
    for (currentValue = maxValue; currentValue > minValue;) {
        co_await NextFrame();
        currentValue -= speedFade * Time::Delta();
        Apply();
    }
    fadeRoutine = {};
}

Routine VariableFader::FadeOutRoutine() {
    for (currentValue = minValue; currentValue < maxValue;) {
        co_await NextFrame();
        currentValue += speedFade * Time::Delta();
        Apply();
    }
    fadeRoutine = {};
}

} // namespace Torvane
