#pragma once

#include "ui/hud/dragdrop/Draggable.h"
#include "ui/hud/info/InfoWindows.h"

namespace Torvane {

class ItemDraggable;
class MobileSelectController;
class Runeweave;
class SpellController;
class SpellItem;
class SpellSlotView;
struct SpellSlot;

// The button of a spell slot: pressing it casts. In the open inventory a tap sends its spell there, or puts the
// chosen inventory spell in its place, and it can be dragged onto another slot.
class SpellDraggable : public Draggable, public PressHandler, public HoverHandler, public IInfoWindowObservable {
public:
    Ref<SpellSlotView> spellSlotView;

    void Describe(Fields& f) override;

    bool IsActive() const { return isActive; }
    // While inactive, pressing and releasing the button do nothing.
    void SetActive(bool active) { isActive = active; }
    bool IsPressed() const { return pressed; }
    Ref<SpellController> GetSpellController() const;
    Shared<SpellSlot> Slot() const;
    Ref<MobileSelectController> GetMobileSelect() const;
    Ref<InfoWindow> GetInfoWindow() const override { return infoWindow; }
    void SetInfoWindow(Ref<InfoWindow> window) override { infoWindow = window; }

    void OnPointerDown(const PointerEvent& event) override;
    // With no event, a release that nothing can turn into a cancel.
    void OnPointerUp(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    // The slot's spell goes into the inventory, or stays with a notice when the inventory is full.
    void MoveToInventory();
    // The spell of an inventory icon takes this slot and the slotted one goes to the inventory. Refused, changing
    // nothing, when the icon holds no spell, the player holds that spell already or it cannot go in this slot.
    bool Replace(Ref<Draggable> draggable);

private:
    void WhenStarted() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void Update() override;
    void ForceRelease();
    // Only in the open inventory, and only a spell that may leave its slot.
    bool CanDrag() const;

    Ref<UiRect> rectTransform;
    Ref<InfoWindow> infoWindow;
    bool dragged = false, isActive = true, pressed = false;
};

// A spell slot of the bar: another slot's spell dropped here swaps with it, an inventory spell is put in.
class SpellSlotDropTarget : public DropTarget {
public:
    Ref<SpellSlotView> spellSlotView;

    void Describe(Fields& f) override;
    void Snap(Ref<Draggable> draggable) override;
    void SwapSpells(Ref<SpellDraggable> draggable);
    // The item's spell is crafted into the slot, and the item leaves the inventory; a refused craft changes nothing.
    void MoveSpellToSlot(SpellSlot& slot, Ref<SpellItem> spellItem, Ref<ItemDraggable> icon);
    // Into the first empty slot of the spell's kind.
    void MoveSpellToSlot(Ref<SpellItem> spellItem, Ref<ItemDraggable> icon);
    // The spell item of an inventory icon, if it holds one.
    static Ref<SpellItem> SpellItemOf(const Ref<ItemDraggable>& icon);

protected:
    Ref<Runeweave> GetRuneweave() const;
};

// The auto attack's slot: no other slot's spell swaps into it, and only an auto attack from the inventory goes in.
class AutoAttackDropTarget : public SpellSlotDropTarget {
public:
    void Snap(Ref<Draggable> draggable) override;
};

} // namespace Torvane
