/*
 * Gives a bot one task at a time, a fight, a walk or a capture, and picks the next when it ends. A
 * task that completes or runs out of time raises an event that leads back to the manager, which
 * retires it and begins another; an interruption starts nothing by itself. The manager's Update
 * steps the task, waits while there is none, and at intervals looks for a close enemy, who breaks
 * off a walk or a capture. Tasks undo in TaskEnded what their constructors set up.
 */
#include "ai/bots/AiTaskManager.h"

#include "actors/player/PlayerController.h"
#include "ai/bots/AiCaptureThePointModule.h"
#include "ai/bots/AiEmulationModules.h"
#include "ai/bots/AiPlayerController.h"
#include "ai/bots/AiTargeting.h"
#include "combat/health/Health.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "match/MatchHubs.h"
#include "match/capture/CapturablePoint.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "shell/data/LayersManager.h"

namespace Torvane {

namespace {} // namespace

void AiTask::Update() {
    timePassed += Time::Delta();
    if (timePassed < timeOnCompletion) return;
    TimePassed();
    // Pushes the clock far back so that the limit is not met again in the next frame: with a limit
    // of 5 it would take another 10005 seconds.
    timePassed = -10000;
}

void AiTask::Complete() {
    if (isCompleted) return;
    // Set before the event, because listeners start the next task and interrupt the current one on
    // the way. Interrupt then finds this task completed and returns, so it does not also report an
    // interruption.
    isCompleted = true;
    OnTaskCompleted();
    TaskEnded();
}

void AiTask::TimePassed() {
    if (isCompleted) return;
    // The listener runs first, so the next task may already have begun when this one does its
    // cleaning up in TaskEnded.
    OnTimePassed();
    TaskEnded();
}

void AiTask::Interrupt() {
    if (isCompleted) return;
    isInterrupted = true;
    OnTaskInterrupted();
    TaskEnded();
}

void AiTask::TaskEnded() {
    // Completion, timeout and interruption all arrive here, and more than one may reach the same
    // task; OnTaskEnded is raised for the first.
    if (isTaskEnded) return;
    isTaskEnded = true;
    OnTaskEnded();
}

void AiTask::ClearTaskEvents() {
    OnTimePassed.Clear();
    OnTaskCompleted.Clear();
    OnTaskInterrupted.Clear();
    OnTaskEnded.Clear();
}

// The fight lasts 5 seconds at most, after which the manager chooses again, even if the target
// still lives.
AiFightTask::AiFightTask(Ref<AiPlayerController> bot, Ref<PlayerController> target) : AiTask(bot, 5), target(target) {
    if (target && target->health) target->health->Died.Add(this, &AiFightTask::OnTargetDied);
}

void AiFightTask::OnTargetDied(Ref<Health> health, ImpactSourceRef) {
    if (health) health->Died.Remove(this, &AiFightTask::OnTargetDied);
    Complete();
}

void AiFightTask::Update() {
    AiTask::Update();
    // A death is reported by the event; this check, made once per interval, also ends the fight
    // when the target is missing or has gone beyond MaxDistance.
    if ((updateTimePassed += Time::Delta()) < updateInterval) return;
    updateTimePassed = 0;
    if (!target || !target->health || target->health->IsDead()) return Complete();
    if (aiPlayerController &&
        Distance(aiPlayerController->Position(), target->GetTransform()->Position()) > MaxDistance)
        Complete();
}

void AiFightTask::TaskEnded() {
    // The same guard as in the base, needed here too, since the clean-up below comes before the
    // base call and would otherwise be repeated.
    if (isTaskEnded) return;
    if (target && target->health) target->health->Died.Remove(this, &AiFightTask::OnTargetDied);
    if (aiPlayerController && aiPlayerController->TargetDetermination()) {
        const Shared<AiTargetDeterminationModule>& targets = aiPlayerController->TargetDetermination();
        // The player found is not made the target: the search only decides whether the present
        // target is kept. When the fight completed or timed out, that may already be the one
        // chosen for the next fight.
        if (!targets->FindTarget()) targets->RemoveTarget();
    }
    AiTask::TaskEnded();
}

void AiMovementTask::Update() {
    if (isTaskEnded) return;
    AiTask::Update();
    // Asked again because the base update may just have run out of time. Completing as well would
    // make the manager choose a second task in the same frame.
    if (!isTaskEnded && aiPlayerController &&
        Distance(aiPlayerController->Position(), movementDestination) < minimumDistanceToComplete)
        Complete();
}

AiCapturePointTask::AiCapturePointTask(Ref<AiPlayerController> bot, float timeOnCompletion, Ref<CapturablePoint> point)
    : AiTask(bot, timeOnCompletion), pointToCapture(point) {
    // The strafing rate belongs to the shared movement module, not to the task, so TaskEnded has
    // to set it back to normal.
    if (aiPlayerController && aiPlayerController->movementEmulationModule)
        aiPlayerController->movementEmulationModule->SetMovementDirectionUpdateRate(StrafeRate);
    if (pointToCapture) pointToCapture->OnSquadOwnerChanged.Add(this, &AiCapturePointTask::OnOwnerChanged);
    const Shared<AiTargetDeterminationModule>& targets =
        aiPlayerController ? aiPlayerController->TargetDetermination() : nullptr;
    // Turns the bot once toward some enemy, near or far. If it has a target, the controller's next
    // Update turns it to that one instead.
    if (const Ref<PlayerController> enemy = targets ? targets->FindGlobalRandomTarget() : nullptr)
        aiPlayerController->SetDirectionRotation(enemy->GetTransform()->Position() - aiPlayerController->Position());
}

// Any change of owner ends the task, whichever squad gained the point.
void AiCapturePointTask::OnOwnerChanged(Ref<Squad>, Ref<CapturablePoint>) { Complete(); }

void AiCapturePointTask::TaskEnded() {
    if (isTaskEnded) return;
    AiTask::TaskEnded();
    if (aiPlayerController && aiPlayerController->movementEmulationModule)
        aiPlayerController->movementEmulationModule->SetMovementDirectionUpdateRate(NormalStrafeRate);
    if (pointToCapture) pointToCapture->OnSquadOwnerChanged.Remove(this, &AiCapturePointTask::OnOwnerChanged);
}

void AiTaskManager::Start() {
    isStopped = false;
    GoToRandomCapturablePointTask();
}

void AiTaskManager::Stop() {
    // Set before the interruption, so that AllocateNewTask, if reached while the task winds down,
    // starts nothing.
    isStopped = true;
    InterruptCurrentTask();
}

void AiTaskManager::InterruptCurrentTask() {
    // The manager listens for completion and timeout but not for interruption, so no new task
    // follows from this. The task also stays current until Retire.
    if (const Shared<AiTask> task = currentTask) task->Interrupt();
}

void AiTaskManager::Retire() {
    // A task is often replaced from within its own event, while its methods are still running.
    // Keeping it in this list until the next Update stops it from being destroyed under them.
    if (currentTask) retired.push_back(std::exchange(currentTask, nullptr));
}

void AiTaskManager::Update() {
    retired.clear();
    if (isStopped) return;
    // The local copy holds the task through its own Update, even if that replaces currentTask.
    if (const Shared<AiTask> task = currentTask) {
        task->Update();
    } else if ((idleTime += Time::Delta()) >= IdleRetryTime) {
        idleTime = 0;
        AllocateNewTask();
    }
    // updateFrequency is a waiting time between two searches, not a number of searches per second.
    if ((timePassed += Time::Delta()) < updateFrequency) return;
    timePassed = 0;
    LookForNearbyEnemy();
}

// The host of a listen room stands on his own layer, which he alone sees as the player's: a bot looks on both.
void AiTaskManager::LookForNearbyEnemy() {
    // A bot that already fights is not drawn to another enemy until that fight ends.
    if (currentTask && currentTask->GetAiTaskType() == AiTaskType::Fight) return;
    const Ref<LayersManager> layers = MatchLayers();
    if (!aiPlayerController || !layers) return;
    const Ref<PlayerController> self = aiPlayerController->GetPlayerController();
    const Convex around = Convex::Sphere(aiPlayerController->Position(), AiPlayerController::MinimalFightDistance);
    const auto hits = Physics::OverlapInto(around, results, {layers->enemyAndPlayer, TriggerMode::Ignore});
    hitsCount = int(hits.size());
    for (const Ref<Collider>& hit : hits) {
        // A collider may sit on a child object, so the player is sought among its parents. The
        // first hit that passes the tests is taken, which need not be the nearest.
        target = hit ? hit->Host()->FindInParents<PlayerController>() : nullptr;
        if (!target || target == self) continue;
        if (self && self->squadMember && target->squadMember && target->squadMember->IsInSquad() &&
            target->squadMember->IsAlly(self->NetId()))
            continue;
        if (!target->isVisible || !target->IsAlive()) continue;
        return StartFightTask(target);
    }
}

void AiTaskManager::AllocateNewTask() {
    // Retiring first leaves no current task, so the interruptions in the methods called below
    // cannot reach the one that is just ending.
    Retire();
    idleTime = 0;
    if (isStopped || !aiPlayerController) return;
    // The draw runs from 0 to 99: below 20 means a point of interest, 20 to 39 a random enemy, the
    // rest a fight. With no points of interest a 12 falls through to the fight as well, which
    // itself becomes a walk when no enemy is in reach.
    const int r = Random::Range(0, 100);
    const Shared<AiCaptureThePointModule>& places = aiPlayerController->captureThePointModule;
    if (r < 20 && places && !places->PointsOfInterests().empty()) return GoToRandomPointOfInterest();
    if (r >= 20 && r < 40) return GoToRandomEnemy();
    StartFightTask();
}

void AiTaskManager::StartFightTask() {
    const Shared<AiTargetDeterminationModule>& targets =
        aiPlayerController ? aiPlayerController->TargetDetermination() : nullptr;
    if (const Ref<PlayerController> found = targets ? targets->FindTarget() : nullptr) return StartFightTask(found);
    GoToRandomCapturablePointTask();
}

void AiTaskManager::StartFightTask(Ref<PlayerController> player) {
    if (!player || !player->IsAlive()) return GoToRandomCapturablePointTask();
    // Interrupted before the new target is set, because an interrupted fight may remove the target
    // as it ends.
    InterruptCurrentTask();
    const auto task = MakeShared<AiFightTask>(aiPlayerController, player);
    Begin(task);
    if (aiPlayerController && aiPlayerController->TargetDetermination())
        aiPlayerController->TargetDetermination()->SetTarget(player);
}

// A map without capture points sends the bot to a point of interest, else toward an enemy, else it waits a
// moment and chooses again: never round in a circle of fall-backs within one frame.
void AiTaskManager::GoToRandomCapturablePointTask() {
    const Shared<AiCaptureThePointModule>& places =
        aiPlayerController ? aiPlayerController->captureThePointModule : nullptr;
    if (const Ref<CapturablePoint> point = places ? places->GetRandomEnemyCapturablePoint() : nullptr)
        return StartMovementTask(point->GetTransform()->Position(), 2, true);
    if (places && !places->PointsOfInterests().empty()) return GoToRandomPointOfInterest();
    const Shared<AiTargetDeterminationModule>& targets =
        aiPlayerController ? aiPlayerController->TargetDetermination() : nullptr;
    if (const Ref<PlayerController> enemy = targets ? targets->FindGlobalRandomTarget() : nullptr)
        return StartMovementTask(enemy->GetTransform()->Position(), 3, false);
    Idle();
}

void AiTaskManager::GoToRandomPointOfInterest() {
    const Shared<AiCaptureThePointModule>& places =
        aiPlayerController ? aiPlayerController->captureThePointModule : nullptr;
    const Ref<PlayerController> self = aiPlayerController ? aiPlayerController->GetPlayerController() : nullptr;
    const Ref<Squad> squad = self && self->squadMember ? self->squadMember->GetSquad() : nullptr;
    const Ref<PointOfInterest> point = !places ? nullptr
                                       : squad ? places->GetRandomSquadBasedPointOfInterest(squad->Id())
                                               : places->GetRandomPointOfInterest();
    if (!point) return Idle();
    StartMovementTask(point->GetTransform()->Position(), 3, false);
}

void AiTaskManager::GoToRandomEnemy() {
    const Shared<AiTargetDeterminationModule>& targets =
        aiPlayerController ? aiPlayerController->TargetDetermination() : nullptr;
    const Ref<PlayerController> enemy = targets ? targets->FindGlobalRandomTarget() : nullptr;
    if (!enemy) return Idle();
    // The position is read once, so the bot walks to where the enemy stood, not after it.
    StartMovementTask(enemy->GetTransform()->Position(), 3, false);
}

// A point that the bot's side already holds is no task: the bot chooses another.
void AiTaskManager::StartCapturePointTask() {
    const Shared<AiCaptureThePointModule>& places =
        aiPlayerController ? aiPlayerController->captureThePointModule : nullptr;
    const Ref<CapturablePoint> point = places ? places->GetClosestCapturablePoint() : nullptr;
    const Ref<PlayerController> self = aiPlayerController ? aiPlayerController->GetPlayerController() : nullptr;
    const Ref<Squad> squad = self && self->squadMember ? self->squadMember->GetSquad() : nullptr;
    // A bot without a squad skips the ownership test and tries any point.
    if (!point || (squad && point->OwnerSquad() == squad)) return AllocateNewTask();
    // Comes before the new task is made: an interrupted capture resets the strafing rate, which
    // would undo what the new task's constructor sets.
    InterruptCurrentTask();
    Begin(MakeShared<AiCapturePointTask>(aiPlayerController, 15, point));
}

void AiTaskManager::Idle() {
    InterruptCurrentTask();
    // Leaves currentTask null, which is what makes Update count idleTime up to IdleRetryTime and
    // then choose again.
    Retire();
    idleTime = 0;
}

void AiTaskManager::StartMovementTask(Vector3 destination, float doneWithin, bool capturesOnArrival) {
    InterruptCurrentTask();
    const auto task = MakeShared<AiMovementTask>(aiPlayerController, 15, destination, doneWithin);
    task->OnTimePassed.Add(this, &AiTaskManager::AllocateNewTask);
    // Arrival at a capture point leads on to the capture, but running out of time on the way leads
    // to a fresh choice.
    if (capturesOnArrival)
        task->OnTaskCompleted.Add(this, &AiTaskManager::StartCapturePointTask);
    else
        task->OnTaskCompleted.Add(this, &AiTaskManager::AllocateNewTask);
    Retire();
    currentTask = task;
    task->taskId = ++taskId;
    if (aiPlayerController && aiPlayerController->movementEmulationModule)
        aiPlayerController->movementEmulationModule->SetMovementTask(task);
}

// Used for fights and captures, where completion and timeout both lead to a new choice. It does
// not interrupt the task it replaces, so callers do that first.
void AiTaskManager::Begin(const Shared<AiTask>& task) {
    task->OnTimePassed.Add(this, &AiTaskManager::AllocateNewTask);
    task->OnTaskCompleted.Add(this, &AiTaskManager::AllocateNewTask);
    Retire();
    currentTask = task;
    task->taskId = ++taskId;
}

} // namespace Torvane
