/*
 * Keeps one smoothed frame time per world, from which the static readers derive their figures.
 */
#include "foundation/components/FpsCounter.h"

#include "engine/scene/World.h"

namespace Torvane {
namespace {

struct SmoothedFrameTime : WorldSystem {
    float deltaTime = 0;
};

} // namespace

REGISTER(FpsCounter);

float FpsCounter::Fps() {
    const float deltaTime = World::Get<SmoothedFrameTime>().deltaTime;
    return deltaTime > 0 ? 1 / deltaTime : 0;
}

float FpsCounter::MillisecondsPerFrame() { return World::Get<SmoothedFrameTime>().deltaTime * 1000; }

void FpsCounter::Update() {
    constexpr float Smoothing = 0.1f;
    float& deltaTime = World::Get<SmoothedFrameTime>().deltaTime;
    // Each frame closes a tenth of the gap: from 0, steady frames of 20 ms give 2 ms, then 3.8 ms.
    deltaTime += (Time::UnscaledDelta() - deltaTime) * Smoothing;
    FpsUpdated(Fps());
}

} // namespace Torvane
