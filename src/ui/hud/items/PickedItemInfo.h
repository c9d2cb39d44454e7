#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class ItemPicker;
class Label;
class NetworkBehaviourItem;
class PlayerController;
class SpellLibrary;

// One notice of a picked item: a fixed caption and the item's name.
class PickedItemText : public Component {
public:
    Ref<Label> pickedText, pickedItemText;

    void Describe(Fields& f) override;
};

// Shows, for each item that the local player picks up, its name in its rarity colour, rising and fading away.
class PickedItemInfo : public Component {
public:
    Ref<PickedItemText> pickedItemTextPrefab;
    RemoteSettableFloat textMoveSpeed{"text_move_speed", 75};
    RemoteSettableFloat textFadeOutSpeed{"text_fade_out_speed", 0.5f};
    float showTime = 1.5f;
    Ref<ItemPicker> itemPicker;
    Ref<SpellLibrary> spellLibrary;
    Ref<PickedItemText> text;
    std::vector<Ref<PickedItemText>> pickedItemTexts;

    void Describe(Fields& f) override;
    void OnItemPick(Ref<NetworkBehaviourItem> item);

private:
    void WhenCreated() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    Routine ShowPickedItemInfo(Ref<PickedItemText> notice);
};

} // namespace Torvane
