#include "engine/scene/Routine.h"

#include "engine/scene/Component.h"
#include "engine/scene/RunningRoutine.h"
#include "engine/scene/World.h"

namespace Torvane {

bool RoutineHandle::IsRunning() const { return routine && !routine->HasEnded(); }

void RoutineHandle::Stop() const {
    if (routine) routine->Stop();
}

bool Routine::Promise::IsStopped() const { return running->HasEnded(); }

void Routine::Promise::Suspend(const RoutineWait& wait) {
    const bool real = wait.kind == RoutineWait::Kind::RealSeconds;
    running->wait = wait;
    running->waitingSinceFrame = Time::FrameCount();
    running->deadline = (real ? Time::PreciseUnscaledNow() : Time::PreciseNow()) + wait.seconds;
}

void Routine::Promise::Enter(Promise& inner) {
    inner.outer = this;
    inner.running = running;
    running->innermost = &inner;
    if (!(inner.self == running->owner)) ++running->othersAwaited;
}

RunningRoutine::RunningRoutine(Ref<Component> owner, Routine routine)
    : owner(owner), routine(std::move(routine)), innermost(&this->routine.frame.promise()) {
    innermost->running = this;
    if (!(innermost->self == owner)) ++othersAwaited;
}

bool RunningRoutine::HasEnded() const {
    if (stopped || !owner) return true;
    // Most routines await only their owner's own, which live as long as it does.
    if (othersAwaited == 0) return false;
    for (const Routine::Promise* promise = innermost; promise; promise = promise->outer)
        if (!promise->self) return true;
    return false;
}

void RunningRoutine::Resume() {
    executing = true;
    while (!HasEnded()) {
        Routine::Promise& current = *innermost;
        std::coroutine_handle<Routine::Promise>::from_promise(current).resume();
        if (!current.finished) {
            if (innermost == &current) break;
        } else if (current.outer) {
            innermost = current.outer;
            if (!(current.self == owner)) --othersAwaited;
        } else {
            stopped = true;
            if (current.failure) Fail(current.failure);
        }
    }
    executing = false;
}

void RunningRoutine::ResumeIfDue(Phase phase) {
    using Kind = RoutineWait::Kind;
    // Most routines wait for another phase, which is told before the chain of promises is walked.
    const Phase own = wait.kind == Kind::FixedStep    ? Phase::FixedStep
                      : wait.kind == Kind::EndOfFrame ? Phase::EndOfFrame
                                                      : Phase::AfterUpdate;
    if (executing || phase != own) return;
    // A wait for time is told before the chain is walked too; a condition is tested only once the chain holds, since
    // it may read what the routine's owner holds.
    const bool timed = wait.kind != Kind::Condition;
    if ((timed && !IsDue(phase)) || HasEnded()) return;
    try {
        if (timed || IsDue(phase)) Resume();
    } catch (const std::exception&) {
        Fail(std::current_exception());
    }
}

bool RunningRoutine::IsDue(Phase phase) const {
    using Kind = RoutineWait::Kind;
    if (wait.kind == Kind::FixedStep) return phase == Phase::FixedStep;
    if (wait.kind == Kind::EndOfFrame) return phase == Phase::EndOfFrame;
    if (phase != Phase::AfterUpdate || Time::FrameCount() == waitingSinceFrame) return false;

    // Frame times are floats, so that fifty steps fall just short of a second.
    constexpr double Slack = 1e-4;
    switch (wait.kind) {
    case Kind::Seconds: return Time::PreciseNow() + Slack >= deadline;
    case Kind::RealSeconds: return Time::PreciseUnscaledNow() + Slack >= deadline;
    case Kind::Condition: return wait.test(wait.condition);
    default: return true;
    }
}

void RunningRoutine::Fail(std::exception_ptr failure) {
    stopped = true;
    Guarded(owner ? "A routine of " + owner->ClassName() + " on " + owner->Host()->Path() : "A routine",
            [&] { std::rethrow_exception(failure); });
}

} // namespace Torvane
