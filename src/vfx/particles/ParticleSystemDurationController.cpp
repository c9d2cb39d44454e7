/*
 * Gives each listed emitter a new duration by stopping it, changing its settings and playing it
 * again.
 */
#include "vfx/particles/ParticleSystemDurationController.h"

#include "engine/particles/ParticleEmitter.h"

namespace Torvane {

REGISTER(ParticleSystemDurationController);

void ParticleSystemDurationController::Describe(Fields& f) {
    f("particleSystems", particleSystems);
    f("setLifetime", setLifetime);
}

void ParticleSystemDurationController::SetDuration(float duration) {
    for (const Ref<ParticleEmitter>& particles : particleSystems) {
        if (!particles) continue;
        // Clearing first keeps particles made under the old settings out of the new run. Emitters
        // below this one are left alone unless they are listed too.
        particles->StopAndClear(Emitters::Alone);
        particles->settings.duration = duration;
        if (setLifetime) particles->settings.lifetime = duration;
        particles->Play(Emitters::Alone);
    }
}

} // namespace Torvane
