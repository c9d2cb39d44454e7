/*
 * Derives its values from Bits, whose counter is the only state, so the order of draws decides
 * what a seed yields.
 */
#include "engine/maths/Random.h"

#include <random>

namespace Torvane {

RandomGenerator& RandomGenerator::operator=(const RandomGenerator& other) {
    state = other.state.load();
    return *this;
}

// SplitMix64: its whole state is one counter, so threads can share it without a lock.
std::uint64_t RandomGenerator::Bits() {
    constexpr std::uint64_t Stride = 0x9E3779B97F4A7C15;
    // fetch_add returns the old count, so the stride is added again here. Threads that call at
    // once still get different counts.
    std::uint64_t bits = state.fetch_add(Stride, std::memory_order_relaxed) + Stride;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int RandomGenerator::Range(int min, int top) {
    // 64 bits keep the widest span from overflowing. A top below min counts down: Range(5, 2)
    // gives 5, 4 or 3.
    const std::int64_t span = std::int64_t(top) - min;
    return span == 0 ? min : int(min + std::int64_t(Bits() % std::uint64_t(std::abs(span))) * (span < 0 ? -1 : 1));
}

float RandomGenerator::Range(float min, float max) { return std::lerp(min, max, Value()); }

float RandomGenerator::Value() { return float(Bits() >> 40) / float((1 << 24) - 1); }

Vector2 RandomGenerator::InUnitCircle() {
    const float angle = Range(0.f, 2 * Pi);
    // The square root spreads points evenly over the area instead of crowding them at the centre.
    return Vector2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vector3 RandomGenerator::InUnitSphere() {
    const Vector3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Vector3 RandomGenerator::OnUnitSphere() {
    // An evenly drawn height gives an even spread over the sphere's surface.
    const float height = Range(-1.f, 1.f), angle = Range(0.f, 2 * Pi), radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

RandomGenerator& Random::Generator() {
    static RandomGenerator generator(std::random_device{}());
    return generator;
}

} // namespace Torvane
