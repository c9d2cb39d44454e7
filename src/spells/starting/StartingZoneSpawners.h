#pragma once

#include "engine/scene/Component.h"
#include "items/ItemId.h"

#include <vector>

namespace Torvane {

class GameModeManager;
class ItemLibrary;
class NetworkBehaviourItem;
class PlayerController;
class PlayerManager;
class Spell;
class SpellLibrary;

// Lays out, in the starting zone before the match, one spell item for every spell of the room's ability preset in
// a ring around itself, for the local player to try. The items are this client's alone; a picked one comes back a
// moment later, and the match start takes them all away with the spawner.
class AbilityPresetStartingZoneSpawner : public Component {
public:
    float spawnDistance = 4;
    std::vector<Ref<NetworkBehaviourItem>> spawnedItems;

    void Describe(Fields& f) override;

    Ref<ItemLibrary> GetItemLibrary() const;
    Ref<SpellLibrary> GetSpellLibrary() const;
    Ref<PlayerManager> GetPlayerManager() const;
    Ref<GameModeManager> GetGameModeManager() const;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    virtual void Init(Ref<PlayerController> localPlayer);
    virtual Routine InstantiateItem(Ref<Spell> spell, Vector3 position, float delay);
    virtual void OnItemPick(Ref<NetworkBehaviourItem> item);
    virtual void DestroyOnSessionStarted();

    Vector3 RingPosition(int index, int count) const;
    void Track(const Ref<NetworkBehaviourItem>& item);
    void Untrack(const Ref<NetworkBehaviourItem>& item);
    void StopWaiting();
    void StopWaitingForPlayer();
};

// The same ring with one of every spawnable potion and scroll.
class ItemPresetStartSpawner : public AbilityPresetStartingZoneSpawner {
protected:
    void Init(Ref<PlayerController> localPlayer) override;
    void OnItemPick(Ref<NetworkBehaviourItem> item) override;
    virtual Routine InstantiateItem(ItemId consumableItem, Vector3 position, float delay);
};

} // namespace Torvane
