#pragma once

#include "combat/impacts/ImpactDataId.h"
#include "engine/content/Asset.h"
#include "engine/maths/Color.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <map>
#include <string>
#include <vector>

namespace Torvane {

class ImpactOwner;
class Spell;
class Transform;

// The spells that a match draws its loot from.
struct AbilityPreset {
    std::vector<ImpactDataId> spells;
};

// Every spell template by its impact id: it makes spells, finds them, draws random ones for loot, and holds the
// ability presets, of which a room keeps one.
class SpellLibrary : public Asset {
public:
    // The room parameter that holds the index of the room's preset.
    static constexpr uint8_t AbilityPresetRoomParameter = 0;

    std::string defaultPattern = "@/7/8/13/t";
    RemoteSettableString abilityPresetsPattern{"ability-presets-pattern", ""};
    std::vector<AbilityPreset> abilityPresets;
    int abilityPresetIndex = 0;
    Color commonColor, rareColor, epicColor, legendaryColor;
    std::vector<Ref<Spell>> spellPrefabs;

    void Describe(Fields& f) override;
    void Init();

    // The copy, initialised for its caster under `parent`; null after an error without a template.
    static Ref<Spell> SpawnSpell(Ref<Transform> parent, Shared<ImpactOwner> owner, Ref<Spell> spellTemplate);
    // Null after a warning for an id that the library lacks.
    Ref<Spell> FindSpellPrefab(ImpactDataId id) const;
    std::vector<Ref<Spell>> GetAutoAttacks() const;
    Ref<Spell> GetRandomSpellPrefab() const;
    Ref<Spell> GetRandomSpellPrefabFromPreset() const;
    // The spells of the current room's preset; none, after an error, when the room names no preset of this list.
    std::vector<ImpactDataId> GetCurrentPresetSpells() const;
    int GetRandomAbilityPresetIndex();
    Color LevelToColor(int level) const;
    // Tokens between "/": "@" opens a preset, "t" closes it into the list, "f" is skipped, a number is a spell.
    void ApplyAblityPresetsPattern(const std::string& text);

    const std::vector<Ref<Spell>>& RandomSpawnableSpellPrefabs() const { return randomSpawnableSpellPrefabs; }

    // On the hub's game data; null without one.
    static Ref<SpellLibrary> Current();

    // The index of the current room, or -1 outside a room.
    static int CurrentRoomPresetIndex();

private:
    std::vector<Ref<Spell>> randomSpawnableSpellPrefabs;
    std::map<ImpactDataId, Ref<Spell>> cachedSpellPrefabs;
    std::map<ImpactDataId, Ref<Spell>> cachedAutoattackSpellPrefabs;
};

} // namespace Torvane
