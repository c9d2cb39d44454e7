#pragma once

#include "foundation/tuning/RemoteSettableValue.h"

#include <cstdint>

namespace Torvane {

// A number that grows with a level. Content gives the base alone, [base, per level], or a record of the two members.
// Since all have the same two keys, one without a "$group" of its own makes one from the inherited group and its
// field's name: the "cooldown" of "fireball" is tuned in "fireball_cooldown".
template <class Tunable> struct LevelingValue {
    Tunable baseValue{"value", 0};
    Tunable valuePerLevel{"level_value", 0};

    void Describe(Fields& f) {
        f("baseValue", baseValue);
        f("valuePerLevel", valuePerLevel);
    }
    void ReadField(const FieldSource& source);
};

struct LevelingFloat : LevelingValue<RemoteSettableFloat> {
    float GetLeveledValue(int level) const { return baseValue.value + valuePerLevel.value * float(level); }
};

struct LevelingInt : LevelingValue<RemoteSettableInt> {
    // Wraps around on overflow.
    int GetLeveledValue(int level) const { return int(baseValue.value + std::int64_t(level) * valuePerLevel.value); }
};

} // namespace Torvane
