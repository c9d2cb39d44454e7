#pragma once

#include "ui/hud/choosers/AutoAttackChooser.h"

#include <vector>

namespace Torvane {

class PlayerSpellController;
class SpellWeaponUtil;

// The choice of the utility weapon before the match starts: a heal, a ward or a turret in its utility slot. The
// choice is kept for the next match too.
class WeaponUtilChooser : public AutoAttackChooser {
public:
    void Describe(Fields& f) override;

    void Init(Ref<PlayerController> localPlayer) override;
    void Show() override;
    void Choose(int id) override;
    const std::vector<Ref<SpellWeaponUtil>>& Weapons() const { return weapons; }

private:
    std::vector<Ref<SpellWeaponUtil>> weapons;
    Ref<PlayerSpellController> playerSpellController;
    int utilSpellSlotId = 0;
};

// The weapons that may be chosen: those of the library that are not banned, in its order.
std::vector<Ref<SpellWeaponUtil>> SelectableUtilWeapons();
// Of those, the one of the player's preset, or else the first; none when there are none.
Ref<SpellWeaponUtil> PresetOrFirstUtilWeapon(const std::vector<Ref<SpellWeaponUtil>>& weapons);
// The main spells' icons of those weapons, in their order.
std::vector<Ref<Texture>> UtilWeaponIcons(const std::vector<Ref<SpellWeaponUtil>>& weapons);

} // namespace Torvane
