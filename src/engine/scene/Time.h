#pragma once

#include <cstdint>

// The current world's time, in seconds. It stands still within a frame.
namespace Torvane::Time {

constexpr float FixedStep = 0.02f;

// Scaled. Inside a fixed step these are the step's own time and length.
float Now();
double PreciseNow();
float Delta();

float UnscaledNow();
double PreciseUnscaledNow();
float UnscaledDelta();

// Since the world began, by the clock: this one moves within a frame.
float RealNow();
int64_t FrameCount();

float Scale();
// Clamped to 0 to 100.
void SetScale(float scale);

int TargetFrameRate();
// Zero or less for no limit.
void SetTargetFrameRate(int framesPerSecond);

} // namespace Torvane::Time
