#pragma once

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectHolds.h"
#include "combat/effects/IFootIkInteractive.h"
#include "visuals/animation/AnimController.h"

namespace Torvane {

class BaseAimController;
class Movement;
class MovementController;
class SpellController;

// Moves its target by a push that switches the target's gravity off. The push ends by its own lifetime, or when a
// root or the movement takes it away; only the dashes that say so end it with themselves.
class MoveModifierEffect : public EffectBase, public IFootIkInteractive {
public:
    Curve speedFadeOffCurve = Curve::Constant(1);
    RemoteSettableFloat speed{"speed", 50};
    RemoteSettableFloat levelSpeed{"level_speed", 0};
    bool disableIk = false;
    Shared<TemporaryMoveForce> moveForce;
    Ref<Movement> movement;
    float speedModifier = 0;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

    // Whether the foot placement is off while the effect is on the actor.
    bool DisableIk() const override { return disableIk; }
    virtual bool AddMoveModifier();
    virtual void RemoveMoveModifier();
    virtual Vector3 GetDirection() const;

protected:
    void InitComponents() override;
    void Activate() override;
    // Widens the local player's view for the effect's duration; a bot's or another's is left alone.
    void KickFov(float fov) const;
};

// Away from the one who caused it.
class Toss : public MoveModifierEffect {
public:
    Vector3 GetDirection() const override;

protected:
    void Activate() override;
};

// Straight up.
class TossUp : public MoveModifierEffect {
public:
    Vector3 GetDirection() const override { return {0, 1, 0}; }
};

// Level, towards the point that the template names.
class DirectionTossEffect : public MoveModifierEffect {
public:
    Vector3 targetPosition{0};

    void Describe(Fields& f) override;
    Vector3 GetDirection() const override;
};

// Up and away from the nearest geyser; without one in reach it pushes nothing.
class GeyserEffect : public MoveModifierEffect {
public:
    static constexpr float SearchDistance = 1000;

    Vector3 GetDirection() const override { return geyserDirection; }

protected:
    void Activate() override;

private:
    Vector3 geyserDirection{0};
};

// Along the target's facing.
class MassAttractionEffect : public MoveModifierEffect {};

// Up, with a wider view for the one who jumps.
class TrampolineEffect : public MoveModifierEffect, public IAnimated {
public:
    float maxFieldOfView = 120;
    EffectAnimationId effectAnimationId = EffectAnimationId::None;

    void Describe(Fields& f) override;
    Vector3 GetDirection() const override { return {0, 1, 0}; }
    int GetAnimationId() const override { return int(effectAnimationId); }

protected:
    void Activate() override;
};

// A push back, away from where the caster aims, unless the caster aims upwards.
class SelfFireHandsToss : public EffectBase {
public:
    RemoteSettableFloat angle{"angle", -0.7f};
    RemoteSettableFloat speed{"speed", 10};
    RemoteSettableFloat time{"time", 1};
    Curve moveForceCurve = Curve::Constant(1);

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void Activate() override;
};

// Lifts its target to the top of the funnel and carries it round there; no force, gravity or cast while it lasts.
class TornadoEffect : public EffectBase {
public:
    float tornadoHeight = 13, tornadoWidth = 2, speedUp = 10, speedRotate = 3;
    Ref<MovementController> movementController;
    Ref<SpellController> spellController;
    MoveForceBlockerRef moveForceBlocker = MakeShared<MoveForceBlocker>();

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;
    void OnMerge(EffectBase& existing) override;

private:
    Routine Carry();

    RoutineHandle moveCoroutine;
    // Held only once the carry has started, so that an effect that never took hold lets go of nothing.
    MoveBlockHold motionHold;
    CastBlockHold castHold;
};

// Lets a visual follow a transform after it has been told to: visuals and animations call its operations.
class EffectMoveTarget : public Component {
public:
    Ref<Transform> target;
    bool isActive = false;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Activation() { isActive = true; }
    void SetTarget(Ref<Transform> transform) { target = std::move(transform); }
    void Stop(float time);

private:
    void LateUpdate() override;
    Routine StopAfter(float time);

    RoutineHandle stopping;
};

} // namespace Torvane
