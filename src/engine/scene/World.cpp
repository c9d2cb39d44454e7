/*
 * Owns the one current world and drives its frames. `Run` paces frames by the clock and `Step`
 * makes them of a fixed length; both call `Frame`, which moves time on and then runs systems,
 * component hooks, routines and destruction in a set order. Systems are made on demand, found
 * through a table by type index, and run by their order. The `Time` functions read the same
 * `FrameTime` that `Frame` and `RunFixedSteps` write, so they need a world to exist.
 */
#include "engine/scene/World.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Files.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace Torvane {
namespace {

World* currentWorld = nullptr;

// After a longer stall the game slows down, rather than running ever more fixed steps to catch up.
constexpr float LongestFrame = 1.f / 3;

FrameTime& CurrentTime() { return World::Current().GetTime(); }

} // namespace

World::World(const std::vector<std::filesystem::path>& moreContent) : scheduler(std::make_unique<Scheduler>()) {
    if (currentWorld) throw std::logic_error("there is a world already");
    content.AddFolder(Files::BakedFolder());
    content.AddFolder(Files::ContentFolder());
    for (const std::filesystem::path& folder : moreContent) content.AddFolder(folder);
    time.clockAtStart = Clock::Seconds();
    // Must be set before the first `Get`, which looks up and adds systems through the current
    // world.
    currentWorld = this;
    Get<SceneDirector>();
}

World::~World() {
    quitting = true;
    // Handlers already see `IsQuitting` as true. An exception from them is logged, as it must not
    // leave a destructor.
    Guarded("Quitting", Quitting);
    Get<SceneDirector>().DestroyAll();
    scheduler->RunDestruction();
    content.Unload();
    while (!systems.empty()) {
        // Newest first, so a system that was got in another's constructor outlives that other. It
        // is taken out of both tables before it is destroyed at the end of the pass: from then on
        // `Find` gives null for it, while older systems can still be found.
        const System last = std::move(systems.back());
        systems.pop_back();
        systemsByIndex[last.index] = nullptr;
    }
    // The scheduler and the current world outlast the systems, whose destructors can thus still
    // reach them.
    scheduler.reset();
    currentWorld = nullptr;
}

World& World::Current() {
    if (!currentWorld) throw std::logic_error("there is no world");
    return *currentWorld;
}

bool World::Exists() { return currentWorld; }

size_t World::NextSystemIndex() {
    // Counts for the whole process, not for one world, since each type keeps its index in a static
    // of its own.
    static size_t count = 0;
    return count++;
}

WorldSystem* World::FindSystem(size_t index) {
    return currentWorld && index < currentWorld->systemsByIndex.size() ? currentWorld->systemsByIndex[index] : nullptr;
}

WorldSystem& World::AddSystem(size_t index, int order, std::unique_ptr<WorldSystem> instance) {
    // Only ever grows. Index 5 in an empty table makes six slots, and the first five stay null
    // until their systems are made.
    systemsByIndex.resize(std::max(systemsByIndex.size(), index + 1));
    systemsByIndex[index] = instance.get();
    return *systems.emplace_back(System{index, order, std::move(instance)}).instance;
}

void World::RunSystems(const char* phase, void (WorldSystem::*step)()) {
    // Holds positions in `systems`, sorted anew only when some were added. Orders 0, -10, 0 run as
    // 1, 0, 2. A system made during a phase joins from the next phase on.
    if (runOrder.size() != systems.size()) {
        while (runOrder.size() < systems.size()) runOrder.push_back(runOrder.size());
        std::ranges::stable_sort(runOrder, {}, [&](size_t i) { return systems[i].order; });
    }
    for (const size_t i : runOrder) {
        WorldSystem& system = *systems[i].instance;
        try {
            (system.*step)();
        } catch (const std::exception& failure) {
            LogFailure(TypeName(typeid(system)) + "::" + phase, failure);
        }
    }
}

