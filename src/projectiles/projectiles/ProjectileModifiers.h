#pragma once

#include "combat/impacts/IImpactDataProvider.h"
#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/Leveling.h"
#include "vfx/effects/VfxManager.h"

#include <functional>
#include <vector>

namespace Torvane {

class Collider;
class ParticleEmitter;
class ParticleSystemDurationController;
class Projectile;
class SpawnableObject;

// Which event of a projectile a companion component reacts to.
NAMED_ENUM(ProjectileEventType, uint8_t, Spawned, Contacted, Destroyed);

// Calls `heard` at the projectile's event of that type, with where it happened: the contact's point, or else where the
// projectile is. StopHearingProjectile takes all of the listener's handlers off the three events.
void HearProjectile(Projectile& projectile, ProjectileEventType type, Component* listener,
                    std::function<void(Vector3)> heard);
void StopHearingProjectile(Projectile& projectile, Component* listener);

// Sits on a scenery collider and takes over the projectiles that sweep into it.
class ProjectileManipulator : public Component, public IImpactDataProvider {
public:
    ImpactSourceRef impactSource;

    ImpactSourceRef GetImpactSource() const override { return impactSource; }
    Shared<ImpactOwner> GetImpactOwner() const override;
    Shared<ImpactData> GetImpactData() const override;
    int Level() const override { return impactSource ? impactSource->Level() : 0; }
    // By the object that carries it, with that object's source.
    virtual void Init(ImpactSourceRef source) { impactSource = std::move(source); }
    virtual void HandleProjectile(Ref<Projectile> projectile) = 0;
};

// Turns back the projectiles of others and makes them its owner's.
class ProjectileReflector : public ProjectileManipulator {
public:
    // The largest random deviation on each axis; y is held to 0..1.
    Vector3 randomOffset{0};
    // Its visuals, which last as long as what carries it.
    Ref<ParticleSystemDurationController> particleSystemDurationController;

    void Describe(Fields& f) override;
    void HandleProjectile(Ref<Projectile> projectile) override;
    void SetDuration(float duration);
};

// Makes its projectile grow by a step at each interval, both its look and its sweeps.
class ProjectileScaler : public Component {
public:
    LevelingFloat scaleUpdateInterval, scaleUpdateStep;
    float leveledScaleInterval = 0;
    Vector3 leveledScaleStep{0};
    float updateIntervalTimeLeft = 0;
    Ref<Projectile> projectile;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void FixedUpdate() override;

private:
    void OnSpawned(Ref<Projectile> spawned);
};

// Fires visual effects at one of its projectile's events.
class ProjectileVfxSlot : public Component {
public:
    VfxSlot vfxSlot;
    ProjectileEventType eventType = ProjectileEventType::Spawned;
    bool radius = false;
    Ref<Component> radiusSource;
    Ref<Projectile> projectile;
    std::vector<VfxParameter> vfxParameters;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void Trigger(Vector3 position);
};

// Spawns a spell-created object at one of its projectile's events, on its executing peer.
class SpawnableObjectSpawnProjectileModule : public Component {
public:
    Ref<SpawnableObject> spawnableObjectPrefab;
    Ref<Projectile> projectile;
    ProjectileEventType projectileEvent = ProjectileEventType::Destroyed;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void Spawn(Vector3 position);
};

} // namespace Torvane
