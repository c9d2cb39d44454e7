#pragma once

#include "engine/maths/Color.h"
#include "ui/hud/dragdrop/Draggable.h"
#include "ui/hud/info/InfoWindows.h"

#include <vector>

namespace Torvane {

class Canvas;
class Graphic;
class Image;
class InventoryController;
class ItemInfo;
class ItemStack;
class Label;
class MobileSelectController;
class MobileUIController;
class NetworkBehaviourItem;
class PlayerController;

// The zone of one inventory cell.
class ItemDropTarget : public DropTarget {
public:
    bool isActive = true;

    void Snap(Ref<Draggable> draggable) override;
};

// One cell of the inventory grid, holding the icon of one stack at most.
class ItemSlot : public Component {
public:
    Event<Ref<ItemInfo>> AddedConnection, RemovedConnection;
    Event<bool> Activated;
    Ref<ItemDropTarget> dropTarget;
    Ref<ItemInfo> itemInfo;
    Color regularColor = Colors::White, highligtedColor = Colors::White, disabledColor{0, 0, 0, 1};
    float fadeDuration = 0.1f;
    Ref<Graphic> image;

    void Describe(Fields& f) override;

    bool IsEmpty() const { return !dropTarget || dropTarget->IsEmpty(); }
    void Select();
    void Deselect();
    void SetActive(bool flag);
    void AddConnection(Ref<ItemInfo> icon);
    void RemoveConnection(Ref<ItemInfo> icon);
    void OnValidate() override;

private:
    void WhenCreated() override;
};

// The tint of a cell's frame: the level of a spell item in it, else the plain colour.
class ItemSlotController : public Component {
public:
    Ref<Graphic> targetGraphic;
    Ref<ItemSlot> targetSlot;
    Color regularColor = Colors::White, highlightedColor = Colors::White, disabledColor{0, 0, 0, 1},
          commonColor{0, 1, 0, 1}, rareColor{0, 1, 1, 1}, epicColor{1, 0, 1, 1},
          legendaryColor{1, 0.92156863f, 0.015686275f, 1};
    float fadeDuration = 0.1f;
    bool isActive = true;
    Color rarityColor = Colors::White;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void PointerHandler(bool enter);
    static Color BlendColor(Color source, Color destination);

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void SnapHandler(Ref<Draggable> draggable);
    void RemoveHandler(Ref<Draggable> draggable);
    void ActivatedHandler(bool flag);
    void SetColor(const Ref<Draggable>& draggable);
};

// The icon of one stack: its picture, its count, and "used" while the stack is on the belt.
class ItemInfo : public Component {
public:
    Event<Ref<ItemInfo>> Destroyed;
    Shared<ItemStack> itemStack;
    Ref<Image> image;
    Ref<Label> amountText, itemName;
    Ref<Draggable> draggable;
    Color usedTransparency{1, 1, 1, 0.4f};

    void Describe(Fields& f) override;

    void Init(Shared<ItemStack> stack);
    void LoadItemInfo(const Shared<ItemStack>& stack);
    void UpdateContainer();
    void UpdateNameText() {}
    void ShowUsed();
    void HideUsed();
    virtual void DestroyItemInfo();
    void SnapTo(const Ref<DropTarget>& target);

private:
    bool destroyed = false;
};

// Drags an item's icon to a cell, the belt, the spell bar or the throw-away zone; a tap uses, links or unlinks it,
// and on touch screens a first tap on a spell item selects it for a spell slot.
class ItemDraggable : public Draggable, public HoverHandler, public IInfoWindowObservable {
public:
    Event<Ref<ItemDraggable>> OnSelected, OnDeselected, OnDestroyDraggable;
    Color selectedColor{0.6f, 1, 0.6f, 1};
    bool clicked = false;

    void Describe(Fields& f) override;

    Ref<ItemInfo> GetItemInfo() const;
    Ref<NetworkBehaviourItem> Item() const;
    Ref<PlayerController> GetPlayerController() const;
    Ref<MobileUIController> GetMobileUiController() const;
    Ref<MobileSelectController> GetMobileSelect() const;
    Ref<InfoWindow> GetInfoWindow() const override { return infoWindow; }
    void SetInfoWindow(Ref<InfoWindow> window) override { infoWindow = window; }

    void Select();
    void Deselect();
    void ClickResolve();
    void OnPointerClick(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

private:
    void WhenStarted() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    Routine ClickWindow();

    mutable Ref<ItemInfo> itemInfo;
    Ref<InfoWindow> infoWindow;
};

// The zone where items are thrown away; a click on it closes the inventory.
class InventoryThrowAwayDropTarget : public DropTarget, public ClickHandler {
public:
    Ref<class InventoryView> inventoryView;

    void Describe(Fields& f) override;
    bool HoldsWidgets() const override { return false; }
    void Snap(Ref<Draggable> draggable) override;
    void OnPointerClick(const PointerEvent& event) override;
};

// Shows and hides the inventory panel with a fade.
class InventoryPanelController : public Component {
public:
    Ref<Canvas> inventoryCanvas;
    std::vector<Ref<Graphic>> graphics;
    float fadeDuration = 0.15f;
    bool isActive = false;

    void Describe(Fields& f) override;
    void SetActive(bool state);

private:
    void WhenCreated() override;
};

// The local player's inventory panel: a fixed grid of cells with an icon for each stack.
class InventoryView : public Component {
public:
    Event<> OnInventorySwitched;
    std::vector<Ref<ItemSlot>> itemSlotList;
    Ref<ItemInfo> itemInfoPref;
    Ref<InventoryPanelController> inventoryCanvas;
    std::vector<Ref<SceneObject>> objectsToDisable;
    Ref<InventoryController> inventoryController;
    std::vector<Ref<ItemInfo>> itemInfoList;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    bool IsActive() const { return isActive; }
    void Init(Ref<PlayerController> player);
    void SwitchInventory();
    void SwitchInventory(bool state);
    void Drop(const Ref<ItemInfo>& icon);
    void UpdateInventoryView();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void OnAdd(Shared<ItemStack> stack);
    void OnRemove(Shared<ItemStack> stack);
    void RemoveItemInfo(Ref<ItemInfo> icon);

    bool isActive = false;
};

// A gauge of how full the inventory is.
class InventoryFilling : public Component {
public:
    Ref<Image> image;
    Ref<InventoryController> inventory;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void Refresh();
};

} // namespace Torvane
