/*
 * Runs the use of consumable items from quick slots: start, timed wait, then consumption or
 * interruption. UseQuickSlot checks the slot, marks it as in use and starts UseRoutine, which
 * calls the slot's Use when the time is up. A use ends in OnConsumed, which takes the item from
 * the inventory, or in InterruptItemUsing, which the movement, jump, damage, spell and drop
 * handlers call. usingItem and usingSlot hold the one use under way and change together, so a
 * second use cannot start before the first has ended. WhenStarted must come first, as it creates
 * the cooldowns that UseQuickSlot reads unchecked.
 */
#include "spells/quickslots/QuickSlotController.h"

#include "actors/input/InputManager.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "items/inventory/DropItemModule.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/inventory/QuickSlot.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/casting/CastBar.h"
#include "ui/hud/spells/SpellSlotView.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(QuickSlotController);

namespace {

constexpr const char* SlowdownName = "ItemUseSpeedModifier";

} // namespace

QuickSlotController::QuickSlotController() = default;
QuickSlotController::~QuickSlotController() = default;

void QuickSlotController::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("baseController", baseController);
    f("inventoryController", inventoryController);
    f("quickSlots", quickSlots);
    f("interruptDistance", interruptDistance);
    f("itemUsingSpeedDecrease", itemUsingSpeedDecrease);
    f("quickSlotsEnabled", quickSlotsEnabled);
    f("globalMedkitCooldownEnabled", globalMedkitCooldownEnabled);
    f("globalScrollsCooldownEnabled", globalScrollsCooldownEnabled);
    f("globalCooldownTime", globalCooldownTime);
}

void QuickSlotController::DescribeOperations(Operations& op) {
    ActorComponent::DescribeOperations(op);
    op("UseQuickSlot", &QuickSlotController::UseQuickSlot);
    op("HoldQuickSlot", &QuickSlotController::HoldQuickSlot);
    op("UnPressQuickSlot", &QuickSlotController::UnPressQuickSlot);
    op("InterruptItemUsing", &QuickSlotController::InterruptItemUsing);
    op("InterruptItemUsingMovement", &QuickSlotController::InterruptItemUsingMovement);
    op("InterruptItemUsingJump", &QuickSlotController::InterruptItemUsingJump);
    op("InterruptScroll", &QuickSlotController::InterruptScroll);
    op("InterruptAllSlots", &QuickSlotController::InterruptAllSlots);
}

void QuickSlotController::WhenStarted() {
    // Gives the slots their way back to this controller; the list must hold no null slot, here and
    // in the searches below.
    for (const Shared<QuickSlot>& slot : quickSlots) slot->quickSlotController = this;
    if (inventoryController) {
        inventoryController->ItemAdded.Add(this, &QuickSlotController::OnItemAdded);
        inventoryController->OnListAdd.Add(this, [this](Shared<ItemStack>) { UpdateSlots(); });
        inventoryController->OnListRemove.Add(this, [this](Shared<ItemStack>) { UpdateSlots(); });
        inventoryController->dropItemModule->OnItemDrop.Add(this, [this](Shared<ItemStack>) { UpdateSlots(); });
        inventoryController->dropItemModule->OnItemStartDrop.Add(this, &QuickSlotController::OnItemStartDrop);
    }
    // The movement and jump interruptions that the items ask for.
    if (baseController && baseController->movementController) {
        baseController->movementController->OnActorMove.Add(this, &QuickSlotController::InterruptItemUsingMovement);
        baseController->movementController->OnJump.Add(this, &QuickSlotController::InterruptItemUsingJump);
        baseController->movementController->OnAirJump.Add(this, &QuickSlotController::InterruptItemUsingJump);
    }
    // Has to be set before the next statement, which hands the library to the cooldowns.
    itemLibrary = ItemLibrary::Current();
    cooldowns = std::make_unique<QuickSlotsCooldown>(
        globalMedkitCooldownEnabled.value, globalScrollsCooldownEnabled.value, globalCooldownTime.value, itemLibrary);
}

// Takes the speed modifier off if a use is still under way, since its callback reads this
// controller's fields.
void QuickSlotController::WhenDestroyed() { Slowdown(false); }

// A stack that already has a slot keeps it. Another goes to the first empty slot, and with none
// free it stays in the inventory without a link.
void QuickSlotController::OnItemAdded(Shared<ItemStack> stack) {
    if (stack->ConnectedSlot()) return;
    if (const Shared<QuickSlot> slot = EmptySlot()) slot->AddItemLink(stack);
}

void QuickSlotController::UpdateSlots() {
    for (const Shared<QuickSlot>& slot : quickSlots) slot->Update();
}

// Dropping the very stack in use ends the use; dropping a different stack, even of the same kind
// of item, does not.
void QuickSlotController::OnItemStartDrop(Shared<ItemStack> stack, bool) {
    if (usingItem && usingSlot && usingSlot->ItemStackLink() == stack) InterruptItemUsing();
}

