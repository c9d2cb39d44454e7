#pragma once

#include "engine/scene/ComponentClass.h"
#include "engine/scene/RunningRoutine.h"

#include <map>
#include <memory>
#include <vector>

namespace Torvane {

// Keeps who is due for what in a frame: per-frame hooks, routines and destruction.
class Profiler;

class Scheduler {
public:
    static Scheduler& Current();

    // Lists an enabled component for its start, or for the per-frame hooks that its class uses.
    void Schedule(Component& component);
    RunningRoutine& Add(Ref<Component> owner, Routine routine);
    // A scene object or a single component.
    void Destroy(Ref<Object> target, float delay);
    // Holds the memory of something destroyed, whose code may still be on the stack, until the frame's end.
    void Bury(std::unique_ptr<Object> remains);

    void RunStarts();
    void RunHook(FrameHook hook);
    void RunRoutines(RunningRoutine::Phase phase);
    void RunDestruction();

private:
    // By hook order, and then in the order of listing.
    using Listed = std::map<int, std::vector<Ref<Component>>>;

    struct Doomed {
        Ref<Object> target;
        double when;
    };

    void List(Component& component, FrameHook hook);
    static void Run(Profiler* profiler, Component& component, const char* name, void (Component::*hook)());
    static bool Unlist(const Ref<Component>& component, FrameHook hook);

    std::map<FrameHook, Listed> listed;
    std::vector<std::unique_ptr<RunningRoutine>> routines;
    std::vector<Doomed> doomed;
    std::vector<std::unique_ptr<Object>> buried;
};

} // namespace Torvane