void World::Frame(float seconds) {
    using Phase = RunningRoutine::Phase;
    ++time.frame;
    time.unscaledDelta = seconds;
    time.unscaledNow += seconds;
    // The cap applies before the scale, and only to scaled time. A stall of 2 seconds moves
    // `unscaledNow` by 2, but `now` by a third of a second at scale 1.
    time.delta = std::min(seconds, LongestFrame) * time.scale;
    time.now += time.delta;

    RunSystems("BeginFrame", &WorldSystem::BeginFrame);
    scheduler->RunStarts();
    RunFixedSteps();
    scheduler->RunHook(FrameHook::Update);
    scheduler->RunRoutines(Phase::AfterUpdate);
    RunSystems("AfterUpdate", &WorldSystem::AfterUpdate);
    scheduler->RunHook(FrameHook::LateUpdate);
    RunSystems("AfterLateUpdate", &WorldSystem::AfterLateUpdate);
    scheduler->RunDestruction();
    RunSystems("Render", &WorldSystem::Render);
    scheduler->RunRoutines(Phase::EndOfFrame);
}

void World::RunFixedSteps() {
    // Time short of a whole step is left for later frames: 0.05 seconds from the start run two
    // steps and leave 0.01. The small margin keeps rounding from putting off a step that is due.
    while (time.fixedNow + Time::FixedStep <= time.now + 1e-6) {
        time.fixedNow += Time::FixedStep;
        time.inFixedStep = true;
        scheduler->RunHook(FrameHook::FixedUpdate);
        RunSystems("FixedStep", &WorldSystem::FixedStep);
        scheduler->RunRoutines(RunningRoutine::Phase::FixedStep);
        time.inFixedStep = false;
    }
}

void World::Step(float seconds, float frameSeconds) {
    // The 0.01 keeps a quotient just above a whole number from adding a frame: 5.0000001 gives 5,
    // while 2.5 still gives 3.
    for (int frames = int(std::ceil(seconds / frameSeconds - 0.01f)); frames > 0; --frames) {
        SteppedClock::Advance(frameSeconds);
        Frame(frameSeconds);
    }
}

int World::Run(const std::function<bool()>& until) {
    double last = Clock::Seconds(), due = last;
    while (!quitting && !(until && until())) {
        // A stepped clock with no target rate is given 50 frames a second, as without a limit
        // `due` would add nothing and no sleep would be asked for.
        const int rate = time.targetFrameRate > 0 || !Clock::IsStepped() ? time.targetFrameRate : 50;
        // Counted from the last due time, so that small delays do not add up. A late frame starts
        // the count afresh: at 50 a second, due at 1.00 and finished at 1.05, the next is due at
        // 1.05, with no burst to catch up.
        due = std::max(due + (rate > 0 ? 1.0 / rate : 0), Clock::Seconds());
        Clock::Sleep(std::max(0.0, due - Clock::Seconds()));
        const double now = Clock::Seconds();
        Frame(float(now - std::exchange(last, now)));
    }
    return exitCode;
}

void World::Quit(int code) {
    // The first call decides: `Quit(1)` and then `Quit(0)` exits with 1.
    if (!std::exchange(quitting, true)) exitCode = code;
}

void LogFailure(std::string_view what, const std::exception& failure) {
    Log::Error("[World] {0} failed: {1}", what, failure.what());
}

float Time::Now() { return float(PreciseNow()); }
double Time::PreciseNow() { return CurrentTime().inFixedStep ? CurrentTime().fixedNow : CurrentTime().now; }
float Time::Delta() { return CurrentTime().inFixedStep ? FixedStep : CurrentTime().delta; }
float Time::UnscaledNow() { return float(PreciseUnscaledNow()); }
double Time::PreciseUnscaledNow() { return CurrentTime().unscaledNow; }
// A fixed step lasts longer in real time when time runs slow. Time can be stopped by an earlier step of the frame.
float Time::UnscaledDelta() {
    if (!CurrentTime().inFixedStep) return CurrentTime().unscaledDelta;
    // At half speed a step of 0.02 lasts 0.04 real seconds. At scale 0 the division is avoided.
    return Scale() > 0 ? FixedStep / Scale() : FixedStep;
}
float Time::RealNow() { return float(Clock::Seconds() - CurrentTime().clockAtStart); }
int64_t Time::FrameCount() { return CurrentTime().frame; }
float Time::Scale() { return CurrentTime().scale; }
// Negative values and NaN fail the comparison and give 0. The current frame's `Delta` is already
// worked out, so it changes from the next frame on.
void Time::SetScale(float scale) { CurrentTime().scale = scale > 0 ? std::min(scale, 100.f) : 0; }
int Time::TargetFrameRate() { return CurrentTime().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { CurrentTime().targetFrameRate = framesPerSecond; }

} // namespace Torvane
