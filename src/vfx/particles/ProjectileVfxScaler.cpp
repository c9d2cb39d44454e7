/*
 * Keeps the size of a projectile's particles in step with its caster's cast scale, written anew in
 * every frame so that a change of scale is followed.
 */
#include "vfx/particles/ProjectileVfxScaler.h"

#include "engine/particles/ParticleEmitter.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileCaster.h"

namespace Torvane {

REGISTER(ProjectileVfxScaler);

void ProjectileVfxScaler::Describe(Fields& f) {
    f("particleSizeMultiplier", particleSizeMultiplier);
    f("parentProjectile", parentProjectile);
    f("particleSystem", particleSystem);
}

// Without one named, the projectile that it sits on.
void ProjectileVfxScaler::OnValidate() {
    if (!parentProjectile) parentProjectile = FindComponent<Projectile>();
}

void ProjectileVfxScaler::WhenCreated() {
    // Gathered once: an emitter added to particleSystem after creation is not resized.
    for (const Ref<ParticleEmitter>& particles : particleSystem)
        if (particles) mainModules.push_back(particles);
}

void ProjectileVfxScaler::Update() {
    // Until there is a projectile with a caster, the emitters keep the size they have.
    if (!parentProjectile || !parentProjectile->impactCaster) return;
    // The x axis alone counts: a scale of 1.5 along it with a multiplier of 2 gives a size of 3.
    const float size = parentProjectile->impactCaster->GetCastScale().x * particleSizeMultiplier;
    for (const Ref<ParticleEmitter>& particles : mainModules)
        if (particles) particles->settings.size = RandomRange(size);
}

} // namespace Torvane
