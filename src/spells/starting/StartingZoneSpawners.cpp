/*
 * Sets out pickups in a circle around the spawner once the local player has spawned, and clears
 * them when the game starts. WhenCreated hooks both events; Init then starts one InstantiateItem
 * routine per entry, and that routine passes the new item to Track, which hooks its pick and lists
 * it in spawnedItems. A pick runs OnItemPick, which untracks the item and starts another
 * InstantiateItem at the same spot after a quarter of a second. The list therefore holds items
 * still lying about, and DestroyOnSessionStarted destroys what is in it before the spawner itself.
 */
#include "spells/starting/StartingZoneSpawners.h"

#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "foundation/helpers/Collections.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "shell/pools/ContainerManager.h"
#include "spells/casting/Spell.h"
#include "spells/library/SpellLibrary.h"

#include <cmath>
#include <numbers>

namespace Torvane {

REGISTER(AbilityPresetStartingZoneSpawner);
REGISTER(ItemPresetStartSpawner);

namespace {

// Null when the match has no container manager; the items are then instantiated with a null
// parent.
Ref<SceneObject> ItemContainer() {
    const Ref<ContainerManager> containers = MatchContainers();
    return containers ? containers->GetOrCreateContainer(ContainerType::Item) : nullptr;
}

} // namespace

void AbilityPresetStartingZoneSpawner::Describe(Fields& f) { f("spawnDistance", spawnDistance); }

Ref<ItemLibrary> AbilityPresetStartingZoneSpawner::GetItemLibrary() const { return ItemLibrary::Current(); }
Ref<SpellLibrary> AbilityPresetStartingZoneSpawner::GetSpellLibrary() const { return SpellLibrary::Current(); }

Ref<PlayerManager> AbilityPresetStartingZoneSpawner::GetPlayerManager() const { return MatchPlayers(); }

Ref<GameModeManager> AbilityPresetStartingZoneSpawner::GetGameModeManager() const { return MatchModes(); }

// Init and DestroyOnSessionStarted are virtual, so hooking them through the base class still
// reaches a derived spawner's override. Each hook made here has its counterpart in StopWaiting.
void AbilityPresetStartingZoneSpawner::WhenCreated() {
    if (const Ref<PlayerManager> players = GetPlayerManager())
        players->onLocalPlayerSpawned.WaitEvent(this, &AbilityPresetStartingZoneSpawner::Init);
    if (const Ref<GameModeManager> modes = GetGameModeManager())
        modes->onGameStarted.WaitEvent(this, &AbilityPresetStartingZoneSpawner::DestroyOnSessionStarted);
}

void AbilityPresetStartingZoneSpawner::StopWaiting() {
    if (const Ref<PlayerManager> players = GetPlayerManager())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &AbilityPresetStartingZoneSpawner::Init);
    if (const Ref<GameModeManager> modes = GetGameModeManager())
        modes->onGameStarted.StopWaitEvent(this, &AbilityPresetStartingZoneSpawner::DestroyOnSessionStarted);
}

void AbilityPresetStartingZoneSpawner::WhenDestroyed() { StopWaiting(); }

// Spaces count places evenly, one unit above the spawner. Index 0 lies along +Z and the angle
// turns towards +X: with a count of 4 and a distance of 4, index 1 is at 90 degrees, an offset of
// about (4, 1, 0). The lower bound of 1 keeps a count of zero from dividing by zero.
Vector3 AbilityPresetStartingZoneSpawner::RingPosition(int index, int count) const {
    const float angle = 360.f / float(std::max(count, 1)) * float(index) * std::numbers::pi_v<float> / 180;
    return GetTransform()->Position() + Vector3(0, 1, 0) +
           Vector3(std::sin(angle) * spawnDistance, 0, std::cos(angle) * spawnDistance);
}

void AbilityPresetStartingZoneSpawner::Track(const Ref<NetworkBehaviourItem>& item) {
    item->Picked.Add(this, &AbilityPresetStartingZoneSpawner::OnItemPick);
    spawnedItems.push_back(item);
}

// Undoes both halves of Track. An item taken off the list is no longer touched by
// DestroyOnSessionStarted.
void AbilityPresetStartingZoneSpawner::Untrack(const Ref<NetworkBehaviourItem>& item) {
    item->Picked.Remove(this, &AbilityPresetStartingZoneSpawner::OnItemPick);
    std::erase(spawnedItems, item);
}

void AbilityPresetStartingZoneSpawner::StopWaitingForPlayer() {
    if (const Ref<PlayerManager> players = GetPlayerManager())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &AbilityPresetStartingZoneSpawner::Init);
}

