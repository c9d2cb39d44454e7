#pragma once

#include "engine/maths/Color.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "items/ItemId.h"
#include "items/ItemRarity.h"
#include "net/transport/serialization/TaggedValue.h"
#include "shell/pools/ContainerType.h"

#include <string>

namespace Torvane {

class BaseController;
class RigidBody;
struct ItemMetadata;

// What the spawn manager hands a new world item, by index: the throw direction, then for a spell item its spell id
// and level (-1: the item's rarity), for a passive item its kind, for money its amount.
using ItemSpawnParameters = TaggedList;

// The object of an item: a world item that lies on the map, or the hidden object of a carried one. It sends nothing
// itself; the item spawn manager keeps world items alike on every peer by their spawn id.
class NetworkBehaviourItem : public Component, public IContainerRequirable, public CollisionListener {
public:
    static constexpr float GroundDetectionValue = 0.05f;
    // Where the spawn parameters keep the throw direction.
    static constexpr int ThrowDirectionParamIndex = 0;

    Event<Ref<NetworkBehaviourItem>> Picked;
    ItemId itemId = ItemId::MoneyItem;
    ItemRarity rarity = ItemRarity::Common;
    ContainerType parentContainerType = ContainerType::Item;
    RemoteSettableInt stackSize{"stack_size", 1};
    RemoteSettableBool isSpawnable{"spawnable", true};
    RemoteSettableFloat throwForce{"item", "throw_force", 400};
    std::string spawnedItemId;
    // The actor that picked it up.
    Ref<BaseController> owner;
    Ref<RigidBody> rigidbodyComponent;
    Vector3 throwDirection;

    void Describe(Fields& f) override;

    ContainerType ParentContainerType() const override { return parentContainerType; }
    virtual std::string Name() const;
    // Called by the spawn manager right after it made a world item; the first parameter is the throw direction.
    virtual void Init(const std::string& guid, const ItemSpawnParameters& spawnParams);

    ItemId GetItemId() const { return itemId; }
    // Null for a kind that the library does not register.
    Shared<ItemMetadata> Metadata() const;
    // For views: epic magenta, rare blue, the rest green.
    Color GetColor() const;
    // Taken by that actor: hidden here, and announced.
    void Pick(Ref<BaseController> picker);

    void WhileTouching(const PhysicsHit& contact) override;

protected:
    void InitRigidbody();
    void StoreSpawnId(const std::string& guid) { spawnedItemId = guid; }
};

// An item that is used from a belt quick slot.
class ConsumableItem : public NetworkBehaviourItem {
public:
    // For one use, set by the belt: consumed when the item must leave the inventory, interrupted when the use broke.
    Event<Ref<ConsumableItem>> OnItemConsumed, OnItemInterrupted;
    RemoteSettableBool interruptOnMovement{"interrupt_on_movement", false};
    RemoteSettableBool interruptOnJump{"interrupt_on_jump", false};
    RemoteSettableFloat useTime{"use_time", 2};
    RemoteSettableFloat cooldown{"cooldown", 0};

    void Describe(Fields& f) override;
    void Init(const std::string& guid, const ItemSpawnParameters& spawnParams) override;

    // When the use time has passed.
    virtual bool Consume();
    // When the use begins; false abandons it.
    virtual bool Pressed() { return true; }
    virtual void Holding() {}
    virtual void UnPressed() {}
    void ResetEvents();
};

// Gold on the ground.
class MoneyItem : public NetworkBehaviourItem {
public:
    static constexpr int MoneyCountParamIndex = 1;

    float moneyCount = 0;

    void Describe(Fields& f) override;
    void Init(const std::string& guid, const ItemSpawnParameters& spawnParams) override;
};

} // namespace Torvane
