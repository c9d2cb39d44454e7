#pragma once

#include "engine/maths/Random.h"

namespace Torvane::AudioRandom {

// Sounds draw their variety from a stream of their own, so that whatever is heard, the game's own draws, and so
// its seeded runs, stay the same.
RandomGenerator& Generator();

inline int Range(int min, int top) { return Generator().Range(min, top); }
inline float Range(float min, float max) { return Generator().Range(min, max); }

} // namespace Torvane::AudioRandom
