#pragma once

#include "engine/maths/Color.h"
#include "items/passive/PassiveItemId.h"
#include "ui/hud/dragdrop/Draggable.h"
#include "ui/hud/info/InfoWindows.h"

#include <vector>

namespace Torvane {

class Image;
class PassiveItem;
class PassiveItemController;
class PlayerController;
class Texture;
struct PassiveItemSlot;

// The frame of one passive cell: filled and tinted by the worn item's level, or empty.
class PassiveSlotController : public Component {
public:
    Ref<Image> slotGraphic;
    Ref<Texture> empty, full;
    float highlightMultiplier = 1.2f;
    Color commonColor{0, 1, 0, 1}, rareColor{0, 1, 1, 1}, epicColor{1, 0, 1, 1},
        legendaryColor{1, 235 / 255.f, 4 / 255.f, 1};
    Color defaultColor = Colors::White, rarityColor = Colors::White;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void SetItem(const Ref<PassiveItem>& item);
    void RemoveItem();
    void HighlightItem(bool highlight);

private:
    void WhenCreated() override;
};

// A cell of the passive panel, which takes only items of its type.
class PassiveItemDropTarget : public DropTarget {
public:
    bool isActive = true;
    PassiveItemType slotType = PassiveItemType::Amulet;

    void Describe(Fields& f) override;
    void Snap(Ref<Draggable> draggable) override;
};

// The icon of a worn passive item: a click, or a drop on the throw-away zone, throws the item away.
class PassiveItemDraggable : public Draggable, public HoverHandler, public IInfoWindowObservable {
public:
    static inline bool interactible = true;
    Ref<PassiveItemController> controller;

    Ref<PassiveItem> Item() const { return item; }
    void SetItem(Ref<PassiveItem> value);
    Ref<PlayerController> GetPlayerController() const;
    Ref<InfoWindow> GetInfoWindow() const override { return infoWindow; }
    void SetInfoWindow(Ref<InfoWindow> window) override { infoWindow = window; }

    void ClickResolve();
    void DestroyItem(Ref<PassiveItem> destroyed);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

private:
    void WhenDisabled() override;
    void WhenDestroyed() override;

    Ref<PassiveItem> item;
    Ref<InfoWindow> infoWindow;
};

// One slot of the passive bar, mirroring a worn slot.
class PassiveItemSlotUi : public Component {
public:
    Shared<PassiveItemSlot> passiveItemSlot;
    PassiveItemType slotItemType = PassiveItemType::Bracelet;
    Ref<Texture> defaultSprite;
    Ref<Image> currentIcon;
    Color emptyColor, filledColor;

    void Describe(Fields& f) override;
    void Init(Shared<PassiveItemSlot> slot);
    void UpdateSlotInfo(Ref<PassiveItem> worn);
    void DropInfo();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

// The passive items that the local player wears, each as an icon in the first free cell of its type.
class PassiveItemControllerUi : public Component {
public:
    Ref<Image> iconPref;
    Ref<SceneObject> inventorySlotsParent;
    std::vector<Ref<PassiveItemDropTarget>> slotsInvenroty;
    Ref<PassiveItemSlotUi> uiSlotPref;
    Ref<SceneObject> barSlotsParent;
    std::vector<Ref<PassiveItemSlotUi>> slotsBar;

    void Describe(Fields& f) override;

    Ref<PassiveItemController> GetPassiveItemController() const { return passiveItemController; }
    void Init(Ref<PassiveItemController> controller);
    void ItemPickedUp(Ref<PassiveItem> item);
    void ItemDropped(Ref<PassiveItem> item);
    void DetermineNumberBarSlots() {}

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);

    Ref<PassiveItemController> passiveItemController;
};

} // namespace Torvane
