#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class ParticleEmitter;
class Projectile;

// Sizes a projectile's particles by the reach of its hit sweep, so that a shot that grows looks as big as it hits.
class ProjectileVfxScaler : public Component {
public:
    RemoteSettableFloat particleSizeMultiplier{"particle_size_mult", 1};
    Ref<Projectile> parentProjectile;
    std::vector<Ref<ParticleEmitter>> particleSystem;

    void Describe(Fields& f) override;

private:
    void OnValidate() override;
    void WhenCreated() override;
    void Update() override;

    // The emitters whose settings are sized, gathered at creation.
    std::vector<Ref<ParticleEmitter>> mainModules;
};

} // namespace Torvane
