#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "spells/casting/SpellEnums.h"

namespace Torvane {

class EffectApplyDashEffect;
class ExplosiveAoEImpactApplier;
class ParabolicTrajectoryProjectile;
class ParabolicTrajectoryProjectileSpawn;
class ParabolicTrajectoryProjector;
class ProjectileSpawn;
class RadialSpawnableObject;
class SpawnableObjectLinePointsEnvironmentAimer;
class SpawnableObjectSpawn;
class Spell;
class SpellProjector;
class SphereAoeTargetAimer;

// Shows a spell's marker while it prepares: made when the preparation starts, fed every frame, and gone when it ends.
// Each kind knows where its numbers come from. Only the peer that runs the spell has one.
class ProjectorController : public Component {
public:
    Event<Ref<SpellProjector>, Vector3, Quaternion> OnProjectorSpawned;
    // Before the marker goes.
    Event<> OnProjectorDestroyed;
    Ref<SpellProjector> spellProjectorPrefab;
    Ref<Spell> spell;
    Ref<SpellProjector> spawnedSpellProjector;
    bool blockSpawn = false;

    void Describe(Fields& f) override;
    void OnValidate() override;

    virtual bool UpdatePosition() const = 0;
    virtual bool UpdateRadius() const = 0;
    virtual bool UpdateRotation() const = 0;
    virtual bool UpdateLength() const = 0;
    virtual Vector3 ProjectorSpawnPoint() const = 0;
    virtual Vector3 ProjectorPositionPoint() const = 0;
    virtual float ProjectorRadius() const { return 0; }
    virtual float ProjectorAngle() const { return 0; }
    virtual float ProjectorLength() const { return 0; }

    virtual void OnPreparationEvent(SpellTaskEvent taskEvent);
    virtual void SpawnProjector(Vector3 position, Quaternion rotation);
    virtual void OnPreparationUpdate();
    virtual void DestroyProjector();
    // For bots, whose casts show nothing.
    void Disable();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    // The caster's place and facing about the vertical.
    Vector3 CasterPosition() const;
    float CasterYaw() const;
    float PreparationCharge() const;
    bool IsPreparationChargeable() const;

private:
    void StopListening();

    bool listening = false;
};

// The arc of a throw and the circle that it will blast.
class ParabolicTrajectoryProjectorController : public ProjectorController {
public:
    RemoteSettableInt wayPointsCount{"way_points_count", 30};
    Ref<ParabolicTrajectoryProjectileSpawn> projectileSpawn;

    void Describe(Fields& f) override;
    void OnValidate() override;
    bool UpdatePosition() const override { return true; }
    bool UpdateRadius() const override { return bool(projectile); }
    bool UpdateRotation() const override { return false; }
    bool UpdateLength() const override { return false; }
    Vector3 ProjectorSpawnPoint() const override;
    Vector3 ProjectorPositionPoint() const override { return ProjectorSpawnPoint(); }
    float ProjectorRadius() const override;
    void SpawnProjector(Vector3 position, Quaternion rotation) override;
    void OnPreparationUpdate() override;
    void DestroyProjector() override;

protected:
    void WhenCreated() override;

private:
    Ref<ParabolicTrajectoryProjectile> projectile;
    Ref<ExplosiveAoEImpactApplier> explosiveApplier;
    Ref<ParabolicTrajectoryProjector> trajectoryProjector;
};

// The lane of a dash: as wide as the dash strikes and as long as it runs, which the charge may stretch.
class LightningDashCustomProjectorController : public ProjectorController {
public:
    bool UpdatePosition() const override { return true; }
    bool UpdateRadius() const override { return true; }
    bool UpdateRotation() const override { return true; }
    bool UpdateLength() const override { return true; }
    Vector3 ProjectorSpawnPoint() const override;
    Vector3 ProjectorPositionPoint() const override { return CasterPosition(); }
    float ProjectorRadius() const override;
    float ProjectorAngle() const override { return CasterYaw(); }
    float ProjectorLength() const override;

protected:
    void WhenCreated() override;

private:
    Ref<EffectApplyDashEffect> dashEffect;
};

// The fan of a volley ahead of the caster.
class ProjectileConusProjectorController : public ProjectorController {
public:
    bool UpdatePosition() const override { return true; }
    bool UpdateRadius() const override { return false; }
    bool UpdateRotation() const override { return true; }
    bool UpdateLength() const override { return false; }
    Vector3 ProjectorSpawnPoint() const override;
    Vector3 ProjectorPositionPoint() const override { return CasterPosition(); }
    float ProjectorAngle() const override { return CasterYaw(); }

protected:
    void WhenCreated() override;

    Ref<ProjectileSpawn> projectileSpawn;
};

// The lane of a shot: as wide as the shot, which may swell with the charge, and as long as its range.
class ProjectileLineProjectorController : public ProjectileConusProjectorController {
public:
    bool UpdateRadius() const override { return true; }
    bool UpdateLength() const override { return true; }
    float ProjectorRadius() const override;
    float ProjectorLength() const override;
};

// The circle of a spell-created object at the aimed point.
class SpawnableObjectProjectorController : public ProjectorController {
public:
    Ref<SpawnableObjectSpawn> spawnableObjectSpawn;

    void OnValidate() override;
    bool UpdatePosition() const override { return true; }
    bool UpdateRadius() const override { return bool(radialObject); }
    bool UpdateRotation() const override { return false; }
    bool UpdateLength() const override { return false; }
    Vector3 ProjectorSpawnPoint() const override;
    Vector3 ProjectorPositionPoint() const override { return ProjectorSpawnPoint(); }
    float ProjectorRadius() const override;

protected:
    void WhenCreated() override;

private:
    Ref<RadialSpawnableObject> radialObject;
};

// The row of spell-created objects that walks ahead of the caster.
class SpawnableObjectsLineProjectorController : public ProjectorController {
public:
    Ref<SpawnableObjectSpawn> spawnableObjectSpawn;

    void OnValidate() override;
    bool UpdatePosition() const override { return true; }
    bool UpdateRadius() const override { return false; }
    bool UpdateRotation() const override { return true; }
    bool UpdateLength() const override { return true; }
    Vector3 ProjectorSpawnPoint() const override;
    Vector3 ProjectorPositionPoint() const override { return CasterPosition(); }
    float ProjectorAngle() const override { return CasterYaw(); }
    float ProjectorLength() const override;

protected:
    void WhenCreated() override;

private:
    Ref<SpawnableObjectLinePointsEnvironmentAimer> lineAimer;
};

// The sphere that an area spell will reach around its cast point.
class SphereAoeTargetProjectorController : public ProjectorController {
public:
    Ref<SphereAoeTargetAimer> sphereAimer;

    void OnValidate() override;
    bool UpdatePosition() const override { return true; }
    bool UpdateRadius() const override { return true; }
    bool UpdateRotation() const override { return false; }
    bool UpdateLength() const override { return false; }
    Vector3 ProjectorSpawnPoint() const override;
    Vector3 ProjectorPositionPoint() const override { return ProjectorSpawnPoint(); }
    float ProjectorRadius() const override;
};

} // namespace Torvane
