/*
 * Fades a group of renderers out while Dissolve keeps being called, and back in once the calls
 * stop. Dissolve raises a flag and may start the fade; Update reads and clears that flag once per
 * updatePeriod and moves a running fade along by counting fadeTime down. SetState changes what the
 * renderers wear at each step: the geometry material when whole, the alpha-tested one during a
 * fade, nothing drawn when gone.
 */
#include "vfx/materials/ObstacleDissolver.h"

#include "engine/content/Fields.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/Time.h"
#include "server/ServerMode.h"
#include "vfx/materials/Instancers.h"

namespace Torvane {

REGISTER(ObstacleDissolver);

void ObstacleDissolver::Describe(Fields& f) {
    f("propertyInstancer", propertyInstancer);
    f("geometryMaterial", geometryMaterial);
    f("alphaTestMaterial", alphaTestMaterial);
    f("updatePeriod", updatePeriod);
    f("fadeDuration", fadeDuration);
    f("renderers", renderers);
}

void ObstacleDissolver::WhenStarted() { updateTime = updatePeriod; }

void ObstacleDissolver::Dissolve() {
    needsDissolve = true;
    if (state == DissolveState::Visible) {
        fadeTime = fadeDuration;
        SetState(DissolveState::FadeOut);
    } else if (state == DissolveState::FadeIn) {
        // Turns back from the amount it has reached.
        fadeTime = fadeDuration - fadeTime;
        SetState(DissolveState::FadeOut);
    }
}

void ObstacleDissolver::Update() {
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    if (updateTime <= 0) {
        updateTime = updatePeriod;
        if (!needsDissolve) {
            if (state == DissolveState::Invisible) {
                fadeTime = fadeDuration;
                SetState(DissolveState::FadeIn);
            } else if (state == DissolveState::FadeOut) {
                // The time left is mirrored so that the look does not jump when the fade turns
                // round. With a fadeDuration of 0.4 and 0.1 left, the value is 1 - 0.1 / 0.4 =
                // 0.75; fadeTime becomes 0.3, and the fade in starts from 0.3 / 0.4 = 0.75.
                fadeTime = fadeDuration - fadeTime;
                SetState(DissolveState::FadeIn);
            }
        }
        // Each period needs a request of its own, or the obstacle would never come back.
        needsDissolve = false;
    }
    if (state == DissolveState::FadeOut) {
        // The end is tested before the division, so a fadeDuration of zero goes straight to the
        // next state.
        if (fadeTime <= 0)
            SetState(DissolveState::Invisible);
        else if (propertyInstancer)
            propertyInstancer->SetValue(1 - fadeTime / fadeDuration);
    } else if (state == DissolveState::FadeIn) {
        if (fadeTime <= 0)
            SetState(DissolveState::Visible);
        else if (propertyInstancer)
            propertyInstancer->SetValue(fadeTime / fadeDuration);
    }
    updateTime -= Time::Delta();
    fadeTime -= Time::Delta();
}

void ObstacleDissolver::SetState(DissolveState value) {
    if (value == state) return;
    state = value;
    switch (state) {
    case DissolveState::Visible:
        // The last step of a fade need not land on exactly 0, so the value is set here.
        if (propertyInstancer) propertyInstancer->SetValue(0);
        return ShowWith(geometryMaterial);
    case DissolveState::FadeOut:
    case DissolveState::FadeIn: return ShowWith(alphaTestMaterial);
    case DissolveState::Invisible:
        for (const Ref<Renderer>& renderer : renderers)
            if (renderer) renderer->SetEnabled(false);
        return;
    }
}

// Fills every material slot, and at least one, with the same material. It also enables the
// renderers, since Invisible has switched them off; without a material they keep the ones they
// have.
void ObstacleDissolver::ShowWith(const Ref<Material>& material) {
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer) continue;
        renderer->SetEnabled(true);
        if (material) renderer->SetMaterials(std::vector(std::max<size_t>(renderer->Materials().size(), 1), material));
    }
}

} // namespace Torvane
