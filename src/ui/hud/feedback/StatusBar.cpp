/*
 * Shows one effect at a time as an icon with a draining fill. StatusBar listens for the activation
 * of effects marked for display and offers each to StatusIco, which takes it unless the one it
 * holds has a higher priority. The icon also listens for the end of the effect it shows, and then
 * picks a successor from the local player's receiver. An effect with a negative priority is not
 * shown on either path.
 */
#include "ui/hud/feedback/StatusBar.h"

#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "engine/ui/graphics/Image.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"

namespace Torvane {

REGISTER(StatusIco);
REGISTER(StatusBar);

void StatusIco::Describe(Fields& f) {
    f("ico", ico);
    f("value", value);
    f("positiveColor", positiveColor);
    f("negativeColor", negativeColor);
    f("targetGraphics", targetGraphics);
}

void StatusIco::WhenCreated() {
    SetVisible(false);
    playerManager = MatchPlayers();
    if (playerManager) playerManager->onLocalPlayerSpawned.WaitEvent(this, &StatusIco::OnLocalPlayerSpawned);
}

void StatusIco::WhenEnabled() { SetVisible(false); }

void StatusIco::WhenDestroyed() {
    if (playerManager) playerManager->onLocalPlayerSpawned.StopWaitEvent(this, &StatusIco::OnLocalPlayerSpawned);
    if (effect) effect->Destroyed.RemoveAll(this);
}

void StatusIco::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    playerManager->onLocalPlayerSpawned.StopWaitEvent(this, &StatusIco::OnLocalPlayerSpawned);
    if (player) player->TryGetActorComponent(localPlayer);
}

// The newer effect wins a tie: with priority 2 on show, an offer of 1 is ignored and another 2
// replaces it. The replaced effect's subscription must go, or its end would reset an icon that now
// shows something else.
void StatusIco::Init(Ref<EffectBase> offered) {
    if (!offered || offered->indicationPriority < 0) return;
    if (effect) {
        if (offered->indicationPriority < effect->indicationPriority) return;
        effect->Destroyed.RemoveAll(this);
    }
    Show(offered);
}

void StatusIco::Reset(Ref<EffectBase>) {
    SetVisible(false);
    Forget();
    if (!localPlayer || localPlayer->Effects().empty()) return;
    Ref<EffectBase> chosen;
    for (const Ref<EffectBase>& candidate : localPlayer->Effects()) {
        if (!candidate || candidate->indicationPriority < 0) continue;
        // The strict comparison keeps the first of equals: priorities 1, 3, 3 give the second
        // entry.
        if (!chosen || candidate->indicationPriority > chosen->indicationPriority) chosen = candidate;
    }
    if (chosen) Show(chosen);
}

void StatusIco::Forget() {
    if (effect) effect->Destroyed.RemoveAll(this);
    effect = nullptr;
}

void StatusIco::Show(Ref<EffectBase> chosen) {
    effect = chosen;
    effect->Destroyed.Add(this, &StatusIco::Reset);
    if (ico) ico->sprite = effect->effectIco;
    if (value) {
        if (effect->effectImpactType == EffectImpactType::Negative)
            value->color = negativeColor;
        else if (effect->effectImpactType == EffectImpactType::Positive)
            value->color = positiveColor;
    }
    Update();
    SetVisible(true);
}

void StatusIco::Update() {
    // The fill is the share of time left: a quarter of the duration passed gives 0.75.
    if (effect && value) value->fillAmount = 1 - effect->DurationPassed01();
}

void StatusIco::SetVisible(bool visible) {
    shown = visible;
    for (const Ref<Graphic>& graphic : targetGraphics)
        if (graphic) graphic->CrossFadeAlpha(visible ? 1.f : 0.f);
}

void StatusBar::Describe(Fields& f) { f("statusIco", statusIco); }

void StatusBar::AddStatusIco(Ref<EffectBase> effect) {
    if (effect && effect->displayOnStatusBar) effect->Activated.Add(this, &StatusBar::ActivateEffectIndicator);
}

void StatusBar::ActivateEffectIndicator(Ref<EffectBase> effect) {
    if (statusIco) statusIco->Init(effect);
}

} // namespace Torvane
