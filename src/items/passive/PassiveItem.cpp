/*
 * Turns a picked world item into a worn one, keeps its effects on the wearer and throws it back
 * into the world when it is replaced or dropped. The controller copies the library's template,
 * finds it a slot, then initialises and activates it. Leaving works through destruction:
 * DestroyItem takes the effects off, and the Destroyed event makes the controller empty the slot.
 * The library's map must be built by its Init before any template can be found.
 */
#include "items/passive/PassiveItem.h"

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Log.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "foundation/DebugUtils.h"
#include "foundation/helpers/Collections.h"
#include "foundation/helpers/Dice.h"
#include "items/loot/ItemSpawnManager.h"
#include "net/replication/values/NetData.h"
#include "shell/data/GameData.h"

namespace Torvane {

REGISTER(PassiveItem);
REGISTER(PassiveItemSlot);
REGISTER(PassiveItemLootable);
REGISTER(PassiveItemController);
REGISTER(PassiveItemLibrary);

namespace {

const Color Red(1, 0, 0, 1);

} // namespace

void PassiveItem::Describe(Fields& f) {
    f("itemId", itemId);
    f("itemType", itemType);
    f("impactDataId", impactDataId);
    f("effects", effects);
    f("icon", icon);
}

Shared<ImpactOwner> PassiveItem::GetImpactOwner() const { return impactSource ? impactSource->impactOwner : nullptr; }
Shared<ImpactData> PassiveItem::GetImpactData() const { return ImpactDataLibrary::Find(impactDataId); }
int PassiveItem::Level() const { return impactSource ? impactSource->Level() : 0; }

// Looks the name up by impactDataId rather than through the source, so it also works on a template
// that has never run Init.
std::string PassiveItem::ItemName() const {
    const Shared<ImpactData> data = GetImpactData();
    return data ? data->name : std::string();
}

// Must run before Activate, which needs the source. The level follows from id, so id has to be set
// by then: a rare item gets 1, an epic 2, a legendary 3 and any other 0.
void PassiveItem::Init(Shared<ImpactOwner> impactOwner) {
    impactSource = MakeShared<ImpactSource>(impactDataId, std::move(impactOwner), ImpactSourceType::Item);
    switch (id) {
    case ItemId::RarePassiveItem: impactSource->SetLevel(1); break;
    case ItemId::EpicPassiveItem: impactSource->SetLevel(2); break;
    case ItemId::LegendaryPassiveItem: impactSource->SetLevel(3); break;
    default: impactSource->SetLevel(0); break;
    }
}

bool PassiveItem::HasSource() const {
    if (impactSource && impactSource->impactOwner) return true;
    Log::Error(DebugUtils::AddColorTag("ImpactOwner == null || impactSource == null", Red));
    return false;
}

void PassiveItem::Activate() {
    // The flag keeps effects from being applied twice by a repeated call.
    if (isActive) return;
    isActive = true;
    if (!HasSource()) return;
    if (const Ref<EffectReceiver> receiver = impactSource->impactOwner->GetEffectReceiver())
        receiver->ReceiveEffects(effects, impactSource);
    Activated(this);
}

void PassiveItem::Deactivate() {
    if (!isActive) return;
    isActive = false;
    if (!HasSource()) return;
    // Effects are removed by the same source they were given with, so Init must not replace the
    // source while the item is active.
    if (const Ref<EffectReceiver> receiver = impactSource->impactOwner->GetEffectReceiver())
        receiver->RemoveSpawnedEffects(effects, *impactSource);
    Deactivated(this);
}

void PassiveItem::DestroyItem() {
    // Deactivating first takes the effects off the owner while the item and its source are still
    // there.
    Deactivate();
    Host()->Destroy();
}

void PassiveItemLootable::Describe(Fields& f) {
    NetworkBehaviourItem::Describe(f);
    f("passiveItemId", passiveItemId);
    f("mesh", mesh);
}

std::string PassiveItemLootable::Name() const {
    const Ref<PassiveItemLibrary> library = PassiveItemLibrary::Current();
    const Ref<PassiveItem> passive = library ? library->FindPassiveItemPrefab(passiveItemId) : nullptr;
    return passive ? passive->ItemName() : std::string();
}

void PassiveItemLootable::Init(const std::string& guid, const ItemSpawnParameters& spawnParams) {
    // Parameters are optional: a list too short for an index leaves the field's default.
    if (spawnParams.size() > ThrowDirectionParamIndex)
        throwDirection = Unpack<Vector3>(spawnParams[ThrowDirectionParamIndex]);
    if (spawnParams.size() > PassiveItemIdParamIndex)
        passiveItemId = Unpack<PassiveItemId>(spawnParams[PassiveItemIdParamIndex]);
    // The icon is looked up by passiveItemId, so this has to follow the reading of the parameters.
    ShowIcon();
    StoreSpawnId(guid);
    InitRigidbody();
}

void PassiveItemLootable::ShowIcon() {
    const Ref<PassiveItemLibrary> library = PassiveItemLibrary::Current();
    const Ref<PassiveItem> passive = library ? library->FindPassiveItemPrefab(passiveItemId) : nullptr;
    if (!mesh || !passive) return;
    mesh->sprite = passive->icon;
    // The parent object is hidden when the template has no icon, so that no blank picture floats
    // over the item.
    if (const Ref<SceneObject> canvas = mesh->Host()->Parent()) canvas->SetActive(bool(passive->icon));
}

void PassiveItemController::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("slots", slots);
    f("passiveItemContainer", passiveItemContainer);
}

