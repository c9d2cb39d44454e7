#pragma once

#include <cstdint>

namespace Torvane {

// Between seconds and the network's ticks of 100 ns.
namespace NetworkApi::TimeConverter {

constexpr double SecondsPerTick = 1e-07;

// Cut toward zero; what no tick count can hold gives 0.
constexpr int64_t ToTicks(float seconds) {
    const float ticks = seconds * 1e7f;
    return ticks > -9e18f && ticks < 9e18f ? int64_t(ticks) : 0;
}

constexpr float ToSeconds(int64_t ticks) { return float(double(ticks) * SecondsPerTick); }

} // namespace NetworkApi::TimeConverter

namespace TimeConverter = NetworkApi::TimeConverter;

} // namespace Torvane
