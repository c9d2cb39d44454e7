#pragma once

#include "engine/core/Ref.h"

#include <coroutine>
#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Torvane {

class RunningRoutine;

// What a routine can `co_await`, beside a named `Routine` or `RoutineHandle`. All but `Until` always suspend.
struct NextFrame {};
struct NextFixedStep {};
struct EndOfFrame {};
struct Seconds {
    explicit Seconds(float seconds) : seconds(seconds) {}
    float seconds;
};
struct RealSeconds {
    explicit RealSeconds(float seconds) : seconds(seconds) {}
    float seconds;
};
// Tested at once and then every frame: `co_await Until([&] { return door->IsOpen(); });`.
template <class Condition> struct Until {
    static_assert(std::is_trivially_copyable_v<Condition>, "capture by reference: g++ 12 mishandles owning captures");
    explicit Until(Condition condition) : condition(condition) {}
    Condition condition;
};

// Names a started routine, and reads false once that has ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(Ref<RunningRoutine> routine) : routine(routine) {}

    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // Only marks: a routine that stops itself goes on to its next wait.
    void Stop() const;

private:
    Ref<RunningRoutine> routine;
};

// A suspended routine's reason to wait.
struct RoutineWait {
    enum class Kind { Frame, FixedStep, EndOfFrame, Seconds, RealSeconds, Condition };

    Kind kind = Kind::Frame;
    double seconds = 0;
    bool (*test)(void* condition) = nullptr;
    void* condition = nullptr;
};

// A member coroutine of an `Object`. It does nothing until a component starts it or another routine awaits it, and
// is never resumed once its object is gone.
class [[nodiscard]] Routine {
public:
    class Promise;

    Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(frame, other.frame);
        return *this;
    }
    ~Routine() {
        if (frame) frame.destroy();
    }

private:
    friend class RunningRoutine;
    explicit Routine(std::coroutine_handle<Promise> frame) : frame(frame) {}

    std::coroutine_handle<Promise> frame;
};

class Routine::Promise {
    struct Waiter {
        Promise& promise;
        RoutineWait wait;

        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<>) const { promise.Suspend(wait); }
        void await_resume() const {}
    };

    template <class Condition> struct ConditionWaiter {
        Promise& promise;
        Condition condition;

        static bool Test(void* condition) { return bool((*static_cast<Condition*>(condition))()); }
        bool await_ready() { return !promise.IsStopped() && Test(&condition); }
        void await_suspend(std::coroutine_handle<>) {
            promise.Suspend({RoutineWait::Kind::Condition, 0, Test, &condition});
        }
        void await_resume() const {}
    };

    struct NestedWaiter {
        Promise &outer, &inner;

        bool await_ready() const { return inner.finished; }
        void await_suspend(std::coroutine_handle<>) const { outer.Enter(inner); }
        void await_resume() const {
            if (inner.failure) std::rethrow_exception(inner.failure);
        }
    };

    struct HasEnded {
        RoutineHandle other;
        bool operator()() const { return !other.IsRunning(); }
    };

public:
    template <class Self, class... Args> explicit Promise(Self& self, Args&...) : self(Ref(&self)) {}

    Routine get_return_object() { return Routine(std::coroutine_handle<Promise>::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
        finished = true;
        return {};
    }
    void return_void() const {}
    void unhandled_exception() { failure = std::current_exception(); }

    Waiter await_transform(NextFrame) { return {*this, {RoutineWait::Kind::Frame}}; }
    Waiter await_transform(NextFixedStep) { return {*this, {RoutineWait::Kind::FixedStep}}; }
    Waiter await_transform(EndOfFrame) { return {*this, {RoutineWait::Kind::EndOfFrame}}; }
    Waiter await_transform(Seconds wait) { return {*this, {RoutineWait::Kind::Seconds, wait.seconds}}; }
    Waiter await_transform(RealSeconds wait) { return {*this, {RoutineWait::Kind::RealSeconds, wait.seconds}}; }
    template <class Condition> ConditionWaiter<Condition> await_transform(Until<Condition> wait) {
        return {*this, wait.condition};
    }
    NestedWaiter await_transform(Routine& inner) { return {*this, inner.frame.promise()}; }
    ConditionWaiter<HasEnded> await_transform(const RoutineHandle& other) { return {*this, {other}}; }

    // g++ 12 corrupts the heap when the awaited expression holds a temporary with a destructor. Name it first:
    // `Routine fade = Fade(); co_await fade;`.
    void await_transform(Routine&&) = delete;
    void await_transform(RoutineHandle&&) = delete;

private:
    friend class RunningRoutine;

    bool IsStopped() const;
    void Suspend(const RoutineWait& wait);
    void Enter(Promise& inner);

    RefBase self;
    RunningRoutine* running = nullptr;
    Promise* outer = nullptr;
    std::exception_ptr failure;
    bool finished = false;
};

} // namespace Torvane

template <class Self, class... Args> struct std::coroutine_traits<Torvane::Routine, Self, Args...> {
    static_assert(std::is_base_of_v<Torvane::Object, std::remove_cvref_t<Self>>,
                  "a routine is a member of an Object: a lambda's captures would not outlive its first wait");
    static_assert(!((std::is_reference_v<Args> || std::is_pointer_v<Args> || std::is_same_v<Args, std::string_view>) ||
                    ...),
                  "a routine outlives its caller: take values and handles");
    using promise_type = Torvane::Routine::Promise;
};