bool PassiveItemController::AddItem(const Ref<PassiveItemLootable>& passiveItemLootable) {
    const Ref<PassiveItemLibrary> library = PassiveItemLibrary::Current();
    const Ref<PassiveItem> prefab =
        library && passiveItemLootable ? library->FindPassiveItemPrefab(passiveItemLootable->passiveItemId) : nullptr;
    if (!prefab) return false;
    const Ref<PassiveItem> instance = Instantiate(prefab, Host());
    // The kind must be copied before the item is added, since AutoSort compares it and Init
    // derives the level from it.
    instance->id = passiveItemLootable->GetItemId();
    if (AddItem(instance)) return true;
    // Nothing took the copy, so it is destroyed; it was never activated and has no effects to
    // remove.
    instance->DestroyItem();
    return false;
}

bool PassiveItemController::AddItem(const Ref<PassiveItem>& item) {
    if (!item) {
        Log::Error(DebugUtils::AddColorTag("Null Reference Exception!", Red));
        return false;
    }
    if (!AutoSort(item)) return false;
    ConnectItem(item);
    return true;
}

// A weaker worn item of the same type is replaced before an empty slot is considered. Weaker means
// a lower ItemId number, so an equal one is not replaced. Without a weaker item or a free slot of
// the type, the result is false.
bool PassiveItemController::AutoSort(const Ref<PassiveItem>& item) {
    for (const Shared<PassiveItemSlot>& slot : slots) {
        const Ref<PassiveItem> worn = slot->Item();
        if (worn && worn->itemType == item->itemType && int(worn->id) < int(item->id)) {
            DropItem(worn);
            // SetItem raises ItemChanged at once, before ConnectItem has called Init, so handlers
            // must not count on the new item's source or level.
            slot->SetItem(item);
            return true;
        }
    }
    for (const Shared<PassiveItemSlot>& slot : slots) {
        if (!slot->Item() && slot->type == item->itemType) {
            slot->SetItem(item);
            return true;
        }
    }
    return false;
}

void PassiveItemController::ConnectItem(const Ref<PassiveItem>& item) {
    if (passiveItemContainer) item->Host()->SetParent(passiveItemContainer->Host());
    item->Init(MakeShared<ImpactOwner>(*this));
    item->Activate();
    // ItemPickedUp comes last, when the item is in its slot, active and watched for destruction.
    item->Destroyed.Add(this, &PassiveItemController::ClearItemSlot);
    ItemPickedUp(item);
}

