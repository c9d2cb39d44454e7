#pragma once

#include "combat/impacts/Impact.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Routine.h"

namespace Torvane {

class AiPlayerController;
class Health;
class PlayerController;

// Whom a bot fights, and the two searches for someone to fight.
class AiTargetDeterminationModule : public Object {
public:
    static constexpr float FindTargetDistance = 15;
    Event<Ref<AiPlayerController>> OnTargetNotFound;
    Ref<PlayerController> currentTarget;
    Ref<AiPlayerController> aiPlayerController;

    explicit AiTargetDeterminationModule(Ref<AiPlayerController> bot);

    const Ref<PlayerController>& CurrentTarget() const { return currentTarget; }
    // The living enemy within reach that comes last in the registry, or none. The target stays as it is.
    Ref<PlayerController> FindTarget();
    // Any living enemy on the map, at random.
    Ref<PlayerController> FindGlobalRandomTarget() const;
    // Keeps the old target, and answers false, when given none.
    bool SetTarget(Ref<PlayerController> target);
    void RemoveTarget() { currentTarget = nullptr; }

private:
    bool IsEnemy(const Ref<PlayerController>& player) const;
    void OnOwnDeath(Ref<Health>, ImpactSourceRef) { RemoveTarget(); }
};

// Whether a bot sees its target, and may cast at it: the permission follows sight a tenth of a second late, so
// that a target flickering behind cover does not flicker the bot's fire.
class AiVisionModule : public Object {
public:
    static constexpr float SwitchDelay = 0.1f;
    Event<> OnCanAttackEnable;
    bool isPlayerInVision = false;
    bool canAttack = false;
    bool lastFramePlayerInVision = false;
    Ref<AiPlayerController> aiPlayerController;

    explicit AiVisionModule(Ref<AiPlayerController> bot) : aiPlayerController(bot) {}

    void Update();

private:
    Routine DisableAttack();
    Routine EnableAttack();

    // A switch keeps its place once it has run, until the opposite change clears it.
    RoutineHandle disableSwitch, enableSwitch;
    bool hasDisableSwitch = false, hasEnableSwitch = false;
};

} // namespace Torvane