void AbilityPresetStartingZoneSpawner::Init(Ref<PlayerController>) {
    // Unhooked before anything else, so a later spawn of the local player doesn't lay a second
    // ring over the first.
    StopWaitingForPlayer();
    const Ref<SpellLibrary> spells = GetSpellLibrary();
    if (!spells) return;
    // The room's preset, not this client's own choice of one.
    const int preset = SpellLibrary::CurrentRoomPresetIndex();
    if (!HasIndex(spells->abilityPresets, preset)) return Log::Error("Ability preset index {0} not found!", preset);
    const std::vector<ImpactDataId> ids = spells->GetCurrentPresetSpells();
    // The ring is spaced by the number of ids, so an id without a prefab leaves a gap and the
    // others keep their places.
    for (int i = 0; i < int(ids.size()); ++i)
        if (const Ref<Spell> spell = spells->FindSpellPrefab(ids[i]))
            StartRoutine(InstantiateItem(spell, RingPosition(i, int(ids.size())), 0));
}

Routine AbilityPresetStartingZoneSpawner::InstantiateItem(Ref<Spell> spell, Vector3 position, float delay) {
    co_await Seconds(delay);
    const int level = Random::Range(0, 4);
    // Looked up after the wait, since the library may have changed or gone during the delay.
    const Ref<ItemLibrary> library = GetItemLibrary();
    const Ref<SpellItem> prefab = library ? library->GetSpellItem(level) : nullptr;
    if (!prefab || !spell) co_return;
    const Ref<SpellItem> item = Instantiate(prefab, position, Quaternion(), ItemContainer());
    // The same level picks the book's prefab and becomes the level of the spell inside. The spell
    // has to be set before ShowSpellIcon, which takes no argument and works from the item itself.
    item->spell = spell;
    item->spellLevel = level;
    item->ShowSpellIcon();
    Track(item);
}

// A picked spell went into a slot or the inventory as a spell of its own, so its book can go.
void AbilityPresetStartingZoneSpawner::OnItemPick(Ref<NetworkBehaviourItem> item) {
    Untrack(item);
    item->Host()->Destroy();
    const Ref<SpellItem> spellItem = item.As<SpellItem>();
    // An item that isn't a SpellItem passes a null spell, and InstantiateItem then ends without
    // making a replacement.
    StartRoutine(InstantiateItem(spellItem ? spellItem->spell : nullptr, item->GetTransform()->Position(), 0.25f));
}

void AbilityPresetStartingZoneSpawner::DestroyOnSessionStarted() {
    if (const Ref<GameModeManager> modes = GetGameModeManager())
        modes->onGameStarted.StopWaitEvent(this, &AbilityPresetStartingZoneSpawner::DestroyOnSessionStarted);
    // Walks a copy, so a change to spawnedItems while the items are being destroyed can't
    // invalidate the loop.
    for (const Ref<NetworkBehaviourItem>& item : std::vector(spawnedItems))
        if (item) item->Host()->Destroy();
    spawnedItems.clear();
    Host()->Destroy();
}

void ItemPresetStartSpawner::Init(Ref<PlayerController>) {
    StopWaitingForPlayer();
    const Ref<ItemLibrary> library = GetItemLibrary();
    if (!library) return;
    // The ids are gathered first because RingPosition needs the final count; entries that fail the
    // filter leave no gaps.
    std::vector<ItemId> ids;
    for (const Shared<ItemMetadata>& metadata : library->itemsData)
        if (metadata && metadata->prefab && metadata->prefab->isSpawnable.value &&
            (metadata->type == ItemType::Consumable || metadata->type == ItemType::Scroll))
            ids.push_back(metadata->id);
    for (int i = 0; i < int(ids.size()); ++i)
        StartRoutine(InstantiateItem(ids[i], RingPosition(i, int(ids.size())), 0));
}

// An overload beside the inherited one that takes a spell. It finds the metadata again by id after
// the delay, and makes nothing if the entry or its prefab is missing.
Routine ItemPresetStartSpawner::InstantiateItem(ItemId consumableItem, Vector3 position, float delay) {
    co_await Seconds(delay);
    const Ref<ItemLibrary> library = GetItemLibrary();
    const Shared<ItemMetadata> metadata = library ? library->Find(consumableItem) : nullptr;
    if (!metadata || !metadata->prefab) co_return;
    Track(Instantiate(metadata->prefab, position, Quaternion(), ItemContainer()));
}

// A picked potion or scroll is the inventory's item now: it stays hidden, and a new one is laid out.
void ItemPresetStartSpawner::OnItemPick(Ref<NetworkBehaviourItem> item) {
    // Without this the item would stay in spawnedItems, and the start of the game would destroy
    // something the player now carries.
    Untrack(item);
    StartRoutine(InstantiateItem(item->GetItemId(), item->GetTransform()->Position(), 0.25f));
}

} // namespace Torvane