void PassiveItemController::ClearItemSlot(Ref<PassiveItem> item) {
    item->Destroyed.Remove(this, &PassiveItemController::ClearItemSlot);
    for (const Shared<PassiveItemSlot>& slot : slots) {
        // Slots are matched by the item itself, not by type. If the notice arrives after a
        // replacement took the slot, nothing matches and the new item stays.
        if (slot->Item() == item) {
            slot->SetItem(nullptr);
            return;
        }
    }
}

void PassiveItemController::DropItem(const Ref<PassiveItem>& item) {
    if (!item) return Log::Error(DebugUtils::AddColorTag("Null Reference Exception!", Red));
    if (item->isDropped) return;
    const Ref<Transform> transform = GetTransform();
    const Vector3 forward = transform->Forward(), right = transform->Right();
    // The throw lies between diagonally right and straight ahead. With forward (0, 0, 1) and right
    // (1, 0, 0), a roll of 0 gives (1, 0, 1) and a roll of 1 gives (0, 0, 2).
    Vector3 direction = (forward + right) + (forward - right) * Dice::RandomFloat(0, 1);
    direction.y = 0;
    direction = Normalized(direction);
    // The upward part is set after normalising, so the horizontal part keeps length 1 whatever the
    // roll, and the throw rises at 45 degrees.
    direction.y = 1;
    if (const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current())
        spawner->SpawnPassiveItem(item->id, transform->Position() + Vector3(0, 1, 0), Vector3(), direction,
                                  item->itemId);
    // Set before the event and the destruction, so a handler that calls DropItem again returns
    // early.
    item->isDropped = true;
    ItemDropped(item);
    item->DestroyItem();
}

void PassiveItemController::ClearOnStart() {
    // Looping over a copy keeps the iteration valid if a handler changes the slots list; the slots
    // themselves are shared, not copied.
    for (const Shared<PassiveItemSlot>& slot : std::vector(slots)) {
        const Ref<PassiveItem> item = slot->Item();
        if (!item) continue;
        // Marking the item as dropped stops a later DropItem from spawning it. ItemDropped is
        // still raised, so listeners see it leave.
        item->isDropped = true;
        ItemDropped(item);
        item->DestroyItem();
    }
}

void PassiveItemController::DropAllItems(Ref<Health>, ImpactSourceRef) {
    for (const Shared<PassiveItemSlot>& slot : std::vector(slots))
        if (const Ref<PassiveItem> item = slot->Item()) DropItem(item);
}

void PassiveItemLibrary::Describe(Fields& f) { f("passiveItemPrefabs", passiveItemPrefabs); }

Ref<PassiveItemLibrary> PassiveItemLibrary::Current() {
    const Ref<GameData> data = GameData::Current();
    return data ? data->passiveItemLibrary : nullptr;
}

void PassiveItemLibrary::Init() {
    // Clearing lets Init run again. For a repeated id the first template stays and the later one
    // is only reported.
    cachedPassiveItems.clear();
    for (const Ref<PassiveItem>& prefab : passiveItemPrefabs) {
        if (!prefab) {
            Log::Error("Missing passive item in PassiveItem library !----!");
            continue;
        }
        if (!cachedPassiveItems.try_emplace(prefab->itemId, prefab).second)
            Log::Warning("Duplicate prefab: [{0}]", prefab->Name());
    }
}

Ref<PassiveItem> PassiveItemLibrary::FindPassiveItemPrefab(PassiveItemId id) const {
    const auto found = cachedPassiveItems.find(id);
    if (found == cachedPassiveItems.end() || !found->second) {
        Log::Error("Not found passive item key {0}", EnumName(id));
        return nullptr;
    }
    return found->second;
}

PassiveItemId PassiveItemLibrary::GetRandomIndex() const {
    // Draws from the list rather than the map, so it does not depend on Init; a null entry falls
    // back to the shield.
    const Ref<PassiveItem> chosen = GetRandom(passiveItemPrefabs);
    return chosen ? chosen->itemId : PassiveItemId::PassiveItemShield;
}

} // namespace Torvane
