#pragma once

#include "combat/effects/EffectHolds.h"
#include "combat/effects/TossEffects.h"
#include "spells/blockers/SpellBlocker.h"

namespace Torvane {

class BaseAimController;
class InteractionHandler;
class PlayerAimController;

// The base of the caster's own dashes: from activation to its end the caster may not cast or interact, and the
// dashes that say so keep it from walking and jumping too. Each token is its own and is taken off once.
class CasterDashEffect : public MoveModifierEffect {
public:
    SpellBlockerId spellBlockerId = SpellBlockerId::Dash;
    MoveForceBlockerRef interactionBlocker = MakeShared<MoveForceBlocker>();
    MoveForceBlockerRef moveForceBlocker = MakeShared<MoveForceBlocker>();
    Ref<InteractionHandler> interactionHandler;
    Ref<SpellController> spellController;
    Ref<MovementController> movementController;

    void Describe(Fields& f) override;

protected:
    void InitComponents() override;
    void Deactivate() override;
    // The cast and interaction blockers, and the move-input and jump blockers where `blockMoves`.
    void HoldCaster(bool blockMoves);
    // A push that leaves gravity on, along `direction`, with the effect's speed curve.
    bool AddGroundPush(Vector3 direction, float pushSpeed, float lifetime);

private:
    InteractionBlockHold interactionHold;
    CastBlockHold castHold;
    MoveBlockHold moveHold;
};

// The caster's own dash along its aim: no cast and no interaction until it ends, while its push runs out by itself.
class DashEffect : public CasterDashEffect, public IAnimated {
public:
    RemoteSettableFloat cameraFov{"camera_fov", 100};
    EffectAnimationId effectAnimationId = EffectAnimationId::Dash;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;
    Vector3 GetDirection() const override;
    int GetAnimationId() const override { return int(effectAnimationId); }

protected:
    void InitComponents() override;
    void Activate() override;

    Ref<BaseAimController> aimController;
};

// A level dash that hands its effects once to everyone it passes, and stops at the first wall ahead.
class EffectApplyDashEffect : public CasterDashEffect {
public:
    RemoteSettableFloat cameraFov{"camera_fov", 100};
    // Each is hit once a dash.
    std::vector<Ref<EffectReceiver>> impactedTargets;
    std::vector<Ref<EffectBase>> effects;
    RemoteSettableFloat radius{"radius", 2};
    RemoteSettableFloat levelRadius{"level_radius", 0};
    RemoteSettableFloat collisionStopDistance{"collision_stop_distance", 0.5f};
    RemoteSettableBool stopOnHit{"stop_on_hit", false};
    RemoteSettableBool includeAllies{"include_allies", true};
    RemoteSettableBool useAntiGravity{"use_anti_gravity", true};
    // Where the look for walls ahead starts from: the dashing actor.
    Ref<Transform> originTransform;
    bool dealDamage = true;

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    std::vector<StatDescription> GetStatsDescriptions() const override;
    Vector3 GetDirection() const override;
    bool AddMoveModifier() override;
    float Radius() const { return leveledRadius; }

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;

private:
    Routine Sweep();

    Ref<BaseAimController> aimController;
    float leveledRadius = 0;
};

// A dash to the point that the spell chose, covered in the dash's own time.
class NetherVortexDashEffect : public CasterDashEffect {
public:
    RemoteSettableFloat dashDuration{"dash_duration", 0.3f};
    Vector3 pointToDash{0};
    Vector3 velocityDirection{0};

    void Describe(Fields& f) override;
    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    bool AddMoveModifier() override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;

private:
    bool hasPoint = false;
    float leveledDashDuration = 0;
};

// A dash the way the player last moved, or straight back without input, facing where it faced.
class ShiftDashEffect : public CasterDashEffect {
public:
    Vector3 velocityDirection{0};

    std::vector<const ActorComponentType*> NecessaryActorComponents() const override;
    bool AddMoveModifier() override;

protected:
    void InitComponents() override;
    void Activate() override;
    void Deactivate() override;

private:
    Ref<PlayerAimController> playerAimController;
    bool rotating = false;
};

} // namespace Torvane
