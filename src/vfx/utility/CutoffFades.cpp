/*
 * Moves a material's cut-off in small steps from a routine, either on a shared material or on a
 * decal's own. The material fade runs toward one bound and turns back at most once. The decal fade
 * waits out its delay, then runs two phases, calling Rise or Fall until one answers false.
 */
#include "vfx/utility/CutoffFades.h"

#include "engine/render/components/DecalProjector.h"
#include "engine/render/materials/Material.h"
#include "server/ServerMode.h"

namespace Torvane {

REGISTER(MaterialFadeInOut);
REGISTER(FXDecalFadeOut);
REGISTER(FXDecalFadeOut2);

namespace {

constexpr PropertyId Cutoff = "_Cutoff";

} // namespace

void MaterialFadeInOut::Describe(Fields& f) {
    f("mat", mat);
    f("targetVariable", targetVariable);
    f("startValue", startValue);
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("currentState", currentState);
    f("useBackFade", useBackFade);
    f("speedFadeOut", speedFadeOut);
    f("speedFadeIn", speedFadeIn);
    f("changeStatusDelay", changeStatusDelay);
}

void MaterialFadeInOut::WhenStarted() {
    if (ServerMode::IsDedicatedServer() || !mat) return;
    // The material is shared and keeps what an earlier fade left in it, so the start value is
    // written first.
    mat->SetFloat(PropertyId(targetVariable), startValue);
    steps = StartRoutine(Steps());
}

void MaterialFadeInOut::WhenDestroyed() { StopRoutine(steps); }

Routine MaterialFadeInOut::Steps() {
    const PropertyId variable(targetVariable);
    for (;;) {
        co_await Seconds(0.01f);
        // Read back from the material at each step, so a value written by anything else that uses
        // the material carries over into this fade.
        float value = mat->GetFloat(variable);
        bool bound = false;
        if (currentState == FadeOrOut::FadeOut) {
            value += speedFadeOut;
            bound = value >= maxValue;
            if (bound) currentState = FadeOrOut::FadeIn;
        } else {
            // Fading in lowers the cut-off. The result is not clamped: from 0.4, a step of 0.15
            // gives 0.25, past a minValue of 0.35.
            value -= speedFadeIn;
            bound = value <= minValue;
            if (bound) currentState = FadeOrOut::FadeOut;
        }
        mat->SetFloat(variable, value);
        if (!bound) continue;
        if (!useBackFade) co_return;
        // Cleared at the first bound, so that the second one finds it false and ends the routine.
        useBackFade = false;
        co_await Seconds(changeStatusDelay);
    }
}

void FXDecalFadeOut::Describe(Fields& f) {
    f("projector", projector);
    f("delay", delay);
    f("max", max);
    f("min", min);
    f("step", step);
    f("startFloat", startFloat);
    f("inverse", inverse);
}

void FXDecalFadeOut::WhenStarted() {
    if (!projector) return;
    projector->OwnMaterial();
    currentFloat = startFloat;
    Write();
    StartRoutine(Phases());
}

void FXDecalFadeOut::Write() {
    if (const Ref<Material> material = projector->OwnMaterial()) material->SetFloat(Cutoff, currentFloat);
}

bool FXDecalFadeOut::Fall() {
    // Tested before the step, so the last step may land just past `min`. An answer of false means
    // that nothing was written.
    if (currentFloat <= min) return false;
    currentFloat -= step;
    Write();
    return true;
}

bool FXDecalFadeOut::Rise() {
    if (currentFloat >= max) return false;
    currentFloat += step;
    Write();
    return true;
}

// Both waits are counted frame by frame, so that each step takes one frame at the least.
Routine FXDecalFadeOut::Phases() {
    for (float left = delay; left > 0; left -= Time::Delta()) co_await NextFrame();
    for (bool rising = inverse;;) {
        // At the defaults, going from 1.1 to 0 by 0.01 takes about 110 steps, so roughly 3.3
        // seconds or more.
        for (float left = 0.03f; left > 0; left -= Time::Delta()) co_await NextFrame();
        if (rising ? Rise() : Fall()) continue;
        // The exchange answers the old value: the first bound sets `end` and flips the direction,
        // the second finds it set and finishes. In FXDecalFadeOut2 the second phase is already at
        // `min`, so it ends after one more wait.
        if (std::exchange(end, true)) co_return;
        rising = !rising;
    }
}

} // namespace Torvane
