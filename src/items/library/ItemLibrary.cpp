/*
 * Holds the item kinds and answers look-ups and weighted draws over them. Init derives the tables
 * by id, rarity and type from itemsData, so it must run before Find, GetItemsByRarity and the draw
 * by type alone; the other searches walk itemsData itself and need no tables. Both draws collect
 * the candidates first and leave the choice to DrawWeighted. An Item reaches its template through
 * Find and keeps it, and its metadata and picture come from that object.
 */
#include "items/library/ItemLibrary.h"

#include "combat/impacts/Impact.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/render/materials/Texture.h"
#include "foundation/helpers/Collections.h"
#include "foundation/helpers/Dice.h"
#include "items/world/ItemKinds.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"

namespace Torvane {

REGISTER(ItemMetadata);
REGISTER(ItemLibrary);

namespace {

// A kind without a template counts as not spawnable, so code after this test may read the prefab
// without checking it again.
bool IsSpawnableNow(const ItemMetadata& metadata) { return metadata.prefab && metadata.prefab->isSpawnable.value; }

// The first candidate whose stretch of the running sum holds the draw; on a boundary the earlier one.
Shared<ItemMetadata> DrawWeighted(const std::vector<Shared<ItemMetadata>>& candidates) {
    // Weights 1, 2 and 1 sum to 4 and give the stretches 0 to 1, 1 to 3 and 3 to 4, so a draw of
    // 2.5 returns the second candidate. The weights need not add up to any fixed total.
    float sum = 0;
    for (const Shared<ItemMetadata>& candidate : candidates) sum += candidate->spawnChance;
    const float drawn = Dice::RandomFloat(0, sum);
    float start = 0;
    for (const Shared<ItemMetadata>& candidate : candidates) {
        if (drawn >= start && drawn <= start + candidate->spawnChance) return candidate;
        start += candidate->spawnChance;
    }
    // Reached when no stretch held the draw, as with an empty list or when rounding puts the draw
    // outside the running sums.
    return GetRandom(candidates);
}

} // namespace

void ItemMetadata::Describe(Fields& f) {
    f("name", name);
    f("description", description);
    f("id", id);
    f("type", type);
    f("sprite", sprite);
    f("prefab", prefab);
    f("spawnChance", spawnChance);
}

// Only the list is described; the three tables are derived from it by Init.
void ItemLibrary::Describe(Fields& f) { f("itemsData", itemsData); }

Ref<ItemLibrary> ItemLibrary::Current() {
    const Ref<GameData> data = GameData::Current();
    return data ? data->itemLibrary : nullptr;
}

void ItemLibrary::Init() {
    itemsDataId.clear();
    itemsByRarity.clear();
    itemsByType.clear();
    // Indexing creates an empty list for each listed rarity, and the next line does so for each
    // type, so a kind nobody uses still has an entry.
    for (const EnumTable::Entry& entry : EnumTableOf<ItemRarity>().Entries()) itemsByRarity[ItemRarity(entry.value)];
    for (const EnumTable::Entry& entry : EnumTableOf<ItemType>().Entries()) itemsByType[ItemType(entry.value)];
    for (const Shared<ItemMetadata>& metadata : itemsData) {
        if (!metadata || !IsSpawnableNow(*metadata)) continue;
        // The first kind with an id wins. A later one enters none of the tables but stays in
        // itemsData, where the walks still meet it.
        if (!itemsDataId.try_emplace(metadata->id, metadata).second) {
            Log::Info("Duplicate prefab: [{0}]", metadata->name);
            continue;
        }
        itemsByRarity[metadata->prefab->rarity].push_back(metadata);
        itemsByType[metadata->type].push_back(metadata);
    }
}

Shared<ItemMetadata> ItemLibrary::Find(ItemId itemId) const {
    if (itemsData.empty()) {
        Log::Warning("ItemLibrary is empty!");
        return nullptr;
    }
    const auto found = itemsDataId.find(itemId);
    return found == itemsDataId.end() ? nullptr : found->second;
}

Shared<ItemMetadata> ItemLibrary::GetRandomItem(ItemType itemType) const {
    std::vector<Shared<ItemMetadata>> candidates;
    // The flag is tested again because it may have changed since Init: a kind switched off later
    // drops out here, while one switched on later has no entry in the table.
    if (const auto ofType = itemsByType.find(itemType); ofType != itemsByType.end())
        for (const Shared<ItemMetadata>& metadata : ofType->second)
            if (IsSpawnableNow(*metadata)) candidates.push_back(metadata);
    return DrawWeighted(candidates);
}

Shared<ItemMetadata> ItemLibrary::GetRandomItem(ItemType itemType, ItemRarity itemRarity) const {
    std::vector<Shared<ItemMetadata>> candidates;
    for (const Shared<ItemMetadata>& metadata : itemsData)
        if (metadata && metadata->type == itemType && IsSpawnableNow(*metadata) &&
            metadata->prefab->rarity == itemRarity)
            candidates.push_back(metadata);
    return DrawWeighted(candidates);
}

std::vector<Shared<ItemMetadata>> ItemLibrary::GetItemsByRarity(ItemRarity rarity) const {
    std::vector<Shared<ItemMetadata>> items;
    // This copies the table's list, so the append below leaves the table as it was.
    if (const auto found = itemsByRarity.find(rarity); found != itemsByRarity.end()) items = found->second;
    if (const auto any = itemsByRarity.find(ItemRarity::Any); any != itemsByRarity.end()) AddRange(items, any->second);
    return items;
}

Shared<ItemMetadata> ItemLibrary::GetItemByType(std::type_index itemClass) const {
    // The typeid of the dereferenced template is its actual class, so a template of a class
    // derived from the wanted one does not match.
    for (const Shared<ItemMetadata>& metadata : itemsData)
        if (metadata && metadata->prefab && std::type_index(typeid(*metadata->prefab)) == itemClass) return metadata;
    return nullptr;
}

Ref<SpellItem> ItemLibrary::GetSpellItem() const {
    for (const Shared<ItemMetadata>& metadata : itemsData)
        if (metadata && metadata->prefab.As<SpellItem>()) return metadata->prefab.As<SpellItem>();
    return nullptr;
}

Ref<SpellItem> ItemLibrary::GetSpellItem(ItemRarity rarity) const {
    for (const Shared<ItemMetadata>& metadata : itemsData)
        if (metadata && metadata->prefab && metadata->prefab->rarity == rarity && metadata->prefab.As<SpellItem>())
            return metadata->prefab.As<SpellItem>();
    return nullptr;
}

Ref<NetworkBehaviourItem> Item::ItemObject() {
    // A found template is stored in the item, so later calls return that shared template and not a
    // copy of it. A failed look-up stores nothing and is tried again on the next call.
    if (!networkBehaviourItem)
        if (const Ref<ItemLibrary> library = ItemLibrary::Current())
            if (const Shared<ItemMetadata> metadata = library->Find(id)) networkBehaviourItem = metadata->prefab;
    return networkBehaviourItem;
}

Shared<ItemMetadata> Item::Metadata() {
    const Ref<NetworkBehaviourItem> item = ItemObject();
    return item ? item->Metadata() : nullptr;
}

Ref<Texture> Item::ItemSprite() {
    if (const Ref<SpellItem> spellItem = ItemObject().As<SpellItem>()) {
        // A spell item without a spell or impact data has no picture; it does not fall back to its
        // metadata's sprite.
        const Shared<ImpactData> data = spellItem->spell ? spellItem->spell->GetImpactData() : nullptr;
        return data ? data->icon : nullptr;
    }
    const Shared<ItemMetadata> metadata = Metadata();
    return metadata ? metadata->sprite : nullptr;
}

} // namespace Torvane
