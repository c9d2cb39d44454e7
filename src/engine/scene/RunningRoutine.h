#pragma once

#include "engine/scene/Routine.h"

#include <cstdint>

namespace Torvane {

class Component;

// A started routine, with the chain of routines that it is awaiting.
class RunningRoutine : public Object {
public:
    enum class Phase { FixedStep, AfterUpdate, EndOfFrame };

    RunningRoutine(Ref<Component> owner, Routine routine);

    bool HasEnded() const;
    void Stop() { stopped = true; }
    // Runs to the next wait.
    void Resume();
    void ResumeIfDue(Phase phase);

private:
    friend class Routine::Promise;

    bool IsDue(Phase phase) const;
    void Fail(std::exception_ptr failure);

    Ref<Component> owner;
    Routine routine;
    Routine::Promise* innermost;
    // How many routines of the chain belong to another object than the owner.
    int othersAwaited = 0;
    RoutineWait wait;
    int64_t waitingSinceFrame = 0;
    double deadline = 0;
    bool stopped = false, executing = false;
};

} // namespace Torvane
