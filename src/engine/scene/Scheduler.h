#pragma once

#include "engine/scene/ComponentClass.h"
#include "engine/scene/RunningRoutine.h"

#include <array>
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

    // To be called whenever a component starts or stops running, with the hooks that it was listed for then.
    void NoteRunningChange(uint8_t listedHooks) {
        for (size_t hook = 0; hook < runningChanges.size(); ++hook) runningChanges[hook] += (listedHooks >> hook) & 1;
    }

private:
    // By hook order, and then in the order of listing.
    using Listed = std::map<int, std::vector<Ref<Component>>>;

    struct Doomed {
        Ref<Object> target;
        double when;
    };

    void List(Component& component, FrameHook hook);
    static void Run(Profiler* profiler, Component& component, const char* name, void (Component::*hook)());
    // Whether a listed component is still due for the hook.
    static bool Stays(const Ref<Component>& component, FrameHook hook);
    static bool Unlist(const Ref<Component>& component, FrameHook hook);

    std::map<FrameHook, Listed> listed;
    std::vector<std::unique_ptr<RunningRoutine>> routines;
    std::vector<Doomed> doomed;
    std::vector<std::unique_ptr<Object>> buried;
    // By hook, how often a component listed for it has started or stopped running.
    std::array<uint64_t, 4> runningChanges{};
};

} // namespace Torvane
