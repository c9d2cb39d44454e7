#pragma once

#include "engine/maths/Gradient.h"
#include "engine/scene/Component.h"
#include "foundation/components/IUpdateable.h"
#include "items/shop/GameShop.h"

#include <vector>

namespace Torvane {

class Animator;
class Button;
class Graphic;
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

// Shows a set of labels exactly while it is enabled.
class ConnectedTextController : public Component {
public:
    std::vector<Ref<Label>> legacyTexts, meshTexts;

    void Describe(Fields& f) override;

private:
    void WhenEnabled() override { SetAlpha(1); }
    void WhenDisabled() override { SetAlpha(0); }
    void SetAlpha(float alpha);
};

NAMED_ENUM(FadeMode, int, None = 0, FadeIn = 1, FadeOut = 2);

// Plays a fade-in or fade-out gradient on a UI element and tells when it is done.
class CanvasRendererColorFade : public Component {
public:
    Ref<Graphic> targetGraphic;
    float inDuration = 0.5f, outDuration = 0.5f;
    Gradient fadeIn, fadeOut;
    float time = 0;
    Event<FadeMode> onStateComplete;

    void Describe(Fields& f) override;

    FadeMode State() const { return state; }
    void SetState(FadeMode value);

private:
    void WhenCreated() override;
    void Update() override;
    void Complete(FadeMode finished);

    FadeMode state = FadeMode::None;
};

// A HUD element that keeps a direction to look in and a camera; it does nothing of its own each frame.
class Billboard : public Component, public IUpdateable {
public:
    Vector3 lookDirection;
    Ref<Transform> transform;
    Ref<Transform> camera;

    void Describe(Fields& f) override;
    void OnValidate() override { transform = GetTransform(); }
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override {}
};

} // namespace Torvane
