/*
 * Builds a shop's offer from a text pattern and announces it to listeners. The offer is rebuilt at
 * the start, once when the game mode appears and then at each interval; every rebuild parses the
 * whole pattern and draws its random spells anew.
 */
#include "items/shop/GameShop.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "foundation/helpers/Collections.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"

namespace Torvane {

REGISTER(GameShop);

namespace {

// Empty parts are kept, so an empty text gives one empty part, and UpdateShop then logs a warning
// for it.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts{{}};
    for (char letter : text) {
        if (letter == separator)
            parts.emplace_back();
        else
            parts.back() += letter;
    }
    return parts;
}

} // namespace

// An entry is an item id, a price and optional extra fields, split by slashes. With a preset,
// 7/50/a/a means item 7 at cost 50 with up to two random spell ids; the extra fields are only
// counted, their text is not read. On a bad entry the item and cost are left untouched.
void GameShopItemInfo::LoadPattern(const std::string& entry) {
    const std::vector<std::string> fields = SplitAt(entry, '/');
    if (fields.size() < 2) return Log::Warning("Error with pattern {0}", entry);
    const std::optional<int> id = ParseInt(fields[0]);
    const std::optional<float> price = ParseFloat(fields[1]);
    const Ref<ItemLibrary> library = ItemLibrary::Current();
    const Shared<ItemMetadata> metadata = id && library ? library->Find(ItemId(*id)) : nullptr;
    if (!metadata || !price) return Log::Warning("Error with pattern {0}", entry);
    // Spells come from the room's preset: before there is a room, a spell book offers nothing yet.
    const Ref<SpellLibrary> spells = SpellLibrary::Current();
    const bool hasPreset = spells && HasIndex(spells->abilityPresets, SpellLibrary::CurrentRoomPresetIndex());
    if (!hasPreset && metadata->prefab.As<SpellItem>()) return;
    item = metadata->prefab;
    cost = *price;
    for (size_t extra = 2; extra < fields.size() && hasPreset; ++extra)
        if (const Ref<Spell> spell = spells->GetRandomSpellPrefabFromPreset())
            additionalInfo.push_back(std::to_string(int(spell->impactDataId)));
}

void GameShop::Describe(Fields& f) {
    f("pattern", pattern);
    f("updateInterval", updateInterval);
}

// The offer is built again once the match's room is known, for the spells of its preset.
void GameShop::WhenStarted() {
    UpdateShop();
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &GameShop::OnGameModeInstantiated);
}

void GameShop::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &GameShop::OnGameModeInstantiated);
}

void GameShop::OnGameModeInstantiated() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &GameShop::OnGameModeInstantiated);
    UpdateShop();
}

void GameShop::Update() {
    timePassed += Time::Delta();
    if (timePassed <= updateInterval.value) return;
    // Time beyond the interval is dropped, not carried over.
    timePassed = 0;
    UpdateShop();
}

void GameShop::UpdateShop() {
    // A new list is made each time, so whoever still holds the previous one does not see it
    // change.
    itemsList = MakeShared<GameShopItems>();
    const GameShopPattern& offer = pattern.value;
    for (const std::string& entry : SplitAt(offer, '|')) {
        auto info = MakeShared<GameShopItemInfo>();
        info->LoadPattern(entry);
        if (info->IsBuyable()) itemsList->push_back(info);
    }
    OnItemListUpdated(itemsList);
}

} // namespace Torvane
