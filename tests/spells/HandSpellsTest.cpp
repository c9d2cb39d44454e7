#include "support/SpellRange.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Each spell is cast by a shipped player at a foe of another peer in a real room, does what it says, and leaves
// no marker behind once it is done.
TEST(HandSpells, EachStrikesTheFoeItIsAimedAt) { SpellRange::CastEach(SpellRange::HandSpells()); }

TEST(HandSpells, EachUltimateStrikesOrCallsUpWhatItSays) { SpellRange::CastEach(SpellRange::Ultimates()); }

TEST(UtilitySpells, EachMakesWhatItSays) { SpellRange::CastEach(SpellRange::Utilities()); }

TEST(LootSpells, EachStrikesTheFoeOrHealsItsCaster) { SpellRange::CastEach(SpellRange::LootSpells()); }

} // namespace
} // namespace Torvane
