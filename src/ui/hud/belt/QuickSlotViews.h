#pragma once

#include "engine/maths/Color.h"
#include "ui/hud/dragdrop/Draggable.h"
#include "ui/hud/info/InfoWindows.h"

namespace Torvane {

class Image;
class Label;
class PlayerUI;
class QuickSlotController;
class Texture;
struct QuickSlot;

// The base of the views of a slot.
class SlotView : public Component {};

class QuickSlotDraggable;
class QuickSlotDropTarget;

// One cell of the belt, showing the quick slot of its index.
class QuickSlotView : public SlotView {
public:
    Shared<QuickSlot> quickSlot;
    Ref<QuickSlotDropTarget> dropTarget;
    Ref<QuickSlotDraggable> draggable;

    void Describe(Fields& f) override;

    void Init(Shared<QuickSlot> slot);
    void UpdateDraggable();
    void UpdateObject();
    void ClearSlot();

private:
    void WhenDestroyed() override;
};

// The belt: its cells are bound to the player's quick slots in the battle royale alone.
class QuickSlotsView : public Component {
public:
    Ref<PlayerUI> playerUi;
    // By the quick slot's index.
    std::vector<Ref<QuickSlotView>> quickSlotViews;

    void Describe(Fields& f) override;

    void Init();
    void Init(Ref<QuickSlotController> controller);

private:
    void WhenCreated() override;
};

// The icon of a belt cell: a press uses the consumable and a hold goes on using it; in the open inventory a press
// unlinks it, and it can be dragged onto another cell. The pointer over it shows the consumable's details.
class QuickSlotDraggable : public Draggable, public PressHandler, public HoverHandler, public IInfoWindowObservable {
public:
    Ref<QuickSlotView> quickSlotView;
    Ref<Image> image, cooldown;
    Ref<Label> stackText;

    void Describe(Fields& f) override;

    Ref<QuickSlotController> GetQuickSlotController() const;
    void UpdateDraggable(Ref<Texture> sprite, int stackSize);
    // The cooldown's share still to run.
    void UpdateObject();
    void Clear();
    void TryMoveToInventory();
    bool IsPressed() const { return pressed; }
    Ref<InfoWindow> GetInfoWindow() const override { return infoWindow; }
    void SetInfoWindow(Ref<InfoWindow> window) override { infoWindow = window; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

private:
    void WhenStarted() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void Update() override;
    float CooldownPercent() const;
    int SlotIndex() const;

    Ref<Texture> startingSprite;
    Color startingColor;
    Ref<InfoWindow> infoWindow;
    bool pressed = false;
};

// A belt cell's zone: a belt icon dropped here swaps the two cells' links, or moves its link into an empty one; a
// consumable's inventory icon links its stack here.
class QuickSlotDropTarget : public DropTarget {
public:
    Ref<QuickSlotView> quickSlotView;

    void Describe(Fields& f) override;
    void Snap(Ref<Draggable> draggable) override;
};

} // namespace Torvane
