#pragma once

#include "engine/core/Clock.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Torvane {

// Runs jobs on worker threads, which it starts as they are needed. While the clock is stepped, jobs run in order
// on the thread that advances it. A job that throws is logged. Destruction finishes the jobs that are waiting.
class ThreadPool {
public:
    explicit ThreadPool(unsigned maxThreads = std::thread::hardware_concurrency());
    ~ThreadPool();

    void Run(std::function<void()> job);

    // Returns once every job has finished. Not to be called from a job.
    void WaitUntilIdle();

private:
    using Jobs = std::deque<std::function<void()>>;

    void Work();
    void RunNext(Jobs& queue, std::unique_lock<std::mutex>& lock);
    void RunSteppedJobs();

    const unsigned maxThreads;
    std::mutex mutex;
    std::condition_variable jobAdded, jobFinished;
    Jobs jobs, steppedJobs;
    std::size_t running = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
    ClockStepper stepper{[this] { RunSteppedJobs(); }};
};

} // namespace Torvane
