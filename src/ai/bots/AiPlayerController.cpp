/*
 * Runs a bot from spawn to destruction. Start-up finds the player's components, builds the
 * targeting, vision, capture and task modules, hooks the health events and leaves the bot
 * disabled. While the bot is enabled and alive, Update on the master client turns it to its
 * target, refreshes vision, steps the current task and applies the rotation. Death interrupts the
 * task and disables the bot; resurrection enables it and sends it off again. The enabled flag
 * travels from the owner to the other copies by buffered calls.
 */
#include "ai/bots/AiPlayerController.h"

#include "actors/aim/AimControllers.h"
#include "actors/aim/PlayerAutoRotateAndShoot.h"
#include "actors/player/PlayerController.h"
#include "actors/switchers/ComponentSwitchers.h"
#include "ai/bots/AiCaptureThePointModule.h"
#include "ai/bots/AiEmulationModules.h"
#include "ai/bots/AiTargeting.h"
#include "ai/bots/AiTaskManager.h"
#include "ai/managers/BotManager.h"
#include "ai/managers/DeathMatchBotManager.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavAgent.h"
#include "items/inventory/InventoryController.h"
#include "items/library/ItemLibrary.h"
#include "items/world/NetworkBehaviourItem.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/players/PlayerManager.h"
#include "shell/BattleManager.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/projectors/ProjectorController.h"
#include "visuals/animation/AnimController.h"

namespace Torvane {

REGISTER(AiPlayerController);

void AiPlayerController::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    // These names have to match the strings that EnableBot and DisableBot pass to Rpc.
    rpc("RpcEnableBot", &AiPlayerController::RpcEnableBot);
    rpc("RpcDisableBot", &AiPlayerController::RpcDisableBot);
}

// Added while the network sets the player up: calls that wait for the bot may come before its first frame.
void AiPlayerController::WhenCreated() {
    ActorComponent::WhenCreated();
    if (const Ref<NetworkView> view = NetworkViewObserver()) view->AddRpcCache(this);
}

// playerController has to be set before the modules are made: the targeting module reads it in its
// constructor to listen for the bot's own death. Without a bot manager the health figures keep
// their defaults from the header.
void AiPlayerController::WhenStarted() {
    const Ref<GameMode> mode = MatchGameMode();
    if (const Ref<BotManager> manager = mode ? mode->FindComponent<BotManager>() : nullptr) {
        startingHealthDecrease = manager->startingHealthDecrease;
        healthIncreasePerLevel = manager->healthIncreasePerLevel;
    }
    playerController = FindComponent<PlayerController>();
    const Ref<Health> health = playerController ? playerController->health : FindComponent<Health>();
    if (const Ref<DeathMatchBotManager> manager = mode ? mode->FindComponent<DeathMatchBotManager>() : nullptr)
        if (health) health->healthBar.OverrideMaxHealthPoints(manager->botsMaximumHealth);

    targetDeterminationModule = MakeShared<AiTargetDeterminationModule>(this);
    captureThePointModule = MakeShared<AiCaptureThePointModule>(this);
    visionModule = MakeShared<AiVisionModule>(this);
    aiTaskManager = MakeShared<AiTaskManager>(this);

    actorBehaviourEmulator = Host()->AddComponent<AiActorBehaviourEmulator>();
    playerAimController = GetActorComponent<PlayerAimController>();
    inventoryController = GetActorComponent<InventoryController>();
    movementEmulationModule = FindComponent<AiMovementEmulationModule>();

    if (health) {
        health->PreDied.Add(this, &AiPlayerController::OnPreDied);
        health->Died.Add(this, &AiPlayerController::OnDeath);
        health->Resurrected.Add(this, &AiPlayerController::OnRessurect);
        health->allowPreDeath = false;
    }

    if (const Ref<PlayerAnimController> animation = FindComponent<PlayerAnimController>())
        animation->UnsubsribeGroundEvent();
    if (const Ref<SwitchComponentsOnGameEnd> switcher = FindComponent<SwitchComponentsOnGameEnd>())
        switcher->StopListening();
    if (const Ref<PlayerAutoRotateAndShoot> autoShoot = FindComponent<PlayerAutoRotateAndShoot>()) autoShoot->Disable();
    for (const Ref<ConsoleAimHelper>& helper : FindAllInChildren<ConsoleAimHelper>(Inactive::Include))
        helper->SetEnabled(false);

    if (const Ref<NetworkView> view = NetworkViewObserver()) view->AddRpcCache(this);
    if (MatchPlayers() && playerController) MatchPlayers()->InvokeBotSpawned(playerController);
    // Comes last, so whatever enabled the bot earlier in this start-up is undone; EnableBot has to
    // be called afterwards.
    DisableBot();
    // The engine's animators animate unseen ones too, so nothing needs switching for the master client.
    lastPosition = Position();
}

