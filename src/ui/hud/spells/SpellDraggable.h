#pragma once

#include "ui/hud/dragdrop/Draggable.h"

namespace Torvane {

class SpellController;
class SpellSlotView;
struct SpellSlot;

// The button of a spell slot: pressing it casts, and in the open inventory it can be dragged onto another slot.
class SpellDraggable : public Draggable, public PressHandler {
public:
    Ref<SpellSlotView> spellSlotView;

    void Describe(Fields& f) override;

    bool IsActive() const { return isActive; }
    // While inactive, pressing and releasing the button do nothing.
    void SetActive(bool active) { isActive = active; }
    bool IsPressed() const { return pressed; }
    Ref<SpellController> GetSpellController() const;
    Shared<SpellSlot> Slot() const;

    void OnPointerDown(const PointerEvent& event) override;
    // With no event, a release that nothing can turn into a cancel.
    void OnPointerUp(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    // The slot's spell goes into the inventory, or stays with a notice when the inventory is full.
    void MoveToInventory();

private:
    void WhenStarted() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void Update() override;
    void ForceRelease();
    // Only in the open inventory, and only a spell that may leave its slot.
    bool CanDrag() const;

    Ref<UiRect> rectTransform;
    bool dragged = false, isActive = true, pressed = false;
};

// A spell slot of the bar, where another slot's spell can be dropped to swap them.
class SpellSlotDropTarget : public DropTarget {
public:
    Ref<SpellSlotView> spellSlotView;

    void Describe(Fields& f) override;
    void Snap(Ref<Draggable> draggable) override;
    void SwapSpells(Ref<SpellDraggable> draggable);
};

// The auto attack's slot: no other slot's spell swaps into it.
class AutoAttackDropTarget : public SpellSlotDropTarget {
public:
    void Snap(Ref<Draggable> draggable) override;
};

} // namespace Torvane
