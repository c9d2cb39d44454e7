#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "items/ItemId.h"
#include "items/ItemRarity.h"

#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace Torvane {

class NetworkBehaviourItem;
class SpellItem;
class Texture;

// The description of one item kind, with the template of its world item.
struct ItemMetadata : Described {
    std::string name, description;
    ItemId id = ItemId::MoneyItem;
    ItemType type = ItemType::Consumable;
    Ref<Texture> sprite;
    Ref<NetworkBehaviourItem> prefab;
    // The relative weight in random draws.
    float spawnChance = 1;

    void Describe(Fields& f) override;
};

// Every item kind of the game, and the weighted draws of loot, the shop and the bots. Only kinds whose template is
// spawnable when the library starts are registered: the others are never found.
class ItemLibrary : public Asset {
public:
    // In the order that every walk and draw uses.
    std::vector<Shared<ItemMetadata>> itemsData;
    std::map<ItemId, Shared<ItemMetadata>> itemsDataId;
    std::map<ItemRarity, std::vector<Shared<ItemMetadata>>> itemsByRarity;
    std::map<ItemType, std::vector<Shared<ItemMetadata>>> itemsByType;

    void Describe(Fields& f) override;
    // Builds the look-up tables; once, by the game data.
    void Init();

    // Null for a kind that is not registered.
    Shared<ItemMetadata> Find(ItemId itemId) const;
    // Weighted among the kinds of that type that are spawnable now; null when there are none.
    Shared<ItemMetadata> GetRandomItem(ItemType itemType) const;
    // The same among those whose template has exactly that rarity.
    Shared<ItemMetadata> GetRandomItem(ItemType itemType, ItemRarity itemRarity) const;
    // Those registered under that rarity, then those registered under `Any`.
    std::vector<Shared<ItemMetadata>> GetItemsByRarity(ItemRarity rarity) const;
    // The first kind whose template is exactly of that class, such as the gold's.
    Shared<ItemMetadata> GetItemByType(std::type_index itemClass) const;
    template <class T> Shared<ItemMetadata> GetItemByType() const { return GetItemByType(typeid(T)); }
    // The first spell-item template, spawnable or not.
    Ref<SpellItem> GetSpellItem() const;
    // The first spell-item template of that rarity; a spell level stands for the rarity of the same number.
    Ref<SpellItem> GetSpellItem(ItemRarity rarity) const;
    Ref<SpellItem> GetSpellItem(int spellLevel) const { return GetSpellItem(ItemRarity(spellLevel)); }

    // The game data's library; null without a hub.
    static Ref<ItemLibrary> Current();
};

// One carried item of an inventory stack.
class Item {
public:
    ItemId id = ItemId::MoneyItem;
    // The hidden object that stands for it; may be empty.
    Ref<NetworkBehaviourItem> networkBehaviourItem;

    Item(ItemId id, Ref<NetworkBehaviourItem> itemObject) : id(id), networkBehaviourItem(std::move(itemObject)) {}

    // The item's object, else the library's template of its kind (looked up once).
    Ref<NetworkBehaviourItem> ItemObject();
    Shared<ItemMetadata> Metadata();
    // A spell item shows its spell's icon; the others their metadata's picture.
    Ref<Texture> ItemSprite();
};

} // namespace Torvane
