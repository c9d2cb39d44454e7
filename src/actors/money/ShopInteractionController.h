#pragma once

#include "actors/ActorEntity.h"

#include <memory>
#include <vector>

namespace Torvane {

class GameShop;
class GameShopItemInfo;
class PlayerController;
class RaycastDetector;
class ShopUIManager;

// Lets the local player open a shop that it looks at from close by, and buys its items for gold.
class ShopInteractionController : public ActorComponent {
public:
    Ref<PlayerController> playerController;
    Ref<RaycastDetector> raycastDetector;
    float shopInteractionDistance = 3;
    Ref<GameShop> gameShop;
    Ref<GameShop> lastUsedGameShop;
    bool inShop = false;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    // The shop panel of the player's HUD; null without one.
    Ref<ShopUIManager> ShopUiManager() const;
    void TryOpenShop();
    void CloseShop();
    // False, with a notice and nothing spent, when the inventory is full, the gold short or the offer unknown.
    bool BuyItem(const GameShopItemInfo& item);

private:
    void ShowInfo(const std::string& message, bool warning);
    Subscription listUpdates = Subscription::None;
};

} // namespace Torvane
