/*
 * Keeps a fixed set of line slots and moves the text between them, so the filled slots run from
 * index 0, the oldest, to currentIndex, the newest; -1 means the feed is empty. A kill fills the
 * next slot, or first pushes the oldest line out when none is left. Each slot counts down its own
 * life and raises an event at the end, on which the feed moves up by one. The feed subscribes to
 * the match hubs at start and lets go of them when destroyed.
 */
#include "ui/hud/match/BattleLogUi.h"

#include "actors/BaseController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/render/materials/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/text/RichText.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadMember.h"
#include "statistics/BattleLog.h"

namespace Torvane {

REGISTER(KillMessage);
REGISTER(BattleLogUi);

void KillMessage::Describe(Fields& f) {
    f("impactIcon", impactIcon);
    f("impactSourceText", impactSourceText);
    f("impactTargetText", impactTargetText);
    f("messageLifeTime", messageLifeTime);
}

// Showing refills the life, but hiding leaves lifeTime alone. Callers that hide a line therefore
// also set it to 0; otherwise Update would go on counting and raise LifeTimePasssed for a line
// nobody sees.
void KillMessage::Dispay(bool state) {
    for (const Ref<Graphic>& graphic :
         {Ref<Graphic>(impactIcon), Ref<Graphic>(impactSourceText), Ref<Graphic>(impactTargetText)})
        if (graphic) graphic->CrossFadeAlpha(state ? 1 : 0);
    if (state) lifeTime = messageLifeTime;
}

void KillMessage::Shift(const KillMessage& message) {
    if (impactIcon && message.impactIcon) impactIcon->sprite = message.impactIcon->sprite;
    if (impactSourceText && message.impactSourceText) impactSourceText->SetText(message.impactSourceText->Text());
    if (impactTargetText && message.impactTargetText) impactTargetText->SetText(message.impactTargetText->Text());
    // Copied, not refilled: a line with 4 seconds left in the slot below still has 4 seconds after
    // it moves up.
    lifeTime = message.lifeTime;
}

void KillMessage::SetImpactIcon(Ref<Texture> sprite) {
    if (impactIcon) impactIcon->sprite = sprite;
}

void KillMessage::SetMessage(const std::string& source, const std::string& target) {
    if (impactSourceText) impactSourceText->SetText(source);
    if (impactTargetText) impactTargetText->SetText(target);
}

void KillMessage::Update() {
    // Keeps an empty slot from raising the event again on every frame.
    if (lifeTime <= 0) return;
    lifeTime -= Time::Delta();
    // Raised on the frame that crosses 0. The handler may copy the next line into this same slot,
    // with a new lifeTime, so the old value must not be relied on after this call.
    if (lifeTime <= 0) LifeTimePasssed();
}

void BattleLogUi::Describe(Fields& f) {
    f("messages", messages);
    f("allyColorHex", allyColorHex);
    f("enemyColorHex", enemyColorHex);
    f("localColorHex", localColorHex);
}

void BattleLogUi::WhenStarted() {
    // A tuned text that does not parse falls back to the same colour as the default in the header.
    allyColor = ParseColor(allyColorHex.value).value_or(ColorFromBytes(0x76, 0xA2, 0x66));
    enemyColor = ParseColor(enemyColorHex.value).value_or(ColorFromBytes(0xAB, 0x57, 0x5B));
    localColor = ParseColor(localColorHex.value).value_or(ColorFromBytes(0xFF, 0xE2, 0x00));
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &BattleLogUi::OnLocalPlayerSpawned);
    if (const Ref<BattleLog> log = MatchBattleLog()) log->Killed.Add(this, &BattleLogUi::OnKilled);
    for (const Ref<KillMessage>& message : messages) {
        if (!message) continue;
        message->Dispay(false);
        message->lifeTime = 0;
        // The handler is not told which slot ran out and drops index 0. That fits because lines
        // are filled in the order of the kills with the same messageLifeTime, so the oldest runs
        // out first.
        message->LifeTimePasssed.Add(this, &BattleLogUi::ShiftMessages);
    }
}

void BattleLogUi::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &BattleLogUi::OnLocalPlayerSpawned);
    if (const Ref<BattleLog> log = MatchBattleLog()) log->Killed.RemoveAll(this);
    for (const Ref<KillMessage>& message : messages)
        if (message) message->LifeTimePasssed.RemoveAll(this);
}

void BattleLogUi::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &BattleLogUi::OnLocalPlayerSpawned);
    localPlayer = player;
}

// The local player is tested before the squad, so their own name keeps its own colour. Until the
// local player has spawned, everybody gets the enemy colour.
Color BattleLogUi::ColorOf(int netId) const {
    if (localPlayer && netId == localPlayer->NetId()) return localColor;
    if (localPlayer && SquadUtility::IsAlly(*localPlayer, netId)) return allyColor;
    return enemyColor;
}

void BattleLogUi::OnKilled(Ref<Health> target, ImpactSourceRef source) {
    if (messages.empty() || !target) return;
    const int last = int(messages.size()) - 1;
    // With 4 slots, last is 3. When currentIndex is 3, the shift frees the bottom slot and leaves
    // 2, and the index goes back to 3 for the new line. With 2 filled slots it just steps from 1
    // to 2.
    if (currentIndex >= last) {
        ShiftMessages();
        currentIndex = last;
    } else {
        ++currentIndex;
    }
    // Names are the players' own words: shown as they are, never read as tags.
    const int ownerId = source && source->impactOwner ? source->impactOwner->NetId() : -1;
    const Ref<ActorEntity> killer = source && source->impactOwner ? source->impactOwner->Actor() : nullptr;
    const Ref<BaseController> killerController = killer ? killer->GetActorComponent<BaseController>() : nullptr;
    const Shared<ImpactData> data = source ? source->GetImpactData() : nullptr;
    // A killer with a controller is named by nickname; otherwise the impact's own name is used,
    // and without impact data the name stays empty.
    const std::string killerName = killerController ? killerController->nickName : data ? data->name : "";
    const std::string victimName = target->controller ? target->controller->nickName : "";
    // Escaping comes before the colour tag is added; the other way round, the tag itself would be
    // escaped.
    impactSourceMessage = DebugUtils::AddColorTag(RichText::Escape(killerName), ColorOf(ownerId));
    impactTargetMessage = DebugUtils::AddColorTag(RichText::Escape(victimName), ColorOf(target->NetId()));
    const Ref<KillMessage> slot = messages[size_t(currentIndex)];
    if (!slot) return;
    slot->SetMessage(impactSourceMessage, impactTargetMessage);
    slot->SetImpactIcon(data ? data->icon : nullptr);
    // This fades the icon in along with the texts, so hiding a missing icon has to come after it.
    slot->Dispay(true);
    // Without an icon the line keeps a gap, not a blank square.
    if (slot->impactIcon && !slot->impactIcon->sprite) slot->impactIcon->CrossFadeAlpha(0);
}

// The oldest line leaves; the others move up, each with its own life.
void BattleLogUi::ShiftMessages() {
    if (currentIndex < 0) return;
    for (int i = 0; i < currentIndex; ++i)
        if (messages[size_t(i)] && messages[size_t(i) + 1]) messages[size_t(i)]->Shift(*messages[size_t(i) + 1]);
    if (messages[size_t(currentIndex)]) {
        messages[size_t(currentIndex)]->Dispay(false);
        messages[size_t(currentIndex)]->lifeTime = 0;
    }
    currentIndex = std::max(-1, currentIndex - 1);
}

} // namespace Torvane
