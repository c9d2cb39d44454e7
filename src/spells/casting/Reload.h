#pragma once

#include "spells/casting/SpellTask.h"

namespace Torvane {

class Clips;

// The last stage, and the keeper of the spell's stacks: every execution takes one, and a routine gives them back
// one cooldown at a time. The stage ends as soon as a stack is held.
class Reload : public SpellTask {
public:
    LevelingFloat cooldown;
    LevelingInt maxStackCount;
    float cooldownTimeLeft = 0;
    int currentStackCount = 0;
    Event<> StacksReloaded;

    void Describe(Fields& f) override;
    SpellStage Stage() const override { return SpellStage::Reloading; }
    float TaskDuration() const override { return LeveledCooldownTime(); }
    void StartTask() override;
    void InterruptTask() override;
    void CancelTask() override;

    virtual float LeveledCooldownTime() const { return cooldown.GetLeveledValue(Level()); }
    virtual bool IsOnCooldown() const { return reloading; }
    virtual void TryAddStack();

    float CooldownTimeLeft() const { return cooldownTimeLeft; }
    float CooldownTimePassed() const { return LeveledCooldownTime() - cooldownTimeLeft; }
    bool IsCooldownTimePassed() const { return cooldownTimeLeft <= 0; }
    int MaxStackCount() const { return std::max(1, maxStackCount.GetLeveledValue(Level())); }
    int CurrentStackCount() const { return currentStackCount; }
    bool HasStack() const { return currentStackCount > 0; }
    bool IsMaxStack() const { return currentStackCount >= MaxStackCount(); }
    void ReloadAllStacks();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    virtual Routine ReloadCoroutine();
    void StartReloadRoutine();
    void StopReloadRoutine();
    // The cooldown of the routine's first step: none under the debug switch.
    float FirstCooldown() const;

    bool reloading = false;

private:
    void OnExecutionEvent(SpellTaskEvent taskEvent);

    RoutineHandle reloadRoutine;
    bool stackTaken = false;
    int routineGeneration = 0;
};

// A magazine: a short pause after each shot, and one long refill of every stack once the last is spent, paid with a
// clip when it uses them.
class AllStacksReload : public Reload {
public:
    Event<> OnAmmoStarted;
    Event<> OnAmmoEnded;
    LevelingFloat allReloadCooldown;
    bool useClips = false;
    Ref<Clips> clips;
    bool refillStacks = false;

    void Describe(Fields& f) override;
    void CancelTask() override;
    float LeveledCooldownTime() const override;
    bool IsOnCooldown() const override { return refillStacks; }
    void TryAddStack() override;

protected:
    Routine ReloadCoroutine() override;
};

} // namespace Torvane