// Searches by the slot's own index, which need not match its position in the list.
Shared<QuickSlot> QuickSlotController::FindSlot(int slotId) const {
    const auto found = std::ranges::find_if(quickSlots, [&](const auto& slot) { return slot->index == slotId; });
    return found == quickSlots.end() ? nullptr : *found;
}

Shared<QuickSlot> QuickSlotController::EmptySlot() const {
    const auto found = std::ranges::find_if(quickSlots, [](const auto& slot) { return slot->IsEmpty(); });
    return found == quickSlots.end() ? nullptr : *found;
}

int QuickSlotController::FilledSlotCount() const {
    return int(std::ranges::count_if(quickSlots, [](const auto& slot) { return !slot->IsEmpty(); }));
}

Ref<ConsumableItem> QuickSlotController::UsingItem() const {
    return usingItem && usingSlot ? usingSlot->GetConsumableItem() : nullptr;
}

void QuickSlotController::UseQuickSlot(int slotId) {
    const Shared<QuickSlot> slot = FindSlot(slotId);
    // These checks come before any change, so a refused press leaves no trace. One use at a time
    // is the rule: a press during a use is ignored and does not interrupt it.
    if (!slot || slot->IsEmpty() || usingItem || !InputManager::IsActive(InputLayerId::Battle)) return;
    const Ref<ConsumableItem> item = slot->GetConsumableItem();
    if (!item) return;
    // An item on cooldown only reports the time left, to the listeners and to the HUD if there is
    // one.
    if (cooldowns->IsOnCooldown(*item)) {
        const float left = cooldowns->CooldownTimeLeft(*item);
        OnItemCooldown(item, left);
        if (const Ref<PlayerUI> hud = baseController ? baseController->Hud() : nullptr; hud && hud->spellCooldownInfo)
            hud->spellCooldownInfo->Enable(itemLibrary && itemLibrary->Find(item->GetItemId())
                                               ? itemLibrary->Find(item->GetItemId())->sprite
                                               : nullptr,
                                           left);
        return;
    }
    // The owner of a carried item is the carrier, also of one that came into the inventory without a pick.
    if (!item->owner) item->owner = baseController;
    // A scroll must get its spell started before the slot is marked as in use; if the cast is
    // refused, there is no slowdown or handler to undo.
    if (const Ref<Scroll> scroll = item.As<Scroll>()) {
        const Ref<SpellController> spells = baseController ? baseController->spellController : nullptr;
        if (!spells || !spells->InterruptLowerPrioritySpellsAndTryStartCast(scroll->spellToUse)) return;
    }
    // The slot, handlers and flags are set before Pressed, so that an item which finishes or is
    // interrupted inside that call finds a use that OnConsumed or InterruptItemUsing can close.
    usingSlot = slot;
    item->OnItemConsumed.Add(this, &QuickSlotController::OnConsumed);
    item->OnItemInterrupted.Add(this, [this](Ref<ConsumableItem>) { InterruptItemUsing(); });
    slot->SlotStartedRemoving.Add(this, &QuickSlotController::InterruptItemUsing);
    Slowdown(true);
    usingItem = true;
    travelled = 0;
    // A refused press is undone through the usual interruption, which needs usingItem to be true
    // already.
    if (!slot->Pressed()) return InterruptItemUsing();
    // False here means that the use ended inside Pressed, so there is nothing left to time.
    if (!usingItem) return;
    // The cooldown starts with the use and not at its end; InterruptItemUsing does not lift it.
    cooldowns->SetOnCooldown(*item);
    OnItemUseStarted(item, item->useTime.value);
    useRoutine = StartRoutine(UseRoutine(slot));
}

Routine QuickSlotController::UseRoutine(Shared<QuickSlot> slot) {
    const Shared<ItemStack> stack = slot->ItemStackLink();
    if (!stack || stack->IsEmpty()) co_return;
    const Ref<ConsumableItem> item = slot->GetConsumableItem();
    if (!item) co_return;
    const float useTime = item->useTime.value;
    // A use time of practically zero skips the cast bar and the wait. With a time of 2, the bar
    // runs for 2 seconds and Use follows after the same wait.
    if (std::abs(useTime) < 1e-5f) {
        slot->Use();
        co_return;
    }
    if (const Ref<PlayerUI> hud = baseController ? baseController->Hud() : nullptr; hud && hud->castBar) {
        const Shared<ItemMetadata> metadata = itemLibrary ? itemLibrary->Find(item->GetItemId()) : nullptr;
        hud->castBar->StartCasting(useTime, metadata ? metadata->sprite : nullptr, false);
    }
    co_await Seconds(useTime);
    // The routine ends here: a finish must not be able to reach a slot that was forgotten since.
    if (usingItem && usingSlot == slot) slot->Use();
}

