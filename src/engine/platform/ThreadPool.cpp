/*
 * Queues jobs under one mutex and runs them outside it, on workers or, while the clock is stepped,
 * through RunSteppedJobs. Both ways go through RunNext, which keeps the count that WaitUntilIdle
 * watches.
 */
#include "engine/platform/ThreadPool.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Torvane {

// hardware_concurrency may return 0, which would leave jobs without a worker.
ThreadPool::ThreadPool(unsigned maxThreads) : maxThreads(std::max(maxThreads, 1u)) {}

ThreadPool::~ThreadPool() {
    WaitUntilIdle();
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    jobAdded.notify_all();
    for (std::thread& worker : workers) worker.join();
}

void ThreadPool::Run(std::function<void()> job) {
    const std::scoped_lock lock(mutex);
    if (Clock::IsStepped()) {
        steppedJobs.push_back(std::move(job));
        return;
    }
    jobs.push_back(std::move(job));
    // Starts a worker only if the present ones cannot cover the work: with one worker busy and one
    // job queued, 1 < 2 starts a second, up to maxThreads.
    if (workers.size() < std::min<std::size_t>(maxThreads, running + jobs.size()))
        workers.emplace_back(&ThreadPool::Work, this);
    jobAdded.notify_one();
}

void ThreadPool::WaitUntilIdle() {
    RunSteppedJobs();
    std::unique_lock lock(mutex);
    jobFinished.wait(lock, [this] { return jobs.empty() && running == 0; });
}

void ThreadPool::Work() {
    std::unique_lock lock(mutex);
    while (true) {
        jobAdded.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (jobs.empty()) return;
        RunNext(jobs, lock);
    }
}

// Takes a non-empty queue and a held lock, and returns with the lock held again. The job runs
// unlocked, so it may call Run itself.
void ThreadPool::RunNext(Jobs& queue, std::unique_lock<std::mutex>& lock) {
    std::function<void()> job = std::move(queue.front());
    queue.pop_front();
    ++running;
    lock.unlock();
    try {
        job();
    } catch (const std::exception& error) {
        Log::Error("[ThreadPool] A job failed: {0}", error.what());
    }
    job = nullptr; // What it captured may take locks of its own when it goes.
    lock.lock();
    --running;
    jobFinished.notify_all();
}

void ThreadPool::RunSteppedJobs() {
    std::unique_lock lock(mutex);
    while (!steppedJobs.empty()) RunNext(steppedJobs, lock);
}

} // namespace Torvane
