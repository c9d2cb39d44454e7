/*
 * Listens for the opening of the chest above it in the hierarchy and then winds down the
 * particles, level-of-detail groups, lights and glow it was given. Creation subscribes to the
 * chest and records each light's starting intensity, which the fade routine later scales down
 * frame by frame. A dedicated server, or an object with no chest above it, never subscribes, so
 * nothing is dimmed there.
 */
#include "vfx/decorations/ChestFadeOut.h"

#include "engine/content/Fields.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/components/Light.h"
#include "items/chests/Chest.h"
#include "server/ServerMode.h"
#include "vfx/outline/MaterialOutlines.h"
#include "vfx/particles/LoDGroup.h"

#include <algorithm>

namespace Torvane {

REGISTER(ChestFadeOut);

void ChestFadeOut::Describe(Fields& f) {
    f("particleSystems", particleSystems);
    f("lods", lods);
    f("lightFadeTime", lightFadeTime);
    f("fadeOut", fadeOut);
    f("lights", lights);
}

void ChestFadeOut::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    chest = FindInParents<Chest>();
    if (!chest) return;
    chest->OnOpen.Add(this, &ChestFadeOut::OnOpen);
    if (!lights) return;
    *lights = FindAllInChildren<Light>(Inactive::Include);
    // Kept index for index with `lights`: FadeLights pairs the two by position, so neither may be
    // reordered or resized alone.
    intensities.clear();
    for (const Ref<Light>& light : *lights) intensities.push_back(light->intensity);
}

void ChestFadeOut::WhenDestroyed() {
    if (chest) chest->OnOpen.Remove(this, &ChestFadeOut::OnOpen);
}

void ChestFadeOut::OnOpen(Ref<Chest> opened) {
    if (opened) opened->OnOpen.Remove(this, &ChestFadeOut::OnOpen);
    for (const Ref<ParticleEmitter>& particles : particleSystems)
        if (particles) particles->StopEmitting(Emitters::WithChildren);
    for (const Ref<LoDGroup>& level : lods)
        if (level) level->SetEnabled(false);
    if (lights && !lights->empty()) lightFade = StartRoutine(FadeLights());
    if (fadeOut) fadeOut->FadeOutEmission(lightFadeTime);
}

Routine ChestFadeOut::FadeLights() {
    for (float t = lightFadeTime; t > 0;) {
        t -= Time::Delta();
        const float share = lightFadeTime > 0 ? std::max(t / lightFadeTime, 0.0f) : 0.0f;
        for (size_t i = 0; i < lights->size(); ++i)
            if (const Ref<Light>& light = (*lights)[i]) light->intensity = intensities[i] * share;
        // The pass that takes `t` to 0 or below writes a share of exactly 0 and ends without
        // waiting. With a fade time of 1, a light of intensity 2 stands at 1.5 after 0.25 seconds.
        if (t > 0) co_await NextFrame();
    }
}

} // namespace Torvane