// Read from the current settings at each call and not stored per bot, so a change of settings
// shows at once in InitHealth and InitItems.
int AiPlayerController::Level() const { return BotSettings::Current().botLevel; }

Ref<PlayerController> AiPlayerController::Target() const {
    return targetDeterminationModule ? targetDeterminationModule->CurrentTarget() : nullptr;
}

// An empty vector stands for "no target" and looks like a real place, so ask HasTarget first.
Vector3 AiPlayerController::TargetPosition() const {
    const Ref<PlayerController> target = Target();
    return target && target->effectReceiver ? target->effectReceiver->GetTargetPosition() : Vector3();
}

bool AiPlayerController::IsPlayerInVision() const { return visionModule && visionModule->isPlayerInVision; }
bool AiPlayerController::CanAttack() const { return visionModule && visionModule->canAttack; }
Vector3 AiPlayerController::Position() const { return GetTransform()->Position(); }

void AiPlayerController::Update() {
    if (!isEnabled || !IsMasterClientHere() || !playerController || !playerController->health ||
        !playerController->health->IsAlive())
        return;
    const Vector3 position = Position();
    if (const Ref<PlayerController> target = Target()) {
        // Without a target neither the distance nor the vision is refreshed: both keep the values
        // they had for the last one.
        distanceToPlayer = Distance(position, target->GetTransform()->Position());
        SetDirectionRotation(target->GetTransform()->Position() - position);
        if (visionModule) visionModule->Update();
    } else if (movementEmulationModule && movementEmulationModule->agent &&
               movementEmulationModule->agent->IsEnabled()) {
        // With no target, a bot whose agent is on faces the way it moved since the last frame.
        // With the agent off it keeps its rotation.
        SetDirectionRotation(position - lastPosition);
    }
    if (aiTaskManager) aiTaskManager->Update();
    // Applied after the tasks, because a capture task that starts in this frame sets a new
    // direction in its constructor.
    if (playerAimController) playerAimController->PerformRotationAlignment();
    lastPosition = Position();
}

void AiPlayerController::SetDirectionRotation(Vector3 direction) {
    if (!playerAimController) return;
    // A bot that stands still gives a direction of almost no length, which cannot be normalized,
    // so its present facing is used. Otherwise only the heading counts: (3, 0, 4) has length 5 and
    // becomes (0.6, 0, 0.8).
    direction = SqrMagnitude(direction) > TinyLength * TinyLength ? Normalized(direction) : GetTransform()->Forward();
    const Vector3 angles = EulerAngles(LookRotation(direction));
    // The angle around z is dropped, so the aim never rolls.
    playerAimController->SetTargetRotation(Vector2(angles.x, angles.y));
}

// A second enable stops the routines of the first, which would otherwise run on beside the new ones.
void AiPlayerController::EnableBot() {
    StopAllRoutines();
    if (actorBehaviourEmulator) {
        // Modules that already run are ended first, so that a second enable restarts them instead
        // of starting them twice.
        if (actorBehaviourEmulator->IsInEmulation()) actorBehaviourEmulator->EndEmulationModules();
        actorBehaviourEmulator->StartEmulationModules();
    }
    // The modules above start on whichever copy makes the call, but the flag and the message to
    // the others come from the owner. Buffering lets players who join later receive it too.
    if (!IsOwnedHere()) return;
    isEnabled = true;
    Rpc("RpcEnableBot", RpcTargets::AllBuffered);
}

// Every copy disables itself when it starts, but whether a bot is enabled is its owner's word alone: a copy that
// joins late would otherwise stop every bot of the room, or take for stopped a bot that fights.
void AiPlayerController::DisableBot() {
    if (actorBehaviourEmulator) actorBehaviourEmulator->EndEmulationModules();
    StopAllRoutines();
    if (!IsOwnedHere()) return;
    isEnabled = false;
    Rpc("RpcDisableBot", RpcTargets::AllBuffered);
}

