#pragma once

#include "actors/input/InputLayer.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Torvane {

class InventoryView;
class ItemSlot;
class JoystickController;
class PlayerController;
struct SpellSlot;

NAMED_ENUM(JoystickInventoryState, int, InInventory = 0, MovingSpell = 1, None = 2);

// Walks a highlight over the inventory's cells with the gamepad's pad, uses or throws away the highlighted item
// with its face buttons, and chooses and throws away spells with its shoulders, while the inventory is open.
class JoystickInventoryController : public Component {
public:
    Ref<PlayerController> playerController;
    Ref<JoystickController> joystickController;
    Ref<InventoryView> inventoryView;
    Ref<ItemSlot> selectedItemSlot;
    Shared<SpellSlot> selectedSpellSlot;
    JoystickInventoryState state = JoystickInventoryState::InInventory;
    InputLayerId workingLayer = InputLayerId::Inventory;
    int currentLine = 0, currentLineElemIndex = 0;
    std::vector<int> linesLength{2, 3, 4, 3, 2};

    void Describe(Fields& f) override;

    void SelectSlot(int index);
    void SelectSlot(const Ref<ItemSlot>& slot);
    void SelectSpellSlot(Shared<SpellSlot> slot, bool) { selectedSpellSlot = std::move(slot); }
    void DeselectAll();
    void SelectAll();
    bool CheckIfAllowed(JoystickInventoryState expected) const;
    int SumByLines() const;

private:
    void WhenStarted() override;
    Routine Bind();
    bool OnWorkingLayer() const;
    void MoveLeft();
    void MoveRight();
    void MoveUp();
    void MoveDown();
    void MoveInLine(int step);
    void MoveLine(int step);
    void MoveSelectedSpellToTheRight();
    void MoveSelectedSpellToTheLeft();
    void SelectItem();
    void DropSelectedItem();
    void CloseInventory();
    void DropFromSpellBar();
    void SwitchSpellLeft();
    void SwitchSpellRight();
    void SwitchSpell(int step);
    void StartMovingSelectedSpell();
    void OpenInventory() {}
    void CraftSpell() {}
};

} // namespace Torvane
