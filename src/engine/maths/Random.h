#pragma once

#include "engine/maths/Vector.h"

#include <atomic>
#include <cstdint>

namespace Torvane {

// A seeded stream of random numbers that is the same on every platform. Not for secrets.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) : state(seed) {}
    RandomGenerator(const RandomGenerator& other) : state(other.state.load()) {}
    RandomGenerator& operator=(const RandomGenerator& other);

    std::uint64_t Bits();
    // Never the top, unless both are equal.
    int Range(int min, int top);
    // Both ends can come up.
    float Range(float min, float max);
    // From 0 to 1, both included.
    float Value();
    Vector2 InUnitCircle();
    Vector3 InUnitSphere();
    Vector3 OnUnitSphere();

private:
    std::atomic<std::uint64_t> state;
};

// The generator that the whole game shares, safe on any thread. It differs from run to run until it is seeded.
namespace Random {

RandomGenerator& Generator();

inline void Seed(std::uint64_t seed) { Generator() = RandomGenerator(seed); }
inline int Range(int min, int top) { return Generator().Range(min, top); }
inline float Range(float min, float max) { return Generator().Range(min, max); }
inline float Value() { return Generator().Value(); }
inline Vector2 InUnitCircle() { return Generator().InUnitCircle(); }
inline Vector3 InUnitSphere() { return Generator().InUnitSphere(); }
inline Vector3 OnUnitSphere() { return Generator().OnUnitSphere(); }

} // namespace Random

} // namespace Torvane
