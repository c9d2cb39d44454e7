#pragma once

#include "projectiles/projectiles/Projectile.h"

#include <vector>

namespace Torvane {

// A throw: flies an arc of a tuned height from where it was cast to the aimed point in "life_time" seconds, then
// follows the continued curve until something ends it.
class ParabolicTrajectoryProjectile : public Projectile {
public:
    RemoteSettableFloat parabolaHeight{"parabola_height", 5};
    RemoteSettableBool lookAtFlyDirection{"look_at_fly_direction", false};
    Vector3 castPoint{0}, endPoint{0};
    float timePassed = 0, timePassed01 = 0;
    Vector3 nextPos{0};

    void Describe(Fields& f) override;
    void Init(int instantiationId, const ProjectileInitiationData& initiationData) override;
    // The preview of a throw: `pointsAmount` points from the cast point, the last one step short of the end.
    std::vector<Vector3> GetTrajectoryPoints(int pointsAmount, Vector3 castPoint, Vector3 endPoint) const;
    static Vector3 ParabolaTrajectory(Vector3 start, Vector3 end, float height, float t);

protected:
    void Move(float deltaTime) override;

private:
    // Without a positive "life_time" it flies straight, after one error.
    bool arcs = false;
};

// Swings to one side of the straight line over "end_point_distance", and detonates at the end of "life_time".
class CurveMovingProjectile : public Projectile {
public:
    RemoteSettableFloat parabolaHeight{"parabola_height", 5};
    RemoteSettableBool lookAtFlyDirection{"look_at_fly_direction", false};
    RemoteSettableFloat endPointDistance{"end_point_distance", 10};
    bool isInversed = false;
    Vector3 castPoint{0}, endPoint{0};
    float timePassed = 0, timePassed01 = 0;
    Vector3 nextPos{0};

    void Describe(Fields& f) override;
    void Init(int instantiationId, const ProjectileInitiationData& initiationData) override;
    static Vector3 CurveTrajectory(Vector3 start, Vector3 end, float height, float t);

protected:
    void Move(float deltaTime) override;

private:
    // Without a positive "life_time" it flies straight, after one error.
    bool arcs = false;
};

// Falls under gravity from its launch velocity. Each flight starts again from the template's velocity.
// Thrown with the template's velocity turned to the heading of its launch: x to the right, y up, z ahead.
class GrenadeProjectile : public Projectile {
public:
    Vector3 velocity{0};

    void Describe(Fields& f) override;
    void Init(int instantiationId, const ProjectileInitiationData& initiationData) override;
    void Disable() override;

protected:
    void WhenCreated() override;
    void Move(float deltaTime) override;

private:
    Vector3 launchVelocity{0};
};

// Its impact carries a power that something outside the projectiles sets.
class DarkProjectile : public Projectile {
public:
    float PassedMultiplier() const { return passedMultiplier; }
    void SetPassedMultiplier(float value) { passedMultiplier = value; }

    void ApplyImpact(Vector3 contactPoint, Ref<Collider> collider) override;

private:
    float passedMultiplier = 0;
};

// Passes through everything and applies only where its range ends.
class DelayedAoeProjectile : public Projectile {
protected:
    void ResolveEnvironmentTriggerCollision(Ref<Collider>, Vector3) override {}
    void ResolveDamageTriggerCollision(Ref<Collider>, Vector3) override {}
};

// Drains life: its applier hands the caster `casterEffects` for every actor hit.
class VampiricProjectile : public Projectile {
public:
    RemoteSettableBool visibleRadius{"visible_radius", false};
    std::vector<Ref<EffectBase>> casterEffects;
    Ref<Transform> radiusChild;

    void Describe(Fields& f) override;

protected:
    void WhenCreated() override;
};

} // namespace Torvane
