#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/IImpactDataProvider.h"
#include "combat/impacts/Impact.h"
#include "engine/content/Asset.h"
#include "items/ItemId.h"
#include "items/passive/PassiveItemId.h"
#include "items/world/NetworkBehaviourItem.h"

#include <map>
#include <vector>

namespace Torvane {

class EffectBase;
class Health;
class Image;
class Texture;

// A worn item: while it is active its effects stay on its owner.
class PassiveItem : public Component, public IImpactDataProvider {
public:
    Event<Ref<PassiveItem>> Activated, Deactivated, Destroyed;
    PassiveItemId itemId = PassiveItemId::PassiveItemShield;
    PassiveItemType itemType = PassiveItemType::Bracelet;
    ImpactDataId impactDataId = ImpactDataId::Environment;
    std::vector<Ref<EffectBase>> effects;
    Ref<Texture> icon;
    // The world item's kind, which gives the level.
    ItemId id = ItemId::CommonPassiveItem;
    ImpactSourceRef impactSource;
    bool isActive = false;
    // Dropped or cleared: never dropped again.
    bool isDropped = false;

    void Describe(Fields& f) override;

    ImpactSourceRef GetImpactSource() const override { return impactSource; }
    Shared<ImpactOwner> GetImpactOwner() const override;
    Shared<ImpactData> GetImpactData() const override;
    int Level() const override;
    std::string ItemName() const;

    void Init(Shared<ImpactOwner> impactOwner);
    virtual void Activate();
    virtual void Deactivate();
    void DestroyItem();

private:
    void WhenDestroyed() override { Destroyed(this); }
    bool HasSource() const;
};

// One worn place of one type.
struct PassiveItemSlot : Described {
    Event<Ref<PassiveItem>> ItemChanged;
    PassiveItemType type = PassiveItemType::Bracelet;

    void Describe(Fields& f) override { f("type", type); }
    Ref<PassiveItem> Item() const { return item; }
    void SetItem(Ref<PassiveItem> value) {
        item = value;
        ItemChanged(value);
    }

private:
    Ref<PassiveItem> item;
};

// The passive item of the world, which a pick turns into a worn one.
class PassiveItemLootable : public NetworkBehaviourItem {
public:
    static constexpr int PassiveItemIdParamIndex = 1;

    PassiveItemId passiveItemId = PassiveItemId::PassiveItemShield;
    // The picture over the item that shows the passive item's icon.
    Ref<Image> mesh;

    void Describe(Fields& f) override;
    std::string Name() const override;
    void Init(const std::string& guid, const ItemSpawnParameters& spawnParams) override;
    // Shows the passive item's icon.
    void ShowIcon();
};

// The passive items that an actor wears, one slot per type. Held only by the owning client.
class PassiveItemController : public ActorComponent {
public:
    Event<Ref<PassiveItem>> ItemPickedUp, ItemDropped;
    std::vector<Shared<PassiveItemSlot>> slots;
    Ref<Transform> passiveItemContainer;

    void Describe(Fields& f) override;

    // Wears a picked world item; false, leaving it where it lies, when nothing fits.
    bool AddItem(const Ref<PassiveItemLootable>& passiveItemLootable);
    bool AddItem(const Ref<PassiveItem>& item);
    // Throws a worn item back into the world, once.
    void DropItem(const Ref<PassiveItem>& item);
    // Removes every worn item without dropping it.
    void ClearOnStart();
    // Death handler; the arguments are not read.
    void DropAllItems(Ref<Health> health, ImpactSourceRef impactSource);

private:
    bool AutoSort(const Ref<PassiveItem>& item);
    void ConnectItem(const Ref<PassiveItem>& item);
    void ClearItemSlot(Ref<PassiveItem> item);
};

// Every passive item template, by its id.
class PassiveItemLibrary : public Asset {
public:
    std::vector<Ref<PassiveItem>> passiveItemPrefabs;
    std::map<PassiveItemId, Ref<PassiveItem>> cachedPassiveItems;

    void Describe(Fields& f) override;
    void Init();
    // Null, after an error, for an id without a template.
    Ref<PassiveItem> FindPassiveItemPrefab(PassiveItemId id) const;
    PassiveItemId GetRandomIndex() const;

    static Ref<PassiveItemLibrary> Current();
};

} // namespace Torvane
