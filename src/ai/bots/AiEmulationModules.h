#pragma once

#include "ai/emulation/ActorBehaviourEmulator.h"

namespace Torvane {

class AiMovementTask;
class AiPlayerController;
class DynamicDamageZone;
class NavAgent;
class PlayerAnimController;
class SpellSlot;

// A bot's emulator: its modules start only when the bot is enabled, and it has no aim module, since its brain aims.
class AiActorBehaviourEmulator : public ActorBehaviourEmulator {
protected:
    void InitComponents() override;
    void OnFirstFrame() override {}
};

// Strafes around the target the bot faces, walks its movement tasks over the navigation mesh, and now and then
// takes one step of pursuit along the mesh toward a target that it cannot reach.
class AiMovementEmulationModule : public MovementEmulationModule {
public:
    static constexpr float PathRecalculationTime = 0.8f;
    // How often a walk's headway is looked at, and the share of the agent's speed below which it has stalled.
    static constexpr float WalkCheckTime = 1, LeastHeadway = 0.2f;
    float pathRecalculationTimeLeft = 0;
    float movementTypeSwitchTime = 0;
    Vector3 targetPoint;
    Ref<AiPlayerController> aiPlayerController;
    Ref<NavAgent> agent;
    Ref<DynamicDamageZone> dynamicDamageZone;
    Shared<AiMovementTask> aiMovementTask;
    Ref<PlayerAnimController> playerAnimController;
    float walkCheckTimeLeft = 0;
    Vector3 walkCheckPosition;

    void OnStart() override;
    void OnUpdate() override;

    void SetMovementTask(Shared<AiMovementTask> task);
    void StopMovementTask();
    void StartMovementCoroutine();
    void StopMovementCoroutine();
    bool IsUnableToReachPlayer() const;

protected:
    // Frames in which the agent walks are not the strafing's.
    bool SkipsFrame() const override;

private:
    void MoveToPlayer();
    // Whether the agent has a way to the task's destination; without one the bot strafes for a while.
    bool HeadForTask();
    void StrafeAwhile();
    void WalkMovementTask();
    void SetAgentActive(bool active);
    Vector3 BotPosition() const;
};

// Casts the auto attack at a target in sight and in reach, and every few seconds a random ready spell instead.
class AiSpellCastEmulationModule : public SpellCastEmulationModule {
public:
    float delayBetweenSpells = 2;
    Ref<AiPlayerController> aiPlayerController;
    float timePassed = 0;

    void OnStart() override;

protected:
    Routine SpellCastCoroutine() override;
};

} // namespace Torvane
