#pragma once

#include "combat/impacts/ImpactDataId.h"
#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "spells/WeaponType.h"

#include <map>
#include <string>
#include <vector>

namespace Torvane {

struct ImpactData;
class PlayerSpellController;
class Texture;

// What a weapon's stored record gives back: the stacks and clips of its two attack slots and the meters of the
// hunter and the ultimate.
struct SpellWeaponSaveData {
    bool gotData = false;
    int autoAttackAmmoCount = 0, autoAttackClipsCount = 0;
    int semiAttackAmmoCount = 0, semiAttackClipsCount = 0;
    float hunterChargeCount = 0, ultimateChargeCount = 0;
};

// A weapon names the spell that it fires and the spells that it brings to the player's other slots.
class SpellWeaponBase : public Component {
public:
    RemoteSettableInt mainSpellId{"weapon_main_spell_id", 5};
    RemoteSettableString spellsPattern{"weapon_spells_pattern", "10/10/10"};
    RemoteSettableBool isBanned{"is_banned", false};
    std::vector<ImpactDataId> spellsId;
    Ref<PlayerSpellController> playerSpellController;

    void Describe(Fields& f) override;

    // Parses the weapon's spells; a token that is no number is skipped with a warning.
    void Init(Ref<PlayerSpellController> controller);
    ImpactDataId MainSpellId() const { return ImpactDataId(int(mainSpellId)); }
    Shared<ImpactData> MainSpellImpactData() const;
    const std::vector<ImpactDataId>& SpellsId() const { return spellsId; }
    int SpellSlotsCount() const { return int(spellsId.size()); }
};

// A main weapon: its spells, its ammunition and the reach that the aim indicator shows.
class SpellWeapon : public SpellWeaponBase {
public:
    WeaponType type = WeaponType::None;
    Ref<Texture> aimImage;
    RemoteSettableFloat weaponDistance{"weapon_distance", 20};
    RemoteSettableFloat weaponRadius{"weapon_radius", 1.5f};
    RemoteSettableInt ammoCount{"ammo_count", 90};
    RemoteSettableInt clipsCount{"clips_count", 5};
    RemoteSettableFloat reloadTime{"reload_time", 4};

    void Describe(Fields& f) override;

    SpellWeaponSaveData GetData() const;
    // The preference key of a weapon type's record.
    static std::string SpellWeaponSaveString(WeaponType type);
};

// A utility weapon: a heal, a ward or a turret, held in the utility slot.
class SpellWeaponUtil : public SpellWeaponBase {
public:
    WeaponUtilType type = WeaponUtilType::None;

    void Describe(Fields& f) override;
};

// Weapon templates by their type; the banned ones are found but not offered.
template <class W, class T> class WeaponLibraryOf : public Asset {
public:
    std::vector<Ref<W>> weapons;

    void Describe(Fields& f) override;
    void Init();
    // Null for a type that the library lacks.
    Ref<W> Find(T type) const;
    const std::vector<Ref<W>>& GetWeapons() const { return legitWeapons; }

private:
    std::vector<Ref<W>> legitWeapons;
    std::map<T, Ref<W>> typeToWeapon;
};

class WeaponLibrary : public WeaponLibraryOf<SpellWeapon, WeaponType> {};
class WeaponUtilLibrary : public WeaponLibraryOf<SpellWeaponUtil, WeaponUtilType> {};

} // namespace Torvane
