/*
 * Offers the utility weapons in a pop-up list and loads the chosen one into its slot. The free
 * functions turn the game data's library into the list of weapons, the starting pick and the
 * icons. Init keeps that list and shows the pick on the main button, Show opens the entries, and
 * Choose loads one. They are tied together by position, as the id given to Choose is an index into
 * the list that Init stored. Init therefore has to run before the other two can do anything
 * useful.
 */
#include "ui/hud/choosers/WeaponUtilChooser.h"

#include "actors/player/PlayerController.h"
#include "combat/impacts/Impact.h"
#include "engine/content/Fields.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "shell/data/GameData.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/weapons/SpellWeapon.h"

namespace Torvane {

REGISTER(WeaponUtilChooser);

std::vector<Ref<SpellWeaponUtil>> SelectableUtilWeapons() {
    std::vector<Ref<SpellWeaponUtil>> weapons;
    const Ref<GameData> data = GameData::Current();
    if (data && data->weaponUtilLibrary)
        for (const Ref<SpellWeaponUtil>& weapon : data->weaponUtilLibrary->weapons)
            if (weapon && !weapon->isBanned) weapons.push_back(weapon);
    return weapons;
}

Ref<SpellWeaponUtil> PresetOrFirstUtilWeapon(const std::vector<Ref<SpellWeaponUtil>>& weapons) {
    if (weapons.empty()) return nullptr;
    const Ref<GameData> data = GameData::Current();
    // Without game data no weapon can match a preset, so the loop falls through to the first one.
    for (const Ref<SpellWeaponUtil>& weapon : weapons)
        if (data && weapon->type == data->playerPreset.weaponUtil) return weapon;
    return weapons.front();
}

std::vector<Ref<Texture>> UtilWeaponIcons(const std::vector<Ref<SpellWeaponUtil>>& weapons) {
    std::vector<Ref<Texture>> icons;
    for (const Ref<SpellWeaponUtil>& weapon : weapons) {
        const Shared<ImpactData> spell = weapon ? weapon->MainSpellImpactData() : nullptr;
        // A weapon without a main spell still adds a null icon. Skipping it would move the later
        // pictures up one place, and a click would choose the weapon before the one pictured.
        icons.push_back(spell ? spell->icon : nullptr);
    }
    return icons;
}

void WeaponUtilChooser::Describe(Fields& f) {
    AutoAttackChooser::Describe(f);
    f("utilSpellSlotId", utilSpellSlotId);
}

void WeaponUtilChooser::Init(Ref<PlayerController> localPlayer) {
    StopWaitingForPlayer();
    playerSpellController = localPlayer ? localPlayer->FindComponent<PlayerSpellController>() : nullptr;
    // Without a player, or with weapons switched off for it, the whole object is hidden and the
    // list stays unfilled.
    if (!playerSpellController || !playerSpellController->enableWeapon) {
        Host()->SetActive(false);
        return;
    }
    WaitForGameStart();
    weapons = SelectableUtilWeapons();
    // With every weapon banned there is nothing to choose from.
    if (weapons.empty()) {
        Host()->SetActive(false);
        return;
    }
    // The pick cannot be null here, since the list is not empty and null entries were left out of
    // it. It is only shown; loading a weapon is left to Choose.
    if (const Shared<ImpactData> spell = PresetOrFirstUtilWeapon(weapons)->MainSpellImpactData())
        ShowChoice(spell->icon, spell->name);
}

void WeaponUtilChooser::Show() { ListChoices(UtilWeaponIcons(weapons)); }

void WeaponUtilChooser::Choose(int id) {
    // The id must be a place in the list, so with three weapons 0 to 2 pass and 3 is ignored.
    if (id < 0 || size_t(id) >= weapons.size() || !playerSpellController) return;
    const Ref<SpellWeaponUtil>& weapon = weapons[size_t(id)];
    playerSpellController->LoadWeapon(weapon->type, utilSpellSlotId);
    if (const Shared<ImpactData> spell = weapon->MainSpellImpactData()) ShowChoice(spell->icon, spell->name);
    if (const Ref<GameData> data = GameData::Current()) data->playerPreset.SetWeapon(weapon->type);
    Hide();
}

} // namespace Torvane
