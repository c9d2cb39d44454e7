/*
 * Ties the parts of one bot together. Targeting, vision, capture places and tasks are separate
 * objects that the controller creates when it starts and that reach each other through it, using
 * its queries and SetDirectionRotation. Until then their pointers are null: Target gives null, and
 * HasTarget, IsPlayerInVision and CanAttack answer false.
 */
#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/Impact.h"
#include "engine/maths/Vector.h"

namespace Torvane {

class AiActorBehaviourEmulator;
class AiCaptureThePointModule;
class AiMovementEmulationModule;
class AiTargetDeterminationModule;
class AiTaskManager;
class AiVisionModule;
class Health;
class InventoryController;
class PlayerAimController;
class PlayerController;

// A bot's brain, on every copy of a bot; it thinks on the master client alone and acts only through the inputs
// that a player's touches give. Elsewhere it only keeps whether the bot is enabled.
class AiPlayerController : public ActorComponent {
public:
    static constexpr float MoveToPlayerDistance = 20;
    static constexpr float FightDistance = 15;
    // The radius in which the task manager looks for an enemy that breaks off a walk or a capture.
    static constexpr float MinimalFightDistance = 10;
    static constexpr bool EnableDebugLog = false;

    Ref<PlayerAimController> playerAimController;
    Ref<InventoryController> inventoryController;
    Ref<PlayerController> playerController;
    Shared<AiVisionModule> visionModule;
    Shared<AiTargetDeterminationModule> targetDeterminationModule;
    Shared<AiCaptureThePointModule> captureThePointModule;
    Shared<AiTaskManager> aiTaskManager;
    Ref<AiActorBehaviourEmulator> actorBehaviourEmulator;
    Ref<AiMovementEmulationModule> movementEmulationModule;
    // Where the last full Update ended; the difference to the present position gives the facing of
    // a walking bot without a target.
    Vector3 lastPosition;
    // These two are defaults, replaced at start when the match's mode has a BotManager.
    float startingHealthDecrease = 25;
    float healthIncreasePerLevel = 25;
    // Measured in Update while there is a target; afterwards it keeps the last figure.
    float distanceToPlayer = 0;
    // Set directly on the owner and through the two Rpc methods on the other copies.
    bool isEnabled = false;

    void DescribeRpcs(RpcTable& rpc) override;

    int Level() const;
    float DistanceToPlayer() const { return distanceToPlayer; }
    bool IsEnabled() const { return isEnabled; }
    Ref<PlayerController> Target() const;
    bool HasTarget() const { return bool(Target()); }
    Vector3 TargetPosition() const;
    bool IsPlayerInVision() const;
    bool CanAttack() const;
    Ref<PlayerController> GetPlayerController() const { return playerController; }
    // Null until the bot has started, as is TaskManager, so check before use.
    const Shared<AiTargetDeterminationModule>& TargetDetermination() const { return targetDeterminationModule; }
    const Shared<AiTaskManager>& TaskManager() const { return aiTaskManager; }
    Ref<AiActorBehaviourEmulator> GetActorBehaviourEmulator() const { return actorBehaviourEmulator; }
    Vector3 Position() const;

    void EnableBot();
    void DisableBot();
    void RpcEnableBot();
    void RpcDisableBot();
    void InitHealth();
    void InitItems();
    void InitSpells();
    void SetDirectionRotation(Vector3 direction);

    void Log(const std::string& message) const;

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void Update() override;
    void WhenDestroyed() override;
    bool IsOwnedHere() const;
    void OnPreDied(Ref<Health>, ImpactSourceRef);
    void OnDeath(Ref<Health>, ImpactSourceRef);
    void OnRessurect(Ref<Health>, ImpactSourceRef);
};

} // namespace Torvane
