/*
 * Indexes the spell prefabs by impact id, copies them into live spells and picks random ones,
 * either from all spawnable prefabs or from the room's preset. Init builds the lookups and the
 * preset list, so it has to run before a search or a draw can find anything. A room carries just
 * an index into abilityPresets, read afresh at each preset query; two peers get the same spells
 * from it only if both parsed the same pattern.
 */
#include "spells/library/SpellLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/maths/Random.h"
#include "engine/scene/SceneObject.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"

#include <charconv>
#include <optional>

namespace Torvane {

REGISTER(SpellLibrary);

void SpellLibrary::Describe(Fields& f) {
    f("defaultPattern", defaultPattern);
    f("abilityPresetsPattern", abilityPresetsPattern);
    f("commonColor", commonColor);
    f("rareColor", rareColor);
    f("epicColor", epicColor);
    f("legendaryColor", legendaryColor);
    f("spellPrefabs", spellPrefabs);
}

Ref<SpellLibrary> SpellLibrary::Current() {
    const Ref<GameData> data = GameData::Current();
    return data ? data->spellLibrary : nullptr;
}

void SpellLibrary::Init() {
    // Emptied first, so that a second Init does not meet its own entries as duplicates.
    randomSpawnableSpellPrefabs.clear();
    cachedSpellPrefabs.clear();
    cachedAutoattackSpellPrefabs.clear();
    for (const Ref<Spell>& prefab : spellPrefabs) {
        if (!prefab) {
            Log::Error("Missing spell in spell library!----!");
            continue;
        }
        // Environment counts as an unset id here, so it never becomes a key of the cache.
        if (prefab->impactDataId == ImpactDataId::Environment) {
            Log::Warning("Spell [{0}] ImpactDataId in not defined! Ignore adding spell to library cache!",
                         prefab->Name());
            continue;
        }
        // The first prefab with an id wins. A later one is dropped before it reaches the loot and
        // auto-attack lists, so these hold no prefab that FindSpellPrefab would not return.
        if (!cachedSpellPrefabs.emplace(prefab->impactDataId, prefab).second) {
            Log::Warning("Spell [{0}] has dublicate ImpactDataId [{1}]! Ignore adding spell to library cache!",
                         prefab->Name(), EnumName(prefab->impactDataId));
            continue;
        }
        // A banned prefab stays findable by its id, so a preset that names it can still yield it;
        // the ban keeps it out of the random and auto-attack lists.
        if (prefab->isSpawnable && !prefab->isBanned) randomSpawnableSpellPrefabs.push_back(prefab);
        if (prefab->IsAutoAttack() && !prefab->isBanned) cachedAutoattackSpellPrefabs[prefab->impactDataId] = prefab;
    }
    ApplyAblityPresetsPattern(abilityPresetsPattern);
}

Ref<Spell> SpellLibrary::SpawnSpell(Ref<Transform> parent, Shared<ImpactOwner> owner, Ref<Spell> spellTemplate) {
    if (!spellTemplate) {
        Log::Error("Spell spawn error");
        return nullptr;
    }
    // Copies the template's whole host object, so its other components come along with the spell.
    const Ref<SceneObject> copy = Instantiate(spellTemplate->Host(), parent ? parent->Host() : nullptr);
    const Ref<Spell> spell = copy->FindComponent<Spell>();
    copy->SetName(spellTemplate->Name());
    spell->Init(std::move(owner));
    return spell;
}

Ref<Spell> SpellLibrary::FindSpellPrefab(ImpactDataId id) const {
    const auto found = cachedSpellPrefabs.find(id);
    if (found != cachedSpellPrefabs.end()) return found->second;
    Log::Warning("Spell with spell id {0} not found in library!", EnumName(id));
    return nullptr;
}

std::vector<Ref<Spell>> SpellLibrary::GetAutoAttacks() const {
    std::vector<Ref<Spell>> attacks;
    for (const auto& [id, prefab] : cachedAutoattackSpellPrefabs) attacks.push_back(prefab);
    return attacks;
}

Ref<Spell> SpellLibrary::GetRandomSpellPrefab() const {
    if (randomSpawnableSpellPrefabs.empty()) return nullptr;
    return randomSpawnableSpellPrefabs[Random::Range(0, int(randomSpawnableSpellPrefabs.size()))];
}

// A missing link at any step, from the client down to the parameter itself, passes on as null and
// ends as -1, which the preset queries refuse as out of range.
int SpellLibrary::CurrentRoomPresetIndex() {
    const Ref<InstanceServerClient> client = InstanceServerClient::Instance();
    const Ref<OperationsHandlers::Room> room = client ? client->GetRoom() : nullptr;
    const Shared<const RoomInfo> info = room ? room->GetRoomInfo() : nullptr;
    const TaggedValue* index = info ? info->customParameters.Find(AbilityPresetRoomParameter) : nullptr;
    return index ? index->To<int>() : -1;
}

Ref<Spell> SpellLibrary::GetRandomSpellPrefabFromPreset() const {
    const int index = CurrentRoomPresetIndex();
    if (index < 0 || index >= int(abilityPresets.size())) {
        Log::Error("[Spell Library] ability presets has not index {0}!", index);
        return FindSpellPrefab(ImpactDataId::VampiricGhost);
    }
    const std::vector<ImpactDataId>& spells = abilityPresets[index].spells;
    // An empty preset asks for Environment, which Init keeps out of the cache, so the result is
    // null after a warning.
    const ImpactDataId id = spells.empty() ? ImpactDataId::Environment : spells[Random::Range(0, int(spells.size()))];
    return FindSpellPrefab(id);
}

std::vector<ImpactDataId> SpellLibrary::GetCurrentPresetSpells() const {
    const int index = CurrentRoomPresetIndex();
    if (index < 0 || index >= int(abilityPresets.size())) {
        Log::Error("[Spell Library] ability presets has not index {0}!", index);
        return {};
    }
    return abilityPresets[index].spells;
}

int SpellLibrary::GetRandomAbilityPresetIndex() {
    abilityPresetIndex = abilityPresets.empty() ? 0 : Random::Range(0, int(abilityPresets.size()));
    ApplyAblityPresetsPattern(abilityPresetsPattern);
    return abilityPresetIndex;
}

Color SpellLibrary::LevelToColor(int level) const {
    switch (level) {
    case 1: return rareColor;
    case 2: return epicColor;
    case 3: return legendaryColor;
    default: return commonColor;
    }
}

void SpellLibrary::ApplyAblityPresetsPattern(const std::string& text) {
    abilityPresets.clear();
    // Fewer than two characters count as no override, and defaultPattern is parsed instead:
    // "@/7/8/13/t" gives one preset with the ids 7, 8 and 13.
    const std::string& pattern = text.size() < 2 ? defaultPattern : text;
    std::optional<AbilityPreset> open;
    for (const std::string& token : Strings::Split(pattern, '/')) {
        if (token == "@") {
            open = AbilityPreset{};
        } else if (token == "t") {
            // A preset enters the list only here, so "@/7" without a closing "t" adds nothing.
            if (open) abilityPresets.push_back(*open);
        } else if (token != "f") {
            // Ids are not looked up while parsing; one that the library lacks shows later as a
            // null from FindSpellPrefab. A number before the first "@" has no preset to join and
            // is skipped.
            int id = 0;
            const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), id);
            if (error != std::errc() || end != token.data() + token.size() || !open)
                Log::Warning("[Spell Library] ability presets skip the token [{0}] of [{1}]", token, pattern);
            else
                open->spells.push_back(ImpactDataId(id));
        }
    }
}

} // namespace Torvane
