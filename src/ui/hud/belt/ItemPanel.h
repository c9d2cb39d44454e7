#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class Button;
class Image;
class Label;
class NetworkBehaviourItem;
class PlayerUI;
class UiRect;

// One row of the near-items panel: the item's picture and its name in the colour of its rarity.
class ItemPanelElement : public Component {
public:
    Ref<Button> button;
    Ref<Image> image;
    Ref<Label> name;
    Ref<NetworkBehaviourItem> itemLink;

    void Describe(Fields& f) override;
    void LoadItem(Ref<NetworkBehaviourItem> item);
};

// The items that lie within the player's reach, rarest first; a tap on a row picks its item up.
class ItemPanel : public Component {
public:
    Ref<ItemPanelElement> itemPanelElementPrefab;
    Ref<UiRect> container;
    bool allowedToOpen = true;
    Ref<PlayerUI> playerUi;
    std::vector<Ref<ItemPanelElement>> currentElements;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init(Ref<PlayerUI> ui);
    void UpdateItemPanel(const std::vector<Ref<NetworkBehaviourItem>>& items);
    void ClearContainer();
    void ToggleAllownaceToOpen();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnHudInit();
    void AddRow(Ref<NetworkBehaviourItem> item);
    bool Shows(const std::vector<Ref<NetworkBehaviourItem>>& items) const;
};

} // namespace Torvane
