/*
 * Carries a component through its life and runs its routines. Refresh compares the component's
 * flags with the state of its object and calls the hooks that are due. SetEnabled and Retire
 * change a flag and leave the rest to it. What holds for a whole class, such as its operations and
 * unused hooks, is kept once in a ComponentClass.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

#include <typeindex>
#include <unordered_map>

namespace Torvane {

// typeid looks at the object's real class, so this must not be called from a base constructor.
// References into the map stay valid as it grows.
ComponentClass& ComponentClass::Of(const Component& component) {
    static std::unordered_map<std::type_index, ComponentClass> classes;
    ComponentClass& found = classes[typeid(component)];
    if (!found.info) found.info = ClassInfo::Find(typeid(component));
    return found;
}

const std::string& Component::ClassName() const { return componentClass->info->name; }

void Component::SetEnabled(bool value) {
    // Before creation only the flag is kept, and the Refresh that creates the component reads it.
    if (std::exchange(enabled, value) != value && created) Refresh();
}

void Component::DestroyComponent() { Scheduler::Current().Destroy(this, 0); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (retired) return {};
    if (!host->IsActive()) {
        Log::Warning("[{0}] No routine starts on the inactive object {1}", ClassName(), host->Path());
        return {};
    }
    std::erase_if(routines, [](const RoutineHandle& old) { return !old.IsRunning(); });
    RunningRoutine& started = Scheduler::Current().Add(this, std::move(routine));
    // The handle is copied before the routine runs, because its first stretch may start or stop
    // other routines and so move or clear the list.
    const RoutineHandle handle = routines.emplace_back(&started);
    started.Resume();
    return handle;
}

void Component::StopAllRoutines() {
    for (const RoutineHandle& routine : routines) routine.Stop();
    routines.clear();
}

RoutineHandle Component::CallAfter(float seconds, std::function<void()> call) {
    return StartRoutine(Delayed(seconds, std::move(call)));
}

RoutineHandle Component::CallRepeating(float firstAfter, float interval, std::function<void()> call) {
    return StartRoutine(Repeated(firstAfter, interval, std::move(call)));
}

// The parameters are taken by value since the routine outlives the call that made it, and
// references would dangle.
Routine Component::Delayed(float seconds, std::function<void()> call) {
    co_await Seconds(seconds);
    call();
}

Routine Component::Repeated(float firstAfter, float interval, std::function<void()> call) {
    // Counting from the due time keeps delays from adding up: due at 10 with an interval of 0.5
    // and called at 10.02, it is next due at 10.5. If it is only called at 11.2, it goes on from
    // there and the missed calls are dropped.
    for (double due = Time::PreciseNow() + firstAfter;; due = std::max(due + interval, Time::PreciseNow())) {
        co_await Seconds(float(due - Time::PreciseNow()));
        Guarded(ClassName(), call);
    }
}

const Operation* Component::FindOperation(std::string_view name) {
    // The table is built once, from whichever component asks first, and serves its whole class, so
    // DescribeOperations must not depend on one component's state.
    if (!componentClass->operations) {
        Operations& op = componentClass->operations.emplace();
        op("SetEnabled", &Component::SetEnabled);
        op("SetActive", &Component::SetHostActive);
        DescribeOperations(op);
    }
    return componentClass->operations->Find(name);
}

// The mark goes on the class, since what one component does not override, none of its class does.
void Component::FixedUpdate() { componentClass->unusedHooks |= uint8_t(FrameHook::FixedUpdate); }
void Component::Update() { componentClass->unusedHooks |= uint8_t(FrameHook::Update); }
void Component::LateUpdate() { componentClass->unusedHooks |= uint8_t(FrameHook::LateUpdate); }

void Component::LeaveHook(FrameHook hook) { leftHooks |= uint8_t(hook); }

// Gives whichever hooks bring the component in line with its object. Any hook may change that again.
void Component::Refresh() {
    if (!retired && !created && host->IsActive()) {
        // Set before the hook, which may call SetEnabled and so come back here; otherwise
        // WhenCreated would run twice.
        created = true;
        CallHook("WhenCreated", &Component::WhenCreated);
    }
    const bool shouldRun = created && !retired && IsActiveAndEnabled();
    // The new state is stored before any hook runs, so a nested Refresh sees it and calls only
    // what has changed since.
    if (std::exchange(running, shouldRun) == shouldRun) return;
    if (scheduledHooks && World::Exists()) Scheduler::Current().NoteRunningChange(scheduledHooks);
    if (running) {
        Scheduler::Current().Schedule(*this);
        CallHook("WhenEnabled", &Component::WhenEnabled);
    } else {
        CallHook("WhenDisabled", &Component::WhenDisabled);
    }
}

void Component::Retire() {
    // With `retired` set first, Refresh can only disable, and no hook below can start a new
    // routine. Later calls do nothing.
    if (std::exchange(retired, true)) return;
    Refresh();
    if (created) CallHook("WhenDestroyed", &Component::WhenDestroyed);
    StopAllRoutines();
}

// A standard exception is logged and goes no further, so a failing WhenDisabled does not keep
// Retire from calling WhenDestroyed.
void Component::CallHook(const char* name, void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (const std::exception& failure) {
        LogFailure(fmt::format("{}::{} on {}", ClassName(), name, host->Path()), failure);
    }
}

} // namespace Torvane
