#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class EffectReceiver;
class ITargetable;
class Projectile;

// Steers a projectile: it holds the direction of flight, which may be longer than 1 until it is first changed.
class Aimer : public Component {
public:
    Ref<Projectile> projectile;
    Vector3 direction{0};

    Vector3 Direction() const { return direction; }

    virtual void Init(Ref<Projectile> owner);
    virtual void UpdateDirection(float deltaTime) = 0;
    virtual void ResetAimer() {}
    // Normalises it.
    virtual void ChangeDirection(Vector3 newDirection);
};

// Flies straight unless it is turned.
class NonTargetAimer : public Aimer {
public:
    void UpdateDirection(float) override {}
};

// Turns towards its target until its heading has left the spawn direction by more than the largest deviation.
class TargetAimer : public Aimer {
public:
    RemoteSettableFloat aimingSpeed{"aiming_speed", 2};
    RemoteSettableFloat maxAngleDeviation{"max_angle_deviation", 5};
    Ref<ITargetable> target;
    float angleDeviation = 0;
    Vector3 targetDirection{0};

    void Describe(Fields& f) override;
    void Init(Ref<Projectile> owner) override;
    void UpdateDirection(float deltaTime) override;
    void ResetAimer() override;
    virtual Vector3 GetTargetDirection();
    void LoseTarget(Ref<EffectReceiver> targetable);

protected:
    void WhenDestroyed() override { ResetAimer(); }
    void Follow(Ref<ITargetable> newTarget);
};

// Homes on the first targetable that a sweep ahead of it finds when it is fired.
class AutoTargetAimer : public TargetAimer {
public:
    RemoteSettableFloat aimRayRange{"aim_ray_range", 50};
    RemoteSettableFloat aimRayRadius{"aim_ray_radius", 2};

    void Describe(Fields& f) override;
    void Init(Ref<Projectile> owner) override;
    virtual void TryFindTarget();
};

} // namespace Torvane
