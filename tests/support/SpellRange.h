#pragma once

#include "combat/impacts/ImpactDataId.h"

#include <string>
#include <vector>

namespace Torvane {

// A range in a real room: a shipped player of one peer casts spells at players of another, on flat ground.
namespace SpellRange {

// Where the foes stand, straight ahead of the caster, and one more off to the side.
constexpr float FoeDistances[] = {3.5f, 8, 10, 18};
constexpr int PlayerFoe = 4;
// A row whose spell may strike any of them.
constexpr int AnyFoe = 5;

// What a cast must be seen to do: hurt that foe, or leave an object of that name in the room.
struct Row {
    ImpactDataId spell;
    int foe = -1;
    std::string object = {};
    // Held for so long before it is let go, for the spells that wait for the release.
    float hold = 0;
    // For the tour: how long after the release its picture is taken, in flight or at impact.
    float picture = 0.3f;
    // Whether its caster, wounded, must be healed by it.
    bool heals = false;
};

// The shipped spells by kind, each with what it must be seen to do at the range.
std::vector<Row> HandSpells();
std::vector<Row> Ultimates();
std::vector<Row> Utilities(); // and the dash
// The auto attacks with the turret's bolt, the weapon spells and the scroll spells.
std::vector<Row> AutoAttacks();
std::vector<Row> WeaponSpells();
std::vector<Row> ScrollSpells();
// The spells that only loot brings, and those that medkits cast.
std::vector<Row> LootSpells();

// Casts each spell in turn and checks what it did; with pictures, saves one of each as tour_spell_NAME, and of
// its marker while it is aimed as tour_marker_NAME.
void CastEach(const std::vector<Row>& rows, bool pictures = false);

} // namespace SpellRange

} // namespace Torvane
