/*
 * Prepares weapons for use: a spell pattern becomes a list of ids when a controller takes the
 * weapon, a stored text record becomes ammunition and charge values, and a library turns its list
 * of templates into a lookup by type and a list of those on offer. A library's Init has to run
 * before Find and GetWeapons, since both read only what it built.
 */
#include "spells/weapons/SpellWeapon.h"

#include "combat/impacts/Impact.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"
#include "engine/render/materials/Texture.h"
#include "spells/SpellUtils.h"
#include "spells/controller/PlayerSpellController.h"

namespace Torvane {

REGISTER(SpellWeapon);
REGISTER(SpellWeaponUtil);
REGISTER(WeaponLibrary);
REGISTER(WeaponUtilLibrary);

void SpellWeaponBase::Describe(Fields& f) {
    f("mainSpellId", mainSpellId);
    f("spellsPattern", spellsPattern);
    f("isBanned", isBanned);
}

void SpellWeaponBase::Init(Ref<PlayerSpellController> controller) {
    playerSpellController = controller;
    spellsId = SpellUtils::ParseSpellIds(spellsPattern, Name());
}

Shared<ImpactData> SpellWeaponBase::MainSpellImpactData() const { return ImpactDataLibrary::Find(MainSpellId()); }

void SpellWeapon::Describe(Fields& f) {
    SpellWeaponBase::Describe(f);
    f("type", type);
    f("aimImage", aimImage);
    f("weaponDistance", weaponDistance);
    f("weaponRadius", weaponRadius);
    f("ammoCount", ammoCount);
    f("clipsCount", clipsCount);
    f("reloadTime", reloadTime);
}

// The key holds the number of the enum value, as in "weapon3" for the value 3, so renumbering the
// types would detach the stored records from their weapons.
std::string SpellWeapon::SpellWeaponSaveString(WeaponType type) { return fmt::format("weapon{0}", int(type)); }

namespace {

// The target keeps its value when the text is no number. The int and float overloads let GetData
// read each field by its own type.
bool ParseNumber(std::string_view text, int& value) {
    const std::optional<int> parsed = ParseInt(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

bool ParseNumber(std::string_view text, float& value) {
    const std::optional<float> parsed = ParseFloat(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

} // namespace

// "stacks,clips:stacks,clips:hunter:ultimate"; a record that does not read so is no record.
SpellWeaponSaveData SpellWeapon::GetData() const {
    SpellWeaponSaveData data;
    const std::string key = SpellWeaponSaveString(type);
    // A missing record is an ordinary case: the defaults go back with gotData false and without a
    // warning.
    if (!Preferences::Has(key)) return data;
    const std::string record = Preferences::GetString(key);
    const std::vector<std::string> parts = Strings::Split(record, ':');
    // "30,2:10,1:0.5:1" reads as 30 and 2 for the first slot, 10 and 1 for the second, then 0.5
    // and 1 for the meters. The sizes are checked before an element is touched.
    if (parts.size() == 4) {
        const std::vector<std::string> autoAttack = Strings::Split(parts[0], ',');
        const std::vector<std::string> semiAttack = Strings::Split(parts[1], ',');
        if (autoAttack.size() == 2 && semiAttack.size() == 2 && ParseNumber(autoAttack[0], data.autoAttackAmmoCount) &&
            ParseNumber(autoAttack[1], data.autoAttackClipsCount) &&
            ParseNumber(semiAttack[0], data.semiAttackAmmoCount) &&
            ParseNumber(semiAttack[1], data.semiAttackClipsCount) && ParseNumber(parts[2], data.hunterChargeCount) &&
            ParseNumber(parts[3], data.ultimateChargeCount)) {
            data.gotData = true;
            return data;
        }
    }
    Log::Warning("[SpellWeapon] The stored record [{0}] of {1} is malformed", record, key);
    // Parsing may have filled some fields before it met the bad one, so a fresh object goes back
    // in place of the half-filled one.
    return SpellWeaponSaveData{};
}

void SpellWeaponUtil::Describe(Fields& f) {
    SpellWeaponBase::Describe(f);
    f("type", type);
}

template <class W, class T> void WeaponLibraryOf<W, T>::Describe(Fields& f) { f("weapons", weapons); }

template <class W, class T> void WeaponLibraryOf<W, T>::Init() {
    // Emptying both first lets Init run again without doubling the offered weapons.
    legitWeapons.clear();
    typeToWeapon.clear();
    for (const Ref<W>& weapon : weapons) {
        if (!weapon) continue;
        if (!weapon->isBanned) legitWeapons.push_back(weapon);
        // The first weapon of a type keeps the place, and a banned one holds it too.
        if (!typeToWeapon.emplace(weapon->type, weapon).second)
            Log::Warning("[WeaponLibrary] Two weapons have the type {0}; {1} is left out", EnumName(weapon->type),
                         weapon->Name());
    }
}

template <class W, class T> Ref<W> WeaponLibraryOf<W, T>::Find(T type) const {
    const auto found = typeToWeapon.find(type);
    return found == typeToWeapon.end() ? nullptr : found->second;
}

// The template bodies are in this source file, so a library of another pair of types needs its own
// line here to link.
template class WeaponLibraryOf<SpellWeapon, WeaponType>;
template class WeaponLibraryOf<SpellWeaponUtil, WeaponUtilType>;

} // namespace Torvane
