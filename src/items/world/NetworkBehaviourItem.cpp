/*
 * Carries what items have in common: their library data, being picked up, and their flight after a
 * throw. For consumables and money, Init reads the spawn parameters, stores the spawn id and then
 * starts the throw, while the base version only stores the id. A thrown item stays under physics
 * until WhileTouching finds ground below it and makes its body kinematic.
 */
#include "items/world/NetworkBehaviourItem.h"

#include "actors/player/PlayerController.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/dynamics/RigidBody.h"
#include "foundation/ids/Layer.h"
#include "items/library/ItemLibrary.h"
#include "net/replication/values/NetData.h"

namespace Torvane {

REGISTER(ConsumableItem);
REGISTER(MoneyItem);

namespace {

// An index past the end gives T's default, so a short list reads as a zero direction or an amount
// of 0.
template <class T> T ParamAt(const TaggedList& params, size_t index) {
    return index < params.size() ? Unpack<T>(params[index]) : T{};
}

} // namespace

void NetworkBehaviourItem::Describe(Fields& f) {
    f("itemId", itemId);
    f("rarity", rarity);
    f("parentContainerType", parentContainerType);
    f("stackSize", stackSize);
    f("isSpawnable", isSpawnable);
    f("throwForce", throwForce);
}

std::string NetworkBehaviourItem::Name() const {
    const Shared<ItemMetadata> metadata = Metadata();
    return metadata ? metadata->name : std::string();
}

void NetworkBehaviourItem::Init(const std::string& guid, const TaggedList&) { StoreSpawnId(guid); }

Shared<ItemMetadata> NetworkBehaviourItem::Metadata() const {
    const Ref<ItemLibrary> library = ItemLibrary::Current();
    return library ? library->Find(itemId) : nullptr;
}

Color NetworkBehaviourItem::GetColor() const {
    if (rarity == ItemRarity::Epic) return Color(1, 0, 1, 1);
    if (rarity == ItemRarity::Rare) return Color(0, 0, 1, 1);
    return Color(0, 1, 0, 1);
}

void NetworkBehaviourItem::Pick(Ref<BaseController> picker) {
    // Set before the event, so that listeners of Picked can already read the owner.
    owner = picker;
    Host()->SetActive(false);
    Picked(this);
}

// A thrown item stops where it first rests on something that is no actor.
void NetworkBehaviourItem::InitRigidbody() {
    // A zero direction means that the item was not thrown. The body is then not looked up, and
    // WhileTouching has nothing to stop.
    if (throwDirection == Vector3()) return;
    rigidbodyComponent = FindComponent<RigidBody>();
    if (!rigidbodyComponent) return;
    // A kinematic body does not answer to forces, so the switch has to come before the push.
    rigidbodyComponent->SetKinematic(false);
    rigidbodyComponent->AddForce(throwDirection * throwForce.value);
}

void NetworkBehaviourItem::WhileTouching(const PhysicsHit& contact) {
    // An item that has come to rest is kinematic, so its later contacts end here.
    if (!rigidbodyComponent || rigidbodyComponent->IsKinematic() || !contact.collider) return;
    const Ref<SceneObject> other = contact.collider->Host();
    const int layer = other->GetLayer();
    if (layer == int(Layer::Player) || layer == int(Layer::Enemy) || other->FindInParents<PlayerController>()) return;
    // The ray starts a little above the pivot, inside the item's own collider, which rays ignore.
    const Ref<Transform> transform = GetTransform();
    const float lift = 0.1f;
    // Half of the x scale serves as the distance from pivot to underside. At scale 1 the ray is
    // 0.1 + 0.5 + 0.05 = 0.65 long and ends 0.55 below the pivot.
    const float length = lift + transform->LocalScale().x / 2 + GroundDetectionValue;
    // The ray follows the item's own down axis. Touching a wall beside it gives no hit, and the
    // item keeps moving.
    if (Physics::CastRay(Ray(transform->Position() + transform->Up() * lift, -transform->Up()), length))
        rigidbodyComponent->SetKinematic(true);
}

void ConsumableItem::Describe(Fields& f) {
    NetworkBehaviourItem::Describe(f);
    f("interruptOnMovement", interruptOnMovement);
    f("interruptOnJump", interruptOnJump);
    f("useTime", useTime);
    f("cooldown", cooldown);
}

void ConsumableItem::Init(const std::string& guid, const ItemSpawnParameters& spawnParams) {
    if (!spawnParams.empty()) throwDirection = ParamAt<Vector3>(spawnParams, ThrowDirectionParamIndex);
    StoreSpawnId(guid);
    InitRigidbody();
}

// Does not raise OnItemConsumed; a kind that must leave the inventory raises it itself.
bool ConsumableItem::Consume() {
    Log::Info("Item with name {0} consumed.", Host()->Name());
    return true;
}

void ConsumableItem::ResetEvents() {
    OnItemConsumed.Clear();
    OnItemInterrupted.Clear();
}

void MoneyItem::Describe(Fields& f) {
    NetworkBehaviourItem::Describe(f);
    f("moneyCount", moneyCount);
}

void MoneyItem::Init(const std::string& guid, const ItemSpawnParameters& spawnParams) {
    if (!spawnParams.empty()) {
        throwDirection = ParamAt<Vector3>(spawnParams, ThrowDirectionParamIndex);
        moneyCount = ParamAt<float>(spawnParams, MoneyCountParamIndex);
    }
    StoreSpawnId(guid);
    InitRigidbody();
}

} // namespace Torvane
