/*
 * Puts up a short notice for each item the local player picks up. It waits for the local player,
 * subscribes to that player's ItemPicker, and for each pick creates a notice and starts a routine
 * that raises, fades and finally destroys it. Notices can overlap, so live ones are kept in
 * pickedItemTexts for WhenDisabled to remove.
 */
#include "ui/hud/items/PickedItemInfo.h"

#include "actors/player/PlayerController.h"
#include "engine/ui/graphics/Label.h"
#include "items/inventory/ItemPicker.h"
#include "items/world/NetworkBehaviourItem.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "spells/library/SpellLibrary.h"

namespace Torvane {

REGISTER(PickedItemText);
REGISTER(PickedItemInfo);

void PickedItemText::Describe(Fields& f) {
    f("pickedText", pickedText);
    f("pickedItemText", pickedItemText);
}

void PickedItemInfo::Describe(Fields& f) {
    f("pickedItemTextPrefab", pickedItemTextPrefab);
    f("textMoveSpeed", textMoveSpeed);
    f("textFadeOutSpeed", textFadeOutSpeed);
    f("showTime", showTime);
}

void PickedItemInfo::WhenCreated() {
    spellLibrary = SpellLibrary::Current();
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &PickedItemInfo::OnLocalPlayerSpawned);
}

void PickedItemInfo::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    itemPicker = player ? player->itemPicker : nullptr;
    if (itemPicker) itemPicker->OnItemPicked.Add(this, &PickedItemInfo::OnItemPick);
}

void PickedItemInfo::OnItemPick(Ref<NetworkBehaviourItem> item) {
    if (!pickedItemTextPrefab || !item) return;
    text = Instantiate(pickedItemTextPrefab, Host());
    pickedItemTexts.push_back(text);
    if (text->pickedItemText) {
        text->pickedItemText->SetPlainText(item->Name());
        if (spellLibrary) text->pickedItemText->color = spellLibrary->LevelToColor(int(item->rarity));
        text->pickedItemText->SetEnabled(true);
    }
    if (text->pickedText) text->pickedText->SetEnabled(true);
    // The routine gets its own reference, since the text field is overwritten by the next pick.
    StartRoutine(ShowPickedItemInfo(text));
}

Routine PickedItemInfo::ShowPickedItemInfo(Ref<PickedItemText> notice) {
    float left = showTime;
    while (left > 0) {
        co_await NextFrame();
        // WhenDisabled may have destroyed the notice during the wait.
        if (!notice) co_return;
        const float delta = Time::Delta();
        left -= delta;
        const Ref<Transform> place = notice->GetTransform();
        // Scaled by frame time: at 75 a second for 1.5 seconds the notice rises about 112 units.
        place->SetPosition(place->Position() + Vector3(0, 1, 0) * delta * textMoveSpeed.value);
        // Each frame takes a share of what colour is left, so the fade slows down and does not
        // reach zero: at 0.5 a second, roughly 47% remains after 1.5 seconds, and the notice is
        // then destroyed.
        for (const Ref<Label>& label : {notice->pickedText, notice->pickedItemText})
            if (label) label->color = Lerp(label->color, Color(0, 0, 0, 0), textFadeOutSpeed.value * delta);
    }
    std::erase(pickedItemTexts, notice);
    notice->Host()->Destroy();
}

void PickedItemInfo::WhenDisabled() {
    for (auto notice = pickedItemTexts.rbegin(); notice != pickedItemTexts.rend(); ++notice)
        if (*notice) (*notice)->Host()->Destroy();
    pickedItemTexts.clear();
}

void PickedItemInfo::WhenDestroyed() {
    if (itemPicker) itemPicker->OnItemPicked.RemoveAll(this);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PickedItemInfo::OnLocalPlayerSpawned);
}

} // namespace Torvane
