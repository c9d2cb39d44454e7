/*
 * Lets a bot act through emulation modules, one that moves it and one that casts its spells, both
 * of which ask its AiPlayerController about the target. Two things can move the bot, the
 * navigation agent and the strafing routine, and the movement module passes it from one to the
 * other. A movement task goes before the module's own choice, and strafing bridges the time in
 * which the task has no way to follow. The casting module runs as one endless routine that picks a
 * slot, presses and holds it as a player would, and then pauses.
 */
#include "ai/bots/AiEmulationModules.h"

#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "ai/bots/AiPlayerController.h"
#include "ai/bots/AiTargeting.h"
#include "ai/bots/AiTaskManager.h"
#include "ai/managers/DeathMatchBotManager.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/navigation/NavAgent.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/zone/DynamicDamageZone.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "visuals/animation/AnimController.h"

namespace Torvane {

REGISTER(AiActorBehaviourEmulator);
REGISTER(AiMovementEmulationModule);
REGISTER(AiSpellCastEmulationModule);

void AiActorBehaviourEmulator::InitComponents() {
    actor = FindComponent<ActorEntity>();
    AddBehaviourEmulactionModule<AiMovementEmulationModule>();
    AddBehaviourEmulactionModule<AiSpellCastEmulationModule>();
}

void AiMovementEmulationModule::OnStart() {
    aiPlayerController = FindComponent<AiPlayerController>();
    agent = FindComponent<NavAgent>();
    // An agent added here starts switched off, so it does not steer the bot before its speed is
    // set and a walk calls for it.
    if (!agent) agent = Host()->AddComponent<NavAgent>([](NavAgent& added) { added.SetEnabled(false); });
    dynamicDamageZone = SceneObject::FindInScenes<DynamicDamageZone>();
    // The speed is copied once, so later changes of moveSpeed do not reach the agent through this
    // module. The headway check in WalkMovementTask measures against the same speed.
    if (const Ref<MovementController> movement = FindComponent<MovementController>())
        agent->speed = movement->moveSpeed;
    agent->acceleration = 100;
    agent->avoidance = AvoidanceQuality::High;
    SetAgentActive(false);
    playerAnimController = FindComponent<PlayerAnimController>();
    MovementEmulationModule::OnStart();
}

// Acts on a change alone, so callers can repeat it every frame without switching the agent again.
void AiMovementEmulationModule::SetAgentActive(bool active) {
    if (agent && agent->IsEnabled() != active) agent->SetEnabled(active);
}

Vector3 AiMovementEmulationModule::BotPosition() const { return GetTransform()->Position(); }

// An enabled agent counts as a further reason to skip, so that the emulated input and the agent do
// not steer the bot together.
bool AiMovementEmulationModule::SkipsFrame() const {
    return MovementEmulationModule::SkipsFrame() || (agent && agent->IsEnabled());
}

// True for a living target that the bot cannot fight from where it stands. Being near enough, in
// sight and able to attack must all hold to make it false, so a close target behind a wall still
// gives true. A missing or dead target gives false.
bool AiMovementEmulationModule::IsUnableToReachPlayer() const {
    const Ref<PlayerController> target = aiPlayerController ? aiPlayerController->Target() : nullptr;
    if (!target || !target->health || !target->health->IsAlive()) return false;
    return !(aiPlayerController->DistanceToPlayer() < AiPlayerController::MoveToPlayerDistance &&
             aiPlayerController->IsPlayerInVision() && aiPlayerController->CanAttack());
}

void AiMovementEmulationModule::OnUpdate() {
    // While a task is set it takes the whole update, and the choice below waits until
    // StopMovementTask clears it.
    if (aiMovementTask) return WalkMovementTask();
    if (IsUnableToReachPlayer() && Time::Now() - movementTypeSwitchTime > 2) {
        StopMovementCoroutine();
        SetAgentActive(true);
        movementTypeSwitchTime = Time::Now();
    } else {
        StartMovementCoroutine();
        SetAgentActive(false);
    }
    if (agent && agent->IsEnabled()) MoveToPlayer();
}

// A dead target sends the bot toward the closing zone's next centre; without a zone it stays where it stands.
void AiMovementEmulationModule::MoveToPlayer() {
    if (playerAnimController) playerAnimController->MoveForward();
    // Keeps the present destination until the time runs out or the bot is within one unit of it,
    // which saves a path search in every frame.
    if (pathRecalculationTimeLeft > 0 && Distance(BotPosition(), targetPoint) > 1) {
        pathRecalculationTimeLeft -= Time::Delta();
        return;
    }
    pathRecalculationTimeLeft = PathRecalculationTime;
    const Ref<PlayerController> target = aiPlayerController ? aiPlayerController->Target() : nullptr;
    if (target && target->health && !target->health->IsDead()) {
        targetPoint = target->GetTransform()->Position();
    } else if (dynamicDamageZone && dynamicDamageZone->IsInitialized()) {
        // The centre is a point on the ground plane, so its y becomes the world's z: (30, -12)
        // turns into (30, 0, -12).
        const Vector2 centre = dynamicDamageZone->CurrentStage().targetPosition;
        targetPoint = Vector3(centre.x, 0, centre.y);
    } else {
        targetPoint = BotPosition();
    }
    agent->SetDestination(targetPoint);
    pathRecalculationTimeLeft -= Time::Delta();
}

void AiMovementEmulationModule::StartMovementCoroutine() {
    // The handle doubles as the sign that strafing is under way, so repeated calls start no second
    // routine.
    if (routine) return;
    routine = StartRoutine(MovementCoroutine());
    if (playerAnimController) playerAnimController->StartListenMovement();
}

void AiMovementEmulationModule::StopMovementCoroutine() {
    if (!routine) return;
    // An old wait is dropped, so the next walk looks for its way at once.
    pathRecalculationTimeLeft = 0;
    StopRoutine(routine);
    // The handle must be emptied, or StartMovementCoroutine would take the stopped routine for a
    // running one.
    routine = {};
    if (playerAnimController) playerAnimController->StopListenMovement();
}

// The old task is stopped while the member still points at it, so that its subscription is
// removed. Passing null just cancels the present task.
void AiMovementEmulationModule::SetMovementTask(Shared<AiMovementTask> task) {
    if (aiMovementTask) StopMovementTask();
    if (!task) return;
    aiMovementTask = task;
    task->OnTaskEnded.Add(this, &AiMovementEmulationModule::StopMovementTask);
    HeadForTask();
}

// A bot that stands off the mesh, or sees no way to its destination, would stand there until its task ran out, and
// choose again from the same spot: it strafes instead, which takes it off that spot, and tries the way again.
bool AiMovementEmulationModule::HeadForTask() {
    SetAgentActive(true);
    // The headway check starts afresh from here, so ground covered while strafing does not count
    // as part of the walk.
    walkCheckTimeLeft = WalkCheckTime;
    walkCheckPosition = BotPosition();
    if (agent && agent->SetDestination(aiMovementTask->movementDestination)) {
        // Strafing ends once a way has been found. On failure it goes on, or starts, through
        // StrafeAwhile.
        StopMovementCoroutine();
        return true;
    }
    StrafeAwhile();
    return false;
}

void AiMovementEmulationModule::StrafeAwhile() {
    SetAgentActive(false);
    StartMovementCoroutine();
    // This sets how long the strafing lasts: WalkMovementTask counts it down and then calls
    // HeadForTask again.
    pathRecalculationTimeLeft = PathRecalculationTime;
}

// A walk that makes no headway is held by something that the mesh does not know, another bot's body or a spell's
// wall: the bot strafes off the spot as it does when it sees no way, and sets out afresh from where it stands.
void AiMovementEmulationModule::WalkMovementTask() {
    if (aiMovementTask->IsTaskEnded()) return;
    // An agent that is switched off for strafing, or has no path, falls through to the countdown
    // at the end.
    if (agent && agent->IsEnabled() && agent->HasPath()) {
        if (playerAnimController) playerAnimController->MoveForward();
        if ((walkCheckTimeLeft -= Time::Delta()) > 0) return;
        walkCheckTimeLeft = WalkCheckTime;
        // The exchange stores the present position as the start of the next check and yields the
        // previous one. The distance is a straight line, so a walk that circles back counts as
        // little headway. With a speed of 4, a check time of 2 and a least headway of 0.25, for
        // example, less than 2 units would count as held.
        const float walked = Distance(BotPosition(), std::exchange(walkCheckPosition, BotPosition()));
        if (walked < agent->speed * WalkCheckTime * LeastHeadway) StrafeAwhile();
        return;
    }
    if ((pathRecalculationTimeLeft -= Time::Delta()) <= 0) HeadForTask();
}

// A task's end may come after its successor has been handed over, which unsubscribed from the old task first: so
// only the task that is still ours stops here.
void AiMovementEmulationModule::StopMovementTask() {
    // The copy keeps the task alive while its event is edited and the member is cleared.
    const Shared<AiMovementTask> task = aiMovementTask;
    if (!task) return;
    task->OnTaskEnded.RemoveAll(this);
    // Given its own position as destination, the agent drops the way to the old task before it is
    // switched off.
    if (agent && agent->IsEnabled()) agent->SetDestination(BotPosition());
    SetAgentActive(false);
    aiMovementTask = nullptr;
}

void AiSpellCastEmulationModule::OnStart() {
    aiPlayerController = FindComponent<AiPlayerController>();
    const Ref<GameMode> mode = MatchGameMode();
    // Without a mode or a bot manager, the delay keeps the value that it already has.
    if (const Ref<DeathMatchBotManager> manager = mode ? mode->FindComponent<DeathMatchBotManager>() : nullptr)
        delayBetweenSpells = manager->botsShootingDelay;
    SpellCastEmulationModule::OnStart();
}

Routine AiSpellCastEmulationModule::SpellCastCoroutine() {
    aiPlayerController = FindComponent<AiPlayerController>();
    Shared<SpellSlot> chosen;
    while (true) {
        // Checked between casts and not during one, so a cast under way runs to its release even
        // when the target is lost meanwhile.
        if (!aiPlayerController || !aiPlayerController->CanAttack() || !MatchStarted() ||
            !aiPlayerController->HasTarget() || !playerSpellController) {
            co_await NextFrame();
            continue;
        }
        const float step = Time::Delta();
        if (timePassed >= delayBetweenSpells) {
            std::vector<Shared<SpellSlot>> special;
            for (const Shared<SpellSlot>& slot : playerSpellController->spellSlots)
                if (slot && slot->HasSpell() && slot->spell->IsReady() && !slot->spell->IsAutoAttack())
                    special.push_back(slot);
            // With no special spell ready, the slot from the cycle before is kept, and the timer
            // still restarts, so the next try comes after a full delay.
            if (!special.empty()) chosen = special[size_t(Random::Range(0, int(special.size())))];
            timePassed = 0;
        } else {
            chosen = playerSpellController->autoAttackSpellSlot;
        }
        if (chosen && !chosen->HasSpell()) {
            // A slot without a spell casts nothing, but still goes through the pause below.
            Log::Error("SPELL IS NOT LOADED");
        } else if (chosen && aiPlayerController->DistanceToPlayer() < AiPlayerController::FightDistance) {
            // A cast takes two presses: the first is held for the preparation time and released,
            // the second is held for the execution time and released.
            float wait = PreparationTime(*chosen->spell);
            playerSpellController->SlotPress(*chosen);
            for (; wait > 0; wait -= step) {
                playerSpellController->SlotHold(*chosen);
                co_await NextFrame();
            }
            playerSpellController->SlotUnPress(*chosen);
            playerSpellController->SlotPress(*chosen);
            // Frames have passed since the spell was first read, so the slot may have lost it. The
            // second hold then lasts no time.
            wait = chosen->spell ? ExecutionTime(*chosen->spell) : 0.f;
            for (; wait > 0; wait -= step) {
                playerSpellController->SlotHold(*chosen);
                co_await NextFrame();
            }
            playerSpellController->SlotUnPress(*chosen);
        }
        // At least a frame, so that a cycle that casts nothing cannot run for ever within one.
        float pause = CastDelayBetweenSpells;
        do {
            // Time counts toward delayBetweenSpells in this pause alone, since the hold loops
            // above add nothing to it.
            timePassed += step;
            pause -= step;
            co_await NextFrame();
        } while (pause > 0);
    }
}

} // namespace Torvane
