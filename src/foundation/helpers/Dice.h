/*
 * Forwards rolls to the shared random generator, with the one-argument forms starting from zero.
 */
#pragma once

#include "engine/maths/Random.h"

// Draws that include both ends.
namespace Torvane::Dice {

// The integer Range stops short of its upper end, hence the 1. At the largest int that sum would
// overflow.
inline int RandomInt(int l, int r) { return Random::Range(l, r == std::numeric_limits<int>::max() ? r : r + 1); }
inline int RandomInt(int r) { return RandomInt(0, r); }
inline float RandomFloat(float l, float r) { return Random::Range(l, r); }
inline float RandomFloat(float r) { return RandomFloat(0, r); }

} // namespace Torvane::Dice
