#pragma once

#include "engine/content/Content.h"
#include "engine/core/Event.h"
#include "engine/scene/Time.h"
#include "engine/scene/WorldSystem.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Torvane {

class Scheduler;

// What a world's `Time` functions read.
struct FrameTime {
    double now = 0, unscaledNow = 0, fixedNow = 0, clockAtStart = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
    int64_t frame = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

// Everything that lives on the main thread: content, scenes, systems and time. There is one at a time, and nothing
// of it is left when it is destroyed.
class World {
public:
    // With the shipped content, and then these folders on top of it.
    explicit World(const std::vector<std::filesystem::path>& moreContent = {});
    World(const World&) = delete;
    ~World();

    static World& Current();
    static bool Exists();

    template <std::derived_from<WorldSystem> T> static T& Get() {
        if (T* existing = Find<T>()) return *existing;
        int order = 0;
        if constexpr (requires { T::Order; }) order = T::Order;
        return static_cast<T&>(Current().AddSystem(SystemIndex<T>(), order, std::make_unique<T>()));
    }
    // Null if there is no world, or it has no such system: for destructors, and for what a headless run lacks.
    template <std::derived_from<WorldSystem> T> static T* Find() {
        return static_cast<T*>(FindSystem(SystemIndex<T>()));
    }

    Content& GetContent() { return content; }
    Scheduler& GetScheduler() { return *scheduler; }
    FrameTime& GetTime() { return time; }

    // Runs one frame that took so many real seconds.
    void Frame(float seconds);
    // Runs frames of one length until so much time has passed, advancing a stepped clock before each.
    void Step(float seconds, float frameSeconds = Time::FixedStep);
    // Runs frames by the clock and at the target frame rate until `Quit` or the condition; gives the exit code.
    int Run(const std::function<bool()>& until = {});
    void Quit(int exitCode = 0);
    bool IsQuitting() const { return quitting; }

    Event<bool> FocusChanged, PauseChanged;
    // Raised when the world is about to be destroyed, while everything in it still stands.
    Event<> Quitting;

private:
    struct System {
        size_t index;
        int order;
        std::unique_ptr<WorldSystem> instance;
    };

    template <class T> static size_t SystemIndex() {
        static const size_t index = NextSystemIndex();
        return index;
    }
    static size_t NextSystemIndex();
    static WorldSystem* FindSystem(size_t index);
    WorldSystem& AddSystem(size_t index, int order, std::unique_ptr<WorldSystem> instance);
    void RunSystems(const char* phase, void (WorldSystem::*step)());
    void RunFixedSteps();

    FrameTime time;
    Content content;
    std::unique_ptr<Scheduler> scheduler;
    std::vector<System> systems;
    std::vector<WorldSystem*> systemsByIndex;
    std::vector<size_t> runOrder;
    bool quitting = false;
    int exitCode = 0;
};

void LogFailure(std::string_view what, const std::exception& failure);

// Makes a call whose exception is logged and ends that call alone.
template <class Call> void Guarded(std::string_view what, Call&& call) {
    try {
        call();
    } catch (const std::exception& failure) {
        LogFailure(what, failure);
    }
}

} // namespace Torvane
