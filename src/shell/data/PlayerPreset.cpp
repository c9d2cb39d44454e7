/*
 * Keeps a player's choices in step with the preferences and packs them for the network. Init reads
 * the stored numbers unchecked; TakeKnownChoices, which needs the lists of what exists, later
 * replaces those that match nothing. The setters write field and preference together. On the
 * network a preset is five bytes, whose order ToNetData and FromNetData have to share.
 */
#include "shell/data/PlayerPreset.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "foundation/ids/CustomParameters.h"
#include "net/transport/protocol/ProtocolError.h"

#include <algorithm>

namespace Torvane {
namespace {

constexpr std::string_view CharacterIdKey = "characterId", PlayerLevelKey = "playerLevel";
constexpr std::string_view WeaponTypeKey = "weaponType", WeaponUtilKey = "weaponUtilType";

// The field's present value is passed as the fallback, so a missing preference leaves it as it
// was.
template <class T> void LoadChoice(std::string_view key, T& field) { field = T(Preferences::GetInt(key, int(field))); }

template <class T> void StoreChoice(std::string_view key, T& field, T value) {
    field = value;
    Preferences::SetInt(key, int(value));
}

// The stored number itself, which a byte-wide field would cut down to something else.
template <class T> void TakeKnown(std::string_view key, std::string_view what, T& field, const std::vector<T>& known) {
    // An empty list would leave front() below with nothing to return. Without a stored number the
    // field's own value stands, even if the list does not contain it.
    if (known.empty() || !Preferences::Has(key)) return;
    // Compared as a full int: a stored 258 cut to one byte would read as 2 and could pass for a
    // real choice.
    const int stored = Preferences::GetInt(key, int(field));
    if (std::ranges::any_of(known, [&](T choice) { return int(choice) == stored; })) return;
    field = known.front();
    Log::Warning("[PlayerPreset] The stored {0} {1} is none that the game has; {2} is taken instead", what, stored,
                 EnumName(field));
}

} // namespace

void PlayerPreset::Describe(Fields& f) {
    f("skin", skin);
    f("fatalityType", fatalityType);
    f("playerLevel", playerLevel);
    f("characterId", characterId);
    f("weaponType", weaponType);
    f("weaponUtil", weaponUtil);
}

void PlayerPreset::Init() {
    LoadCharacter();
    LoadWeapon();
}

void PlayerPreset::LoadCharacter() {
    LoadChoice(CharacterIdKey, characterId);
    LoadChoice(PlayerLevelKey, playerLevel);
}

void PlayerPreset::LoadWeapon() {
    LoadChoice(WeaponTypeKey, weaponType);
    LoadChoice(WeaponUtilKey, weaponUtil);
}

void PlayerPreset::TakeKnownChoices(const std::vector<CharacterId>& characters,
                                    const std::vector<WeaponUtilType>& utilities,
                                    const std::vector<WeaponType>& weapons) {
    TakeKnown(CharacterIdKey, "mage", characterId, characters);
    TakeKnown(WeaponUtilKey, "utility", weaponUtil, utilities);
    TakeKnown(WeaponTypeKey, "weapon", weaponType, weapons);
}

void PlayerPreset::SetCharacterId(CharacterId id) { StoreChoice(CharacterIdKey, characterId, id); }
void PlayerPreset::SetLevel(uint8_t level) { StoreChoice(PlayerLevelKey, playerLevel, level); }
void PlayerPreset::SetWeapon(WeaponType type) { StoreChoice(WeaponTypeKey, weaponType, type); }
void PlayerPreset::SetWeapon(WeaponUtilType type) { StoreChoice(WeaponUtilKey, weaponUtil, type); }

EventDictionary PlayerPreset::PlayerCustomParameters() const { return {{PlayerCustomParameter::Preset, ToNetData()}}; }

PlayerPresetNetData PlayerPreset::ToNetData() const {
    // The order is the wire format: character is byte 2 and level byte 3, although the struct
    // declares the level first.
    return {uint8_t(skin), uint8_t(fatalityType), uint8_t(characterId), playerLevel, uint8_t(weaponUtil)};
}

PlayerPreset PlayerPreset::FromNetData(const PlayerPresetNetData& data) {
    // Only its low byte travels, and no other utility shares that.
    const bool noUtility = data[4] == uint8_t(WeaponUtilType::None);
    // The weapon type is not among the bytes, so it keeps its None. A plain cast would not restore
    // a utility None wider than a byte: if it were -1, it would travel as 255 and come back as
    // 255, which is why it is tested for above.
    return {.skin = SkinType(data[0]),
            .fatalityType = FatalityType(data[1]),
            .playerLevel = data[3],
            .characterId = CharacterId(data[2]),
            .weaponUtil = noUtility ? WeaponUtilType::None : WeaponUtilType(data[4])};
}

PlayerPreset PlayerPreset::FromNetData(const TaggedValue& list) {
    const auto bytes = list.To<std::vector<uint8_t>>();
    PlayerPresetNetData data;
    // Must come before the copy, which would write past the array on a longer list and leave bytes
    // unset on a shorter one.
    if (bytes.size() != data.size()) throw NetworkBase::ProtocolError("A player preset has five values");
    std::ranges::copy(bytes, data.begin());
    return FromNetData(data);
}

} // namespace Torvane
