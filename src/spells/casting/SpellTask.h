#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/Leveling.h"
#include "spells/SpellAnimations.h"
#include "spells/casting/SpellEnums.h"

#include <vector>

namespace Torvane {

class ExecutionLogic;
class Spell;
class SpellConditionChecker;

// One stage of a spell's cast. The spell's state machine runs the four of them in turn; a stage moves on only by
// raising one of its task events.
class SpellTask : public Component {
public:
    Event<SpellTaskEvent> OnTaskStateChange;
    Event<> OnUpdate;
    Ref<Spell> spell;

    void Describe(Fields& f) override;
    void OnValidate() override;

    virtual SpellStage Stage() const = 0;
    virtual float TaskDuration() const = 0;
    virtual void StartTask() { OnTaskStateChange(SpellTaskEvent::OnStart); }
    virtual void UpdateTask(float) { OnUpdate(); }
    virtual void CompleteTask() { OnTaskStateChange(SpellTaskEvent::OnComplete); }
    virtual void InterruptTask() { OnTaskStateChange(SpellTaskEvent::OnInterrupt); }
    virtual void CancelTask() { OnTaskStateChange(SpellTaskEvent::OnCancel); }
    virtual void ReceiveControlSignal(SpellControlSignal) {}
    virtual void ResetInternalValues() {}
    // Whether `UpdateTask` has anything to do in a frame. A spell at rest in a stage that has not sleeps until its
    // stage changes, so a listener to `OnUpdate` of such a stage listens before the stage begins.
    virtual bool NeedsUpdates() const { return !OnUpdate.IsEmpty(); }

    int Level() const;
    // Whether the spell's state machine runs this task now. A module may end the cast from inside a start or a tick,
    // and the task must then stop where it is.
    bool IsCurrent() const;
};

// Waits for the start signal, and lets the cast begin when every test passes.
class Readiness : public SpellTask {
public:
    SpellControlSignal startCastSignal = SpellControlSignal::KeyDown;
    RemoteSettableBool inGroundCast{"in_ground_cast", false};
    std::vector<Ref<SpellConditionChecker>> spellConditions;

    void Describe(Fields& f) override;
    SpellStage Stage() const override { return SpellStage::Ready; }
    float TaskDuration() const override { return 0; }
    void ReceiveControlSignal(SpellControlSignal signal) override;

    // The stage, the conditions, the ground and last the caster's priority gate, which may cancel other casts.
    bool CanCast();
};

// The wind-up before the spell acts: a fixed time, or longer while the key is held when it waits for the release.
class Preparation : public SpellTask {
public:
    std::vector<Ref<ExecutionLogic>> executionLogic;
    LevelingFloat channelingInterval;
    LevelingFloat preparationDuration;
    SpellPreparationAnimation preparationAnimation = SpellPreparationAnimation::None;
    RemoteSettableBool waitKeyUp{"wait_key_up", false};
    bool isKeyHoldPressed = false;
    float preparationTimeLeft = 0;
    float channelingIntervalTimeLeft = 0;

    void Describe(Fields& f) override;
    SpellStage Stage() const override { return SpellStage::Preparing; }
    float TaskDuration() const override { return LeveledPreparationTime(); }
    void StartTask() override;
    void UpdateTask(float deltaTime) override;
    bool NeedsUpdates() const override { return true; }
    void CompleteTask() override;
    void InterruptTask() override;
    void CancelTask() override;
    void ReceiveControlSignal(SpellControlSignal signal) override;
    void ResetInternalValues() override;

    float LeveledPreparationTime() const { return preparationDuration.GetLeveledValue(Level()); }
    float BasePreparationTime() const { return preparationDuration.baseValue; }
    float LeveledChannelingInterval() const { return channelingInterval.GetLeveledValue(Level()); }
    // The part of the preparation that has passed, 0 to 1; a preparation of no time is full at once.
    float Charge() const;

protected:
    // At most one pass a frame. False when a module ended the task.
    bool TickModules(float deltaTime);
    float TimePassed() const { return LeveledPreparationTime() - preparationTimeLeft; }
};

// A preparation that charges the spell: released early, it still runs to its minimum charge.
class ChargeablePreparation : public Preparation {
public:
    LevelingFloat minCharge;

    void Describe(Fields& f) override;
    void UpdateTask(float deltaTime) override;

    float LeveledMinCharge() const { return minCharge.GetLeveledValue(Level()); }
    bool IsMinChargePassed() const { return TimePassed() >= LeveledPreparationTime() * LeveledMinCharge(); }
};

// The spell acting: its modules tick once every channeling interval until the time is over.
class Execution : public SpellTask {
public:
    static constexpr int MaxPassesPerFrame = 51;

    Event<> OnExecutionUpdate;
    std::vector<Ref<ExecutionLogic>> executionLogic;
    LevelingFloat channelingInterval;
    LevelingFloat executionDuration;
    LevelingFloat animationDuration;
    SpellExecutionAnimation executionAnimation = SpellExecutionAnimation::None;
    float executionTimeLeft = 0;
    float channelingIntervalTimeLeft = 0;
    bool logicExecuted = false;

    void Describe(Fields& f) override;
    SpellStage Stage() const override { return SpellStage::Executing; }
    float TaskDuration() const override { return LeveledExecutionTime(); }
    void StartTask() override;
    void UpdateTask(float deltaTime) override;
    bool NeedsUpdates() const override { return true; }
    void CompleteTask() override;
    void InterruptTask() override;
    void CancelTask() override;
    void ResetInternalValues() override;

    float LeveledExecutionTime() const { return executionDuration.GetLeveledValue(Level()); }
    float LeveledChannelingInterval() const { return channelingInterval.GetLeveledValue(Level()); }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnModuleExecuted() { logicExecuted = true; }
    void TickModules(float deltaTime);
};

// An execution that the interface shows as pulses.
class ChannelingExecution : public Execution {};

} // namespace Torvane
