#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "ui/hud/choosers/AutoAttackChooser.h"

#include <vector>

namespace Torvane {

class Fatality;
class Image;
class ItemsPanel;
class Label;
class Skin;
class SkinPreview;
class SpellWeaponUtil;
class Texture;

NAMED_ENUM(ItemPanelType, int, Body, Spawn, Fatality, Back, Hand);

// One entry of the items panel: its picture and its price on a plate that turns green while it is chosen.
class ShopItem : public Component {
public:
    Event<Ref<ShopItem>> OnSelect, OnDeselect;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init(Ref<Texture> sprite, int price, Ref<ItemsPanel> panel, int type);
    void Init(int price, Ref<ItemsPanel> panel, int type);
    virtual void Select();
    virtual void Deselect();
    int Price() const { return price; }

protected:
    Ref<Image> itemImage, bgImage;
    Ref<Label> priceText;
    Ref<ItemsPanel> itemsPanel;
    int price = 0;
    int itemPanelType = 0;
};

// A skin: choosing it dresses the preview model in it.
class ShopItemSkin : public ShopItem {
public:
    void Init(Ref<Skin> skin, Ref<Texture> sprite, int price, Ref<ItemsPanel> panel, int type);
    void Select() override;
    Ref<Skin> GetSkin() const { return skin; }

private:
    Ref<Skin> skin;
    Ref<SkinPreview> skinPreview;
};

// A finishing move.
class ShopItemFatality : public ShopItem {
public:
    Ref<Fatality> fatality;

    void Select() override;
};

// The list of skins or of finishing moves, of which the player picks one.
class ItemsPanel : public Component {
public:
    // What every skin is shown to cost.
    static constexpr int SkinDisplayPrice = 150;
    static constexpr int FatalityDisplayPrice = 228;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void SwitchTo(int type);
    void ShowBodyPanel();
    void ShowFatalityPanel();
    void ShowSpawnPanel();
    void ShowBackPanel();
    void ClearContent();
    void SelectItem(Ref<ShopItem> item);
    ItemPanelType CurrentItemPanel() const { return currentItemPanel; }
    Ref<ShopItem> SelectedShopItem() const { return selectedShopItem; }

private:
    void WhenStarted() override;

    Ref<SceneObject> scrollViewContent;
    Ref<ShopItemSkin> shopItemSkin;
    Ref<ShopItemFatality> shopItemFatality;
    Ref<Texture> testSprite;
    Ref<ShopItem> selectedShopItem;
    ItemPanelType currentItemPanel = ItemPanelType::Body;
};

// The main menu's choice of the utility weapon, stored with the player's preferences.
class WeaponUtilChooserMainMenu : public AutoAttackChooser {
public:
    void Init(Ref<PlayerController> localPlayer) override;
    void Show() override;
    void Choose(int id) override;
    const std::vector<Ref<SpellWeaponUtil>>& Weapons() const { return weapons; }

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    std::vector<Ref<SpellWeaponUtil>> weapons;
};

} // namespace Torvane
