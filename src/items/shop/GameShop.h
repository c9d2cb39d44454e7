#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <string>
#include <vector>

namespace Torvane {

class NetworkBehaviourItem;

// A shop's offer: '|'-separated entries of '/'-separated fields, "id/price" and a spell id for each random spell.
using GameShopPattern = std::string;

// One offer of a shop: an item template, its price in gold and, for a spell item, the spell ids that come with it.
class GameShopItemInfo {
public:
    Ref<NetworkBehaviourItem> item;
    float cost = 0;
    // For a spell item, the first is the spell that the buyer receives, as a decimal id.
    std::vector<std::string> additionalInfo;

    // From one entry of the pattern: "id/price" and a further field for each random spell. An entry that does not
    // read offers nothing.
    void LoadPattern(const std::string& pattern);
    bool IsBuyable() const { return bool(item); }
};

using GameShopItems = std::vector<Shared<GameShopItemInfo>>;

// A shop stand of the battle. Each peer builds its own offer from the pattern and builds it again every few seconds,
// drawing the spells of spell items from the room's ability preset anew.
class GameShop : public Component {
public:
    RemoteSettableString pattern{"pattern", "2000/50|2001/100|1101/85/37|1103/166/38|1102/120/46|2002/150"};
    RemoteSettableFloat updateInterval{"shop_items_update_interval", 10};
    // A new list at each rebuild. The open shop panel takes a bought offer out of it.
    Shared<GameShopItems> itemsList = MakeShared<GameShopItems>();
    Event<Shared<GameShopItems>> OnItemListUpdated;
    float timePassed = 0;

    void Describe(Fields& f) override;
    // Entries that offer nothing are left out.
    void UpdateShop();

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnGameModeInstantiated();
};

} // namespace Torvane