// A bot that is not on the network yet is nobody else's.
bool AiPlayerController::IsOwnedHere() const {
    const Ref<NetworkView> view = NetworkViewObserver();
    return HasExecutionPermission() || !view || !view->Owner();
}

// Changes the flag alone: no modules are started or ended by the message, here or in
// RpcDisableBot.
void AiPlayerController::RpcEnableBot() {
    if (IsCallFromOwner()) isEnabled = true;
}

void AiPlayerController::RpcDisableBot() {
    if (IsCallFromOwner()) isEnabled = false;
}

void AiPlayerController::InitHealth() {
    const Ref<Health> health = playerController ? playerController->health : nullptr;
    if (!health) return;
    // With the default figures of 25 and 25, level 0 gives -25, level 1 gives 0 and level 3 gives
    // 75 - 25 = 50.
    const float value = healthIncreasePerLevel * float(Level()) - startingHealthDecrease;
    health->ReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), value));
}

// A potion from the first level on and a scroll above it. The items live in the inventory alone, out of the world;
// one that the bot may not carry yet, or that finds no room, is not left lying about hidden.
void AiPlayerController::InitItems() {
    const Ref<ItemLibrary> library = ItemLibrary::Current();
    if (!library) return;
    // At level 0 the consumable is allowed and the scroll is not. The scroll is still created,
    // then destroyed below, since the permission is looked at only after Instantiate.
    for (const auto& [type, allowed] :
         {std::pair{ItemType::Consumable, Level() >= 0}, {ItemType::Scroll, Level() > 0}}) {
        const Shared<ItemMetadata> metadata = library->GetRandomItem(type);
        if (!metadata || !metadata->prefab) continue;
        const Ref<NetworkBehaviourItem> item = Instantiate(metadata->prefab, Vector3(), Quaternion());
        if (!item) continue;
        if (allowed && inventoryController && inventoryController->AddItem(metadata->id, item))
            item->Host()->SetActive(false);
        else
            item->Host()->Destroy();
    }
}

// Reaches just the spells that sit in the slots at the time of the call, so the slots have to be
// filled before it.
void AiPlayerController::InitSpells() {
    const Ref<SpellController> spells = GetActorComponent<SpellController>();
    if (!spells) return;
    for (const Shared<SpellSlot>& slot : spells->spellSlots)
        if (slot && slot->HasSpell())
            if (const Ref<ProjectorController> projector = slot->spell->FindComponent<ProjectorController>())
                projector->Disable();
}

void AiPlayerController::OnPreDied(Ref<Health> health, ImpactSourceRef) {
    // Unsubscribes at the first call and is not added again on resurrection; later deaths are
    // handled by OnDeath, which stays subscribed.
    if (health) health->PreDied.Remove(this, &AiPlayerController::OnPreDied);
    DisableBot();
}

void AiPlayerController::OnDeath(Ref<Health>, ImpactSourceRef) {
    // The interrupted task stays the manager's current one while the bot is dead; the walk begun
    // in OnRessurect replaces it.
    if (const Shared<AiTask> task = aiTaskManager ? aiTaskManager->CurrentTask() : nullptr) task->Interrupt();
    DisableBot();
}

void AiPlayerController::OnRessurect(Ref<Health>, ImpactSourceRef) {
    if (!IsMasterClientHere()) return;
    if (targetDeterminationModule) targetDeterminationModule->RemoveTarget();
    // Enabling ends and restarts the emulation modules, so the new walk is handed to the movement
    // module after it, not before.
    EnableBot();
    if (aiTaskManager) aiTaskManager->GoToRandomCapturablePointTask();
}

void AiPlayerController::WhenDestroyed() {
    if (targetDeterminationModule) targetDeterminationModule->RemoveTarget();
    // Stopping interrupts the current task, which then takes its listeners off the target's health
    // or the capture point, so that neither calls a task of a bot that is gone.
    if (aiTaskManager) aiTaskManager->Stop();
}

void AiPlayerController::Log(const std::string& message) const {
    // The constant is tested at compile time, so while it is false nothing is written; callers
    // still build the message string.
    if constexpr (EnableDebugLog) Torvane::Log::Info("[AiPlayerController] {0}", message);
}

} // namespace Torvane