void QuickSlotController::OnConsumed(Ref<ConsumableItem> item) {
    // Kept in a local because usingSlot is cleared below, while the stack is still needed for the
    // removal.
    const Shared<QuickSlot> slot = usingSlot;
    StopRoutine(useRoutine);
    // Taken off before RemoveItem, so that a slot emptied by its last item does not count as an
    // interruption.
    if (slot) slot->SlotStartedRemoving.Remove(this, &QuickSlotController::InterruptItemUsing);
    if (item) item->ResetEvents();
    // Read before the stack is reduced; MoneyItem is just the fallback id when no item was passed.
    const ItemId id = item ? item->GetItemId() : ItemId::MoneyItem;
    usingSlot = nullptr;
    usingItem = false;
    Slowdown(false);
    // The bar of the use goes with it, or it would stand full under the aim with nothing under way.
    if (const Ref<PlayerUI> hud = baseController ? baseController->Hud() : nullptr; hud && hud->castBar)
        hud->castBar->StopCasting();
    // One item of the stack is used up, not the stack.
    if (slot && inventoryController)
        if (const Shared<ItemStack> stack = slot->ItemStackLink()) inventoryController->RemoveItem(stack);
    OnItemUsed(id);
}

void QuickSlotController::InterruptItemUsing() {
    // Makes repeated calls harmless: once a use has ended, further interruptions do nothing.
    if (!usingItem) return;
    const Shared<QuickSlot> slot = usingSlot;
    Slowdown(false);
    StopRoutine(useRoutine);
    if (const Ref<PlayerUI> hud = baseController ? baseController->Hud() : nullptr; hud && hud->castBar)
        hud->castBar->StopCasting();
    if (slot) {
        slot->SlotStartedRemoving.Remove(this, &QuickSlotController::InterruptItemUsing);
        // A scroll that is used up even when interrupted reports itself consumed from here.
        slot->InterruptItemUsing();
    }
    // If the slot call above consumed the item, OnConsumed has already cleared the state and
    // reported OnItemUsed, so no interruption is reported on top.
    if (!usingItem) return;
    usingSlot = nullptr;
    usingItem = false;
    OnItemUseInterrupted();
}

// slowed keeps the modifier from being added twice or removed when absent, so the ways out of a
// use may all call this freely.
void QuickSlotController::Slowdown(bool on) {
    if (on == slowed) return;
    slowed = on;
    const Ref<MovementController> movement = baseController ? baseController->movementController : nullptr;
    if (!movement) return;
    // Built anew for the removal too, so the owner and the name must be the same in both calls. A
    // speed of 5 with a factor of 0.6 becomes 3; the factor is read each time the callback runs.
    const SpeedModifier modifier{
        this, SlowdownName, [this](ModifiableFloat& speed) { speed.currentValue *= itemUsingSpeedDecrease.value; }};
    if (on)
        movement->AddActorSpeedModifier(modifier);
    else
        movement->RemoveActorSpeedModifier(modifier);
}

// The slot number is ignored: holding and releasing go to the slot in use, whichever key sent
// them.
void QuickSlotController::HoldQuickSlot(int) {
    if (usingItem && usingSlot) usingSlot->Hold();
}

void QuickSlotController::UnPressQuickSlot(int) {
    if (usingItem && usingSlot) usingSlot->UnPressed();
}

// Adds up the length of the path, so steps back and forth count too. With a direction of length 1,
// speed 5 and a frame of 0.02 seconds, a call adds 0.1; at an interruptDistance of 0.45 the fifth
// call interrupts. UseQuickSlot resets the sum, and items that allow movement add nothing.
void QuickSlotController::InterruptItemUsingMovement(Vector3 moveDirection) {
    const Ref<ConsumableItem> item = UsingItem();
    if (!item || !item->interruptOnMovement.value) return;
    const Ref<MovementController> movement = baseController ? baseController->movementController : nullptr;
    const float speed = movement ? movement->moveSpeed.value : 1;
    travelled += Magnitude(moveDirection) * speed * Time::Delta();
    if (travelled > interruptDistance.value) InterruptItemUsing();
}

void QuickSlotController::InterruptItemUsingJump() {
    const Ref<ConsumableItem> item = UsingItem();
    if (item && item->interruptOnJump.value) InterruptItemUsing();
}

// Healing does not interrupt, and a scroll is exempt from damage here.
void QuickSlotController::InterruptOnDamage(Ref<Health>, const Impact& impact, float) {
    if (UsingItem() && !UsingItem().As<Scroll>() && !impact.IsHealImpact()) InterruptItemUsing();
}

// Scrolls are exempt because UseQuickSlot starts a spell for them, whose own preparation would
// otherwise interrupt the scroll.
void QuickSlotController::InterruptItemUsingSpellCast(Ref<Spell>, SpellEvent spellEvent) {
    if (spellEvent == SpellEvent::OnStartPreparing && UsingItem() && !UsingItem().As<Scroll>()) InterruptItemUsing();
}

void QuickSlotController::InterruptScroll() {
    if (UsingItem().As<Scroll>()) InterruptItemUsing();
}

void QuickSlotController::CheckInterruption(const Shared<ItemStack>& itemStack) {
    if (usingItem && usingSlot && usingSlot->ItemStackLink() == itemStack) InterruptItemUsing();
}

// The use is ended before the slots are cleared, while the slot in use still has its link to the
// item that must be told.
void QuickSlotController::InterruptAllSlots() {
    InterruptItemUsing();
    for (const Shared<QuickSlot>& slot : quickSlots) slot->ClearSlot();
}

} // namespace Torvane
