#pragma once

#include "actors/CharacterId.h"
#include "combat/FatalityType.h"
#include "net/transport/serialization/TaggedValue.h"
#include "spells/WeaponType.h"
#include "visuals/SkinType.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Torvane {

class Fields;

// Skin, finishing move, character, level and utility. Travels as a list.
using PlayerPresetNetData = std::array<uint8_t, 5>;

// What a player has chosen to play with. The setters store their choice in the preferences.
struct PlayerPreset {
    SkinType skin{};
    FatalityType fatalityType{};
    uint8_t playerLevel = 0;
    CharacterId characterId{};
    WeaponType weaponType = WeaponType::None;
    WeaponUtilType weaponUtil{};

    void Describe(Fields& f);

    void Init();
    void LoadCharacter();
    void LoadWeapon();

    // A stored character, utility or weapon that the game does not have, as an old or damaged preference may hold, is
    // taken as the first of its list, with a warning; the preference itself stays until a new choice replaces it. For
    // once the libraries are ready, each list in its library's order.
    void TakeKnownChoices(const std::vector<CharacterId>& characters, const std::vector<WeaponUtilType>& utilities,
                          const std::vector<WeaponType>& weapons);

    void SetCharacterId(CharacterId id);
    void SetLevel(uint8_t level);
    void SetWeapon(WeaponType type);
    void SetWeapon(WeaponUtilType type);

    EventDictionary PlayerCustomParameters() const;
    // The main weapon is not sent.
    PlayerPresetNetData ToNetData() const;
    static PlayerPreset FromNetData(const PlayerPresetNetData& data);
    // From the list as it arrives. Throws `ProtocolError` unless that is five bytes.
    static PlayerPreset FromNetData(const TaggedValue& list);
};

} // namespace Torvane
