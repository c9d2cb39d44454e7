#include "vfx/particles/DelayedTrail.h"

#include "engine/particles/ParticleEmitter.h"
#include "projectiles/projectiles/Projectile.h"
#include "server/ServerMode.h"

namespace Torvane {

REGISTER(DelayedTrail);

void DelayedTrail::Describe(Fields& f) {
    f("projectile", projectile);
    f("particleSystems", particleSystems);
    f("delayTime", delayTime);
}

// Without one named, the projectile that it sits on.
void DelayedTrail::OnValidate() {
    if (!projectile) projectile = FindInParents<Projectile>();
}

bool DelayedTrail::CanRun() const { return !ServerMode::IsDedicatedServer() && projectile && !particleSystems.empty(); }

void DelayedTrail::WhenCreated() {
    if (!CanRun()) return;
    SetParticlesActive(false);
    WaitForSpawn();
}

// A pooled projectile is handed out again and again; each flight waits for its own spawn.
void DelayedTrail::WhenEnabled() {
    if (CanRun()) WaitForSpawn();
}

void DelayedTrail::WhenDisabled() { StopRoutine(delay); }

void DelayedTrail::WhenDestroyed() {
    if (projectile) projectile->Spawned.Remove(this, &DelayedTrail::ProjectileSpawnedHandler);
}

void DelayedTrail::WaitForSpawn() {
    if (std::exchange(waiting, true)) return;
    projectile->Spawned.Add(this, &DelayedTrail::ProjectileSpawnedHandler);
}

void DelayedTrail::ProjectileSpawnedHandler(Ref<Projectile> spawned) {
    spawned->Spawned.Remove(this, &DelayedTrail::ProjectileSpawnedHandler);
    waiting = false;
    StopRoutine(delay);
    if (!spawned->HasExecutionPermission()) return SetParticlesActive(true);
    // Taken from the pool, the projectile has started every emitter of its own.
    SetParticlesActive(false);
    delay = StartRoutine(Delay());
}

Routine DelayedTrail::Delay() {
    for (float left = delayTime; left > 0; left -= Time::Delta()) co_await NextFrame();
    SetParticlesActive(true);
}

void DelayedTrail::SetParticlesActive(bool active) {
    for (const Ref<ParticleEmitter>& particles : particleSystems) {
        if (!particles) continue;
        if (active)
            particles->Play(Emitters::WithChildren);
        else
            particles->StopAndClear(Emitters::WithChildren);
    }
}

} // namespace Torvane
