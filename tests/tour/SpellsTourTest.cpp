#include "support/SpellRange.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Each spell cast at the range and pictured in flight or at impact, as tour_spell_NAME.
TEST(SpellsTour, EachHandSpellInFlightOrAtImpact) { SpellRange::CastEach(SpellRange::HandSpells(), true); }

TEST(SpellsTour, EachUltimateInFlightOrAtImpact) { SpellRange::CastEach(SpellRange::Ultimates(), true); }

TEST(SpellsTour, EachUtilityAtWork) { SpellRange::CastEach(SpellRange::Utilities(), true); }

TEST(SpellsTour, EachAutoAttackInFlightOrAtImpact) { SpellRange::CastEach(SpellRange::AutoAttacks(), true); }

TEST(SpellsTour, EachWeaponSpellInFlightOrAtImpact) { SpellRange::CastEach(SpellRange::WeaponSpells(), true); }

TEST(SpellsTour, EachScrollSpellInFlightOrAtImpact) { SpellRange::CastEach(SpellRange::ScrollSpells(), true); }

TEST(SpellsTour, EachLootAndMedkitSpellAtWork) { SpellRange::CastEach(SpellRange::LootSpells(), true); }

} // namespace
} // namespace Torvane
