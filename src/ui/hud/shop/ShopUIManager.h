#pragma once

#include "engine/scene/Component.h"
#include "items/shop/GameShop.h"

#include <vector>

namespace Torvane {

class Animator;
class Button;
class Image;
class ItemLibrary;
class Label;
class PlayerUI;

// One offer of the shop panel: picture, name and price, the price red when the player cannot pay it.
class GameShopItem : public Component {
public:
    Ref<Image> itemImage;
    Ref<Label> itemName, itemCost;
    Ref<Button> button;
    Shared<GameShopItemInfo> itemInfo;

    void Describe(Fields& f) override;

    void Load(Shared<GameShopItemInfo> info);
    void UpdateCostColor();
    Ref<ItemLibrary> GetItemLibrary() const;
};

// The panel of an open shop: its offers sorted by rarity, each bought with a tap.
class ShopUIManager : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<GameShopItem> shopItemPrefab;
    Ref<SceneObject> shopItemContrainer;
    Ref<Animator> shopPanelAnimator;
    // Shown while the shop is open.
    Ref<SceneObject> panel;
    std::vector<Ref<GameShopItem>> shopItems;
    // The shop's own list, not a copy.
    Shared<GameShopItems> itemsList;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Open(Shared<GameShopItems> items);
    void Close();
    void UpdateList(Shared<GameShopItems> items) { LoadList(std::move(items)); }
    void LoadList(Shared<GameShopItems> items);
    void ClearList();
    void BuyItem(Shared<GameShopItemInfo> info);
    // The panel's close control: the shop closes as the player's key closes it.
    void CloseShop();

private:
    void WhenCreated() override;
};

} // namespace Torvane
