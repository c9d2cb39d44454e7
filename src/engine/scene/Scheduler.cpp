#include "engine/scene/Scheduler.h"

#include "engine/scene/Component.h"
#include "engine/scene/Profiler.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <bit>
#include <chrono>

namespace Torvane {

namespace {

// How many listed components ahead the dispatch of a hook asks for.
constexpr size_t FetchAhead = 4;

} // namespace

// Calls the hook, and times it while the profiler records.
void Scheduler::Run(Profiler* profiler, Component& component, const char* name, void (Component::*hook)()) {
    if (!profiler) return component.CallHook(name, hook);
    const auto start = std::chrono::steady_clock::now();
    const std::string className = component.ClassName();
    component.CallHook(name, hook);
    profiler->Add(className, name, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

Scheduler& Scheduler::Current() { return World::Current().GetScheduler(); }

void Scheduler::Schedule(Component& component) {
    if (!component.started) return List(component, FrameHook::Start);
    for (const FrameHook hook : {FrameHook::FixedUpdate, FrameHook::Update, FrameHook::LateUpdate})
        List(component, hook);
}

void Scheduler::List(Component& component, FrameHook hook) {
    if ((component.scheduledHooks | component.leftHooks | component.componentClass->unusedHooks) & uint8_t(hook))
        return;
    component.scheduledHooks |= uint8_t(hook);
    listed[hook][component.componentClass->info->hookOrder].push_back(&component);
}

bool Scheduler::Stays(const Ref<Component>& component, FrameHook hook) {
    const Component* listedComponent = component.Get();
    return listedComponent && listedComponent->running &&
           !((listedComponent->leftHooks | listedComponent->componentClass->unusedHooks) & uint8_t(hook));
}

bool Scheduler::Unlist(const Ref<Component>& component, FrameHook hook) {
    if (!component) return true;
    if (Stays(component, hook)) return false;
    component->scheduledHooks &= ~uint8_t(hook);
    return true;
}

RunningRoutine& Scheduler::Add(Ref<Component> owner, Routine routine) {
    return *routines.emplace_back(std::make_unique<RunningRoutine>(owner, std::move(routine)));
}

void Scheduler::Destroy(Ref<Object> target, float delay) {
    doomed.push_back({target, delay > 0 ? Time::PreciseNow() + delay - 1e-4 : 0});
}

void Scheduler::Bury(std::unique_ptr<Object> remains) { buried.push_back(std::move(remains)); }

void Scheduler::RunStarts() {
    Profiler* const profiler = Profiler::Recording();
    while (!listed[FrameHook::Start].empty()) {
        for (const auto& [order, components] : std::exchange(listed[FrameHook::Start], {})) {
            for (const Ref<Component>& component : components) {
                if (Unlist(component, FrameHook::Start)) continue;
                component->started = true;
                Schedule(*component);
                Run(profiler, *component, "WhenStarted", &Component::WhenStarted);
            }
        }
    }
}

void Scheduler::RunHook(FrameHook hook) {
    RunStarts();
    const auto [name, method] = hook == FrameHook::FixedUpdate ? std::pair("FixedUpdate", &Component::FixedUpdate)
                                : hook == FrameHook::Update    ? std::pair("Update", &Component::Update)
                                                               : std::pair("LateUpdate", &Component::LateUpdate);
    Profiler* const profiler = Profiler::Recording();
    for (auto& [order, components] : listed[hook]) {
        // Each is judged just after its call, while it is at hand. Only if one of them would go, or a listed
        // component started or stopped running meanwhile, are they all judged again at the end, by what they are
        // then: one that stops after its turn goes, and one that runs again keeps its place.
        uint64_t& changes = runningChanges[std::countr_zero(uint8_t(hook))];
        const uint64_t changesBefore = changes;
        bool allStay = true;
        for (size_t i = 0, count = components.size(); i < count; ++i) {
            // The lists are long and their components lie apart: the next few are fetched while this one runs.
            if (i + FetchAhead < count) components[i + FetchAhead].Prefetch();
            if (Component* component = components[i].Get();
                component && component->running && !(component->sleepingHooks & uint8_t(hook)))
                Run(profiler, *component, name, method);
            allStay = allStay && Stays(components[i], hook);
        }
        if (allStay && changes == changesBefore) continue;
        std::erase_if(components, [hook](const Ref<Component>& component) { return Unlist(component, hook); });
    }
}

void Scheduler::RunRoutines(RunningRoutine::Phase phase) {
    // Most are not due in this phase, and telling that reads each routine, which lie apart: the next few are fetched
    // while this one is asked.
    for (size_t i = 0, count = routines.size(); i < count; ++i) {
        if (i + FetchAhead < count) __builtin_prefetch(routines[i + FetchAhead].get());
        routines[i]->ResumeIfDue(phase);
    }
}

void Scheduler::RunDestruction() {
    // Destroy hooks may doom more, which goes in the same frame.
    for (size_t i = 0; i < doomed.size(); ++i) {
        if (doomed[i].when > Time::PreciseNow()) continue;
        const Ref<Object> target = doomed[i].target;
        if (const auto object = target.As<SceneObject>()) object->DestroyNow();
        if (const auto component = target.As<Component>()) component->host->Remove(*component);
    }
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.target; });

    // A routine's locals go first, while the component that they may point into is still in memory.
    std::vector<std::unique_ptr<RunningRoutine>> ended;
    for (size_t i = 0, count = routines.size(); i < count; ++i) {
        if (i + FetchAhead < count) __builtin_prefetch(routines[i + FetchAhead].get());
        if (routines[i]->HasEnded()) ended.push_back(std::move(routines[i]));
    }
    std::erase(routines, nullptr);
    ended.clear();
    while (!buried.empty()) std::exchange(buried, {});
}

} // namespace Torvane
