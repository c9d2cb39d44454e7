/*
 * Counts the casts a spell can still make and refills them over time. An execution's start takes a
 * stack and its cancel gives it back, while a per-frame routine begun from TryAddStack counts
 * cooldownTimeLeft down to the next refill. The plain kind completes its stage while it holds a
 * stack and goes on refilling behind it; the magazine kind completes only once its pause or full
 * refill has run out. The reloading flag keeps both to one routine at a time.
 */
#include "spells/casting/Reload.h"

#include "actors/ActorEntity.h"
#include "debug/DebugManager.h"
#include "engine/scene/Time.h"
#include "shell/GameHubs.h"
#include "spells/casting/Clips.h"
#include "spells/casting/Spell.h"
#include "spells/weapons/PlayerClipsAndAmmoController.h"

#include <algorithm>

namespace Torvane {

REGISTER(Reload);
REGISTER(AllStacksReload);
REGISTER(Clips);

void Clips::Describe(Fields& f) {
    f("clipsAmount", clipsAmount);
    f("spell", spell);
}

void Clips::OnValidate() {
    if (!spell) spell = FindComponent<Spell>();
}

void Clips::RemoveClip() {
    clipsAmount = std::max(0, clipsAmount - 1);
    OnClipsAmountChanged();
}

void Reload::Describe(Fields& f) {
    SpellTask::Describe(f);
    f("cooldown", cooldown);
    f("maxStackCount", maxStackCount);
}

void Reload::WhenCreated() {
    if (spell && spell->execution) spell->execution->OnTaskStateChange.Add(this, &Reload::OnExecutionEvent);
}

void Reload::WhenDestroyed() {
    if (spell && spell->execution) spell->execution->OnTaskStateChange.RemoveAll(this);
}

// A cancel gives back only the stack that the start took.
void Reload::OnExecutionEvent(SpellTaskEvent taskEvent) {
    // With no stack left, as after a skipped reload, the count stays at 0 and stackTaken is false,
    // so a cancel adds nothing.
    if (taskEvent == SpellTaskEvent::OnStart) {
        stackTaken = currentStackCount > 0;
        if (stackTaken) --currentStackCount;
    } else if (taskEvent == SpellTaskEvent::OnCancel) {
        if (stackTaken) ++currentStackCount;
        stackTaken = false;
    } else {
        stackTaken = false;
    }
}

void Reload::StartTask() {
    TryAddStack();
    SpellTask::StartTask();
}

void Reload::TryAddStack() {
    if (currentStackCount >= MaxStackCount()) {
        CompleteTask();
        return;
    }
    // The stage completes at once, yet the routine still starts: with 1 of 3 stacks the spell can
    // cast while the second and third come in, one cooldown each.
    if (HasStack()) CompleteTask();
    StartReloadRoutine();
}

void Reload::StartReloadRoutine() {
    if (reloading || !Host()->IsActive()) return;
    reloading = true;
    // A routine that ends in its first step may start the next one: keep the handle of the one that runs.
    const int generation = ++routineGeneration;
    // With no cooldown and stacks still missing, the first step starts the next routine before
    // this call returns; generation 1 then finds 2 and leaves the newer handle alone.
    const RoutineHandle started = StartRoutine(ReloadCoroutine());
    if (generation == routineGeneration) reloadRoutine = started;
}

void Reload::StopReloadRoutine() {
    reloadRoutine.Stop();
    reloadRoutine = {};
    reloading = false;
}

float Reload::FirstCooldown() const {
    const Ref<DebugManager> debug = GameDebug();
    if (debug && debug->noSpellCoolDown) return 0;
    return LeveledCooldownTime();
}

Routine Reload::ReloadCoroutine() {
    cooldownTimeLeft = FirstCooldown();
    while (true) {
        if (cooldownTimeLeft <= 0) {
            // A refill of every stack may have come in the meantime: never above the maximum.
            if (currentStackCount < MaxStackCount()) ++currentStackCount;
            // Cleared first, since TryAddStack leads back to StartReloadRoutine, which returns at
            // once while the flag is set.
            reloading = false;
            TryAddStack();
            co_return;
        }
        cooldownTimeLeft -= Time::Delta();
        co_await NextFrame();
    }
}

void Reload::CancelTask() {
    SpellTask::CancelTask();
    StopReloadRoutine();
}

void Reload::InterruptTask() {
    SpellTask::InterruptTask();
    StopReloadRoutine();
}

void Reload::ReloadAllStacks() {
    currentStackCount = MaxStackCount();
    StacksReloaded();
}

void AllStacksReload::Describe(Fields& f) {
    Reload::Describe(f);
    f("allReloadCooldown", allReloadCooldown);
    f("useClips", useClips);
    f("clips", clips);
}

float AllStacksReload::LeveledCooldownTime() const {
    return refillStacks ? allReloadCooldown.GetLeveledValue(Level()) : cooldown.GetLeveledValue(Level());
}

void AllStacksReload::TryAddStack() {
    if (currentStackCount >= MaxStackCount()) {
        CompleteTask();
        return;
    }
    // Raised before the routine starts, because FirstCooldown reads LeveledCooldownTime, which
    // picks the long cooldown by this flag. With 5 of 6 left the short pause runs and the count
    // stays 5; at 0 the long one runs and restores all 6.
    if (!HasStack()) refillStacks = true;
    StartReloadRoutine();
}

Routine AllStacksReload::ReloadCoroutine() {
    // A refill that begins while the caster's weapon reloads its rounds tells so, for the reload to be shown.
    const Ref<ActorEntity> owner = spell ? spell->ImpactOwnerActor() : nullptr;
    Ref<PlayerClipsAndAmmoController> ammo;
    if (owner && owner->TryGetActorComponent(ammo) && ammo->IsReloading()) OnAmmoStarted();
    cooldownTimeLeft = FirstCooldown();
    while (true) {
        if (cooldownTimeLeft <= 0) {
            reloading = false;
            if (refillStacks) {
                // Out of clips, the stage is not completed and refillStacks stays set, so
                // IsOnCooldown keeps answering true.
                if (useClips && (!clips || !clips->HasClips())) {
                    OnAmmoEnded();
                    co_return;
                }
                if (useClips) clips->RemoveClip();
                currentStackCount = MaxStackCount();
                refillStacks = false;
            }
            CompleteTask();
            co_return;
        }
        cooldownTimeLeft -= Time::Delta();
        co_await NextFrame();
    }
}

void AllStacksReload::CancelTask() {
    Reload::CancelTask();
    refillStacks = false;
}

} // namespace Torvane
