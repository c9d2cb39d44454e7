#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/Impact.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "items/ItemId.h"
#include "spells/casting/SpellEnums.h"

#include <memory>
#include <vector>

namespace Torvane {

class ConsumableItem;
class Health;
class InventoryController;
class ItemLibrary;
class ItemStack;
class PlayerController;
class QuickSlotsCooldown;
class Spell;
struct QuickSlot;

// The belt: turns a press on a quick slot into a timed use of its consumable, with cooldowns, a slowdown and the
// cast bar, and takes the item out of the inventory when it has been used.
class QuickSlotController : public ActorComponent {
public:
    Ref<PlayerController> baseController;
    Ref<InventoryController> inventoryController;
    std::vector<Shared<QuickSlot>> quickSlots;
    RemoteSettableFloat interruptDistance{"interrupt_distance", 0.6f};
    RemoteSettableFloat itemUsingSpeedDecrease{"speed_decrease", 0.4f};
    RemoteSettableBool quickSlotsEnabled{"quick_slots_enabled", false};
    RemoteSettableBool globalMedkitCooldownEnabled{"global_medkit_cooldown_enabled", true};
    RemoteSettableBool globalScrollsCooldownEnabled{"global_scroll_cooldown_enabled", true};
    RemoteSettableFloat globalCooldownTime{"global_cooldown_time", 10};
    std::unique_ptr<QuickSlotsCooldown> cooldowns;
    Event<> OnItemUseInterrupted;
    // The kind, once an item has been used up.
    Event<ItemId> OnItemUsed;
    // The use has started; the item and its use time.
    Event<Ref<ConsumableItem>, float> OnItemUseStarted;
    // A press refused for the cooldown: the item and the seconds left.
    Event<Ref<ConsumableItem>, float> OnItemCooldown;
    Shared<QuickSlot> usingSlot;
    bool usingItem = false;
    Ref<ItemLibrary> itemLibrary;

    QuickSlotController();
    ~QuickSlotController() override;
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void UseQuickSlot(int slotId);
    void HoldQuickSlot(int slotId);
    void UnPressQuickSlot(int slotId);
    void InterruptItemUsing();

    // The first slot without an item; null when every slot holds one.
    Shared<QuickSlot> EmptySlot() const;
    int FilledSlotCount() const;
    Shared<QuickSlot> FindSlot(int slotId) const;
    Ref<ConsumableItem> UsingItem() const;

    // For bindings of movement, jumps, damage and casts.
    void InterruptItemUsingMovement(Vector3 moveDirection);
    void InterruptItemUsingJump();
    void InterruptOnDamage(Ref<Health> target, const Impact& impact, float value);
    void InterruptItemUsingSpellCast(Ref<Spell> spell, SpellEvent spellEvent);
    void InterruptScroll();
    void CheckInterruption(const Shared<ItemStack>& itemStack);
    void InterruptAllSlots();

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnItemAdded(Shared<ItemStack> stack);
    void UpdateSlots();
    void OnItemStartDrop(Shared<ItemStack> stack, bool ownerDead);
    void OnConsumed(Ref<ConsumableItem> item);
    void Slowdown(bool on);
    Routine UseRoutine(Shared<QuickSlot> slot);

    RoutineHandle useRoutine;
    bool slowed = false;
    float travelled = 0;
};

} // namespace Torvane
