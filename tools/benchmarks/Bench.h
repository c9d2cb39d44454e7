#pragma once

#include <functional>
#include <string>

namespace Torvane {

// Prints the line `name value`. A name ends in its unit: `physics.ray_us`.
void ReportFigure(const std::string& name, double value);

// Repeats the work until its timing is steady, and returns the processor time of one run on this thread.
double MeasureMicroseconds(const std::function<void()>& work);

// A UDP port of the loopback that nothing holds right now.
int FreeLoopbackPort();

bool RegisterBench(const char* name, void (*run)());

} // namespace Torvane

// Defines a benchmark, which measures what it likes, whole processes included, and reports its figures:
//     BENCH(packets) { ReportFigure("packets.write_us", MeasureMicroseconds([&] { ... })); }
#define BENCH(name)                                                                                                    \
    static void Bench_##name();                                                                                        \
    [[maybe_unused]] static const bool benchRegistered_##name = ::Torvane::RegisterBench(#name, Bench_##name);         \
    static void Bench_##name()
