#pragma once

#include "combat/impacts/Impact.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/maths/Vector.h"

#include <array>
#include <vector>

namespace Torvane {

class AiPlayerController;
class CapturablePoint;
class Collider;
class Health;
class PlayerController;
class Squad;

NAMED_ENUM(AiTaskType, int, Fight, CapturePoint, MovementTask);

// Something a bot is doing, which ends once: completed, interrupted, or out of time.
class AiTask : public Object {
public:
    Event<> OnTimePassed, OnTaskCompleted, OnTaskInterrupted, OnTaskEnded;
    float timeOnCompletion = 0;
    int taskId = 0;
    float timePassed = 0;
    bool isTaskEnded = false, isInterrupted = false, isCompleted = false;
    Ref<AiPlayerController> aiPlayerController;

    AiTask(Ref<AiPlayerController> bot, float timeOnCompletion)
        : timeOnCompletion(timeOnCompletion), aiPlayerController(bot) {}
    virtual ~AiTask() = default;

    virtual AiTaskType GetAiTaskType() const = 0;
    virtual void Update();
    virtual void Complete();
    virtual void TimePassed();
    virtual void Interrupt();
    virtual void TaskEnded();
    virtual void ClearTaskEvents();

    bool IsTaskEnded() const { return isTaskEnded; }
    bool IsCompleted() const { return isCompleted; }
    bool IsInterrupted() const { return isInterrupted; }
};

// Fights one player until he dies or gets away.
class AiFightTask : public AiTask {
public:
    static constexpr float MaxDistance = 25;
    Ref<PlayerController> target;
    float updateTimePassed = 0;
    float updateInterval = 0.5f;

    AiFightTask(Ref<AiPlayerController> bot, Ref<PlayerController> target);

    AiTaskType GetAiTaskType() const override { return AiTaskType::Fight; }
    void Update() override;
    void TaskEnded() override;

private:
    void OnTargetDied(Ref<Health>, ImpactSourceRef);
};

// Walks to a point; the bot's movement module carries it there.
class AiMovementTask : public AiTask {
public:
    Vector3 movementDestination;
    float minimumDistanceToComplete = 0;

    AiMovementTask(Ref<AiPlayerController> bot, float timeOnCompletion, Vector3 destination, float doneWithin)
        : AiTask(bot, timeOnCompletion), movementDestination(destination), minimumDistanceToComplete(doneWithin) {}

    AiTaskType GetAiTaskType() const override { return AiTaskType::MovementTask; }
    void Update() override;
};

// Holds a capture point, strafing quickly on it, until its owner changes or time runs out; the walk there was the
// task before.
class AiCapturePointTask : public AiTask {
public:
    static constexpr float StrafeRate = 0.1f, NormalStrafeRate = 0.5f;
    Ref<CapturablePoint> pointToCapture;

    AiCapturePointTask(Ref<AiPlayerController> bot, float timeOnCompletion, Ref<CapturablePoint> point);

    AiTaskType GetAiTaskType() const override { return AiTaskType::CapturePoint; }
    void TaskEnded() override;

private:
    void OnOwnerChanged(Ref<Squad>, Ref<CapturablePoint>);
};

// Chooses what a bot does next, and watches for enemies close by.
class AiTaskManager : public Object {
public:
    // Between two tries when a bot has found nothing to do.
    static constexpr float IdleRetryTime = 1;
    Shared<AiTask> currentTask;
    std::array<Ref<Collider>, 20> results;
    int hitsCount = 0;
    Ref<PlayerController> target;
    float updateFrequency = 0.5f;
    float timePassed = 0;
    int taskId = 0;
    bool isStopped = true;
    Ref<AiPlayerController> aiPlayerController;

    explicit AiTaskManager(Ref<AiPlayerController> bot) : aiPlayerController(bot) {}

    const Shared<AiTask>& CurrentTask() const { return currentTask; }
    bool IsStopped() const { return isStopped; }

    void Start();
    void Stop();
    void Update();
    void StartFightTask(Ref<PlayerController> player);
    void StartFightTask();
    void AllocateNewTask();
    void GoToRandomCapturablePointTask();
    void GoToRandomPointOfInterest();
    void GoToRandomEnemy();
    void StartCapturePointTask();

private:
    void LookForNearbyEnemy();
    // Nothing to do for now: a new choice is made a little later.
    void Idle();
    void Begin(const Shared<AiTask>& task);
    void StartMovementTask(Vector3 destination, float doneWithin, bool capturesOnArrival);
    void InterruptCurrentTask();
    // A task that is replaced while it is still ending, from inside its own event, is kept until the next step.
    void Retire();

    float idleTime = 0;
    std::vector<Shared<AiTask>> retired;
};

} // namespace Torvane
