/*
 * Turns gamepad button presses into a highlight that moves over the inventory's cells and a chosen
 * slot of the spell bar. WhenStarted subscribes the buttons at once, while Bind waits for the
 * player's UI before it looks up inventoryView and the first spell slot, so handlers have to cope
 * with either being null. The highlight's place is kept as a line and an index within that line,
 * and is turned into one index into itemSlotList for SelectSlot. Button handlers act only while an
 * input layer is active, and state decides whether left and right move the highlight or end spell
 * moving.
 */
#include "ui/hud/items/JoystickInventoryController.h"

#include "actors/input/InputController.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "items/inventory/DropItemModule.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/world/ItemKinds.h"
#include "server/ServerMode.h"
#include "shell/GameManager.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/items/InventoryView.h"
#include "ui/hud/touch/DeviceSwitch.h"

#include <algorithm>

namespace Torvane {

REGISTER(JoystickInventoryController);

void JoystickInventoryController::Describe(Fields& f) {
    f("playerController", playerController);
    f("joystickController", joystickController);
    f("workingLayer", workingLayer);
    f("linesLength", linesLength);
}

void JoystickInventoryController::WhenStarted() {
    // Without a pad Bind is not started either, which is why Bind uses joystickController with no
    // check of its own.
    if (!joystickController) return;
    JoystickController& pad = *joystickController;
    // MoveRight is added ahead of MoveSelectedSpellToTheRight, and left follows the same pattern.
    // Run in that order, a press during MovingSpell is ignored by the first handler and only
    // resets the state in the second; run the other way round, the same press would also shift the
    // highlight.
    pad.OnDpadRightPressed.Add(this, &JoystickInventoryController::MoveRight);
    pad.OnDpadRightPressed.Add(this, &JoystickInventoryController::MoveSelectedSpellToTheRight);
    pad.OnDpadDownPressed.Add(this, &JoystickInventoryController::MoveDown);
    pad.OnDpadDownPressed.Add(this, &JoystickInventoryController::OpenInventory);
    pad.OnDpadLeftPressed.Add(this, &JoystickInventoryController::MoveLeft);
    pad.OnDpadLeftPressed.Add(this, &JoystickInventoryController::MoveSelectedSpellToTheLeft);
    pad.OnDpadUpPressed.Add(this, &JoystickInventoryController::MoveUp);
    pad.OnXButtonPressed.Add(this, &JoystickInventoryController::SelectItem);
    pad.OnSquareButtonPressed.Add(this, &JoystickInventoryController::DropSelectedItem);
    pad.OnCircleButtonPressed.Add(this, &JoystickInventoryController::CloseInventory);
    pad.OnTriangleButtonPressed.Add(this, &JoystickInventoryController::DropFromSpellBar);
    pad.OnL1ButtonPressed.Add(this, &JoystickInventoryController::SwitchSpellLeft);
    pad.OnR1ButtonPressed.Add(this, &JoystickInventoryController::SwitchSpellRight);
    pad.OnL2ButtonPressed.Add(this, &JoystickInventoryController::CraftSpell);
    pad.OnR2ButtonPressed.Add(this, &JoystickInventoryController::StartMovingSelectedSpell);
    pad.OnOptionsButtonPressed.Add(this, &JoystickInventoryController::CloseInventory);
    StartRoutine(Bind());
}

Routine JoystickInventoryController::Bind() {
    // No actor of a dedicated instance has a HUD, so none waits for one there.
    if (ServerMode::IsDedicatedServer()) co_return;
    // Told without resuming the routine: a bot's actor waits for ever.
    co_await Until([this] { return playerController && playerController->GetPlayerUi(); });
    // The HUD is looked up only after the wait, since GetPlayerUi gives nothing until the player's
    // actor has one.
    const Ref<SceneObject> hud = playerController->GetPlayerUi();
    inventoryView = hud->FindInChildren<InventoryView>(Inactive::Include);
    if (const Ref<PlayerUI> playerUi = hud->FindComponent<PlayerUI>(); playerUi && playerUi->joystickUi) {
        const Ref<JoystickUI> help = playerUi->joystickUi;
        joystickController->OnCircleButtonPressed.Add(help, &JoystickUI::ToggleInventoryOff);
        joystickController->OnCircleButtonPressed.Add(help, &JoystickUI::ToggleOn);
        joystickController->OnOptionsButtonPressed.Add(help, &JoystickUI::ToggleOn);
        joystickController->OnOptionsButtonPressed.Add(help, &JoystickUI::ToggleInventoryOff);
        // The help panel's toggles, not the buttons themselves, clear and restore the highlight,
        // so it follows what the panel reports.
        help->OnConsoleInventoryToggleOff.Add(this, &JoystickInventoryController::DeselectAll);
        help->OnPcToggle.Add(this, &JoystickInventoryController::DeselectAll);
        help->OnConsoleInventoryToggleOn.Add(this, &JoystickInventoryController::SelectAll);
    }
    const Ref<SpellController> spells = playerController->spellController;
    // Stays null when there is no spell controller or it has no slots; the handlers that use the
    // slot test for that.
    selectedSpellSlot = spells && !spells->spellSlots.empty() ? spells->spellSlots.front() : nullptr;
}

bool JoystickInventoryController::OnWorkingLayer() const { return InputManager::IsActive(workingLayer); }

bool JoystickInventoryController::CheckIfAllowed(JoystickInventoryState expected) const {
    return OnWorkingLayer() && state == expected;
}

// Counts the cells in the lines above the current one, which is the list index of the current
// line's first cell. With lengths 2, 3, 4, 3, 2 and currentLine 2 the sum is 2 + 3 = 5, so index 1
// in that line is cell 6. This holds only while itemSlotList is ordered line by line to match
// linesLength.
int JoystickInventoryController::SumByLines() const {
    int sum = 0;
    for (int line = 0; line < currentLine && line < int(linesLength.size()); ++line) sum += linesLength[line];
    return sum;
}

void JoystickInventoryController::MoveInLine(int step) {
    if (!CheckIfAllowed(JoystickInventoryState::InInventory) || linesLength.empty()) return;
    // The index stops at the ends of the line instead of wrapping: in a line of 2, a step right
    // from index 1 stays at 1. Each length must be at least 1, because std::clamp needs a lower
    // bound no greater than the upper one.
    currentLineElemIndex = std::clamp(currentLineElemIndex + step, 0, linesLength[currentLine] - 1);
    SelectSlot(SumByLines() + currentLineElemIndex);
}

void JoystickInventoryController::MoveLine(int step) {
    if (!OnWorkingLayer() || linesLength.empty()) return;
    currentLine = std::clamp(currentLine + step, 0, int(linesLength.size()) - 1);
    currentLineElemIndex = std::clamp(currentLineElemIndex, 0, linesLength[currentLine] - 1);
    SelectSlot(SumByLines() + currentLineElemIndex);
}

void JoystickInventoryController::MoveLeft() { MoveInLine(-1); }
void JoystickInventoryController::MoveRight() { MoveInLine(1); }
void JoystickInventoryController::MoveUp() { MoveLine(-1); }
void JoystickInventoryController::MoveDown() { MoveLine(1); }

void JoystickInventoryController::SelectSlot(int index) {
    // An index with no cell, or a call before Bind has found the view, leaves the present
    // highlight as it is.
    if (!inventoryView || index < 0 || index >= int(inventoryView->itemSlotList.size())) return;
    SelectSlot(inventoryView->itemSlotList[index]);
}

void JoystickInventoryController::SelectSlot(const Ref<ItemSlot>& slot) {
    // The old cell is deselected before the new one is selected, so choosing the same cell again
    // still ends with it highlighted. A null slot just clears the highlight.
    if (selectedItemSlot) selectedItemSlot->Deselect();
    selectedItemSlot = slot;
    if (selectedItemSlot) selectedItemSlot->Select();
}

void JoystickInventoryController::SelectAll() {
    // Only fills in a missing highlight; a cell that is already selected is kept.
    if (!selectedItemSlot && inventoryView && !inventoryView->itemSlotList.empty()) SelectSlot(0);
}

void JoystickInventoryController::DeselectAll() {
    if (selectedItemSlot) selectedItemSlot->Deselect();
    selectedItemSlot = nullptr;
}

void JoystickInventoryController::MoveSelectedSpellToTheRight() {
    if (CheckIfAllowed(JoystickInventoryState::MovingSpell)) state = JoystickInventoryState::InInventory;
}

void JoystickInventoryController::MoveSelectedSpellToTheLeft() {
    if (CheckIfAllowed(JoystickInventoryState::MovingSpell)) state = JoystickInventoryState::InInventory;
}

void JoystickInventoryController::SelectItem() {
    if (!OnWorkingLayer() || !selectedItemSlot || !selectedItemSlot->itemInfo) return;
    const Ref<ItemDraggable> icon = selectedItemSlot->itemInfo->draggable.As<ItemDraggable>();
    // Only spell items react to the button; for other kinds the press does nothing.
    if (icon && icon->Item().As<SpellItem>()) icon->ClickResolve();
}

void JoystickInventoryController::DropSelectedItem() {
    if (!OnWorkingLayer() || !selectedItemSlot || !selectedItemSlot->itemInfo || !inventoryView) return;
    inventoryView->Drop(selectedItemSlot->itemInfo);
}

void JoystickInventoryController::CloseInventory() {
    // The layer test comes first because closing works by pressing the OpenInventory key for the
    // player; without it, a press with the inventory closed would fire that key too.
    if (!InputManager::IsActive(InputLayerId::Inventory) || !playerController) return;
    if (const Ref<InputController> input = playerController->inputController)
        if (InputHandle* handle = input->FindHandle(InputType::OpenInventory)) handle->OnKeyDown();
    if (joystickController) joystickController->currentState = 0;
}

void JoystickInventoryController::DropFromSpellBar() {
    if (!OnWorkingLayer()) return;
    // Spell moving ends even if the chosen slot turns out to hold no spell and nothing is dropped.
    if (state == JoystickInventoryState::MovingSpell) state = JoystickInventoryState::InInventory;
    if (selectedSpellSlot && selectedSpellSlot->HasSpell() && playerController && playerController->inventoryController)
        playerController->inventoryController->dropItemModule->DropSpell(*selectedSpellSlot);
}

void JoystickInventoryController::SwitchSpell(int step) {
    if (!OnWorkingLayer() || !playerController || !playerController->spellController) return;
    if (state == JoystickInventoryState::MovingSpell) state = JoystickInventoryState::InInventory;
    const auto& slots = playerController->spellController->spellSlots;
    if (slots.empty()) return;
    // With no slot chosen yet, counting starts from 0, so a step right picks slot 1. The slot's
    // own index is taken as its position in spellSlots, and the clamp stops at both ends: with 5
    // slots, a step right from 4 stays at 4.
    const int current = selectedSpellSlot ? selectedSpellSlot->index : 0;
    selectedSpellSlot = slots[std::clamp(current + step, 0, int(slots.size()) - 1)];
}

void JoystickInventoryController::SwitchSpellLeft() { SwitchSpell(-1); }
void JoystickInventoryController::SwitchSpellRight() { SwitchSpell(1); }

void JoystickInventoryController::StartMovingSelectedSpell() {
    if (!OnWorkingLayer() || !selectedSpellSlot || !selectedSpellSlot->HasSpell()) return;
    // Works as a toggle: a second press leaves MovingSpell again. An empty slot never gets this
    // far.
    state = state == JoystickInventoryState::InInventory ? JoystickInventoryState::MovingSpell
                                                         : JoystickInventoryState::InInventory;
}

} // namespace Torvane
