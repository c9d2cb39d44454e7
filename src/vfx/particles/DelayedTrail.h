#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class ParticleEmitter;
class Projectile;

// A projectile's trail that starts a moment late on the client that fired it, so that it does not bloom inside the
// caster's hands, and at once everywhere else.
class DelayedTrail : public Component {
public:
    Ref<Projectile> projectile;
    std::vector<Ref<ParticleEmitter>> particleSystems;
    float delayTime = 0.1f;

    void Describe(Fields& f) override;

    void ProjectileSpawnedHandler(Ref<Projectile> spawned);
    void SetParticlesActive(bool active);

private:
    void OnValidate() override;
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    bool CanRun() const;
    void WaitForSpawn();
    Routine Delay();

    RoutineHandle delay;
    bool waiting = false;
};

} // namespace Torvane
