/*
 * Flashes the fader when the battle log reports damage whose source belongs to the local player.
 * It waits for that player to spawn before it listens to the log, since each report is matched by
 * comparing net ids. A match starts a fade in, and the fader's own completion event then asks for
 * the fade out.
 */
#include "ui/hud/feedback/OnHitAimController.h"

#include "actors/player/PlayerController.h"
#include "combat/impacts/Impact.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "statistics/BattleLog.h"

namespace Torvane {

REGISTER(OnHitAimController);

void OnHitAimController::Describe(Fields& f) { f("fader", fader); }

void OnHitAimController::WhenCreated() {
    players = MatchPlayers();
    if (players) players->onLocalPlayerSpawned.WaitEvent(this, &OnHitAimController::OnLocalPlayerSpawned);
    if (fader) fader->onStateComplete.Add(this, &OnHitAimController::OnFadeComplete);
}

void OnHitAimController::WhenDestroyed() {
    if (players) players->onLocalPlayerSpawned.StopWaitEvent(this, &OnHitAimController::OnLocalPlayerSpawned);
    if (fader) fader->onStateComplete.RemoveAll(this);
    if (const Ref<BattleLog> log = MatchBattleLog()) log->Damaged.RemoveAll(this);
}

// Ending the wait here means a later spawn does not subscribe to the log a second time.
void OnHitAimController::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    players->onLocalPlayerSpawned.StopWaitEvent(this, &OnHitAimController::OnLocalPlayerSpawned);
    localPlayer = player;
    if (const Ref<BattleLog> log = MatchBattleLog()) log->Damaged.Add(this, &OnHitAimController::OnDamaged);
}

// Whoever it lands on, the local player's own self too.
void OnHitAimController::OnDamaged(Ref<Health>, const Impact& impact, float) {
    if (!fader || !localPlayer || !impact.impactSource || !impact.impactSource->impactOwner) return;
    if (impact.impactSource->impactOwner->NetId() == localPlayer->NetId()) fader->SetState(FadeMode::FadeIn);
}

// A completed fade out is ignored, so each flash ends instead of looping.
void OnHitAimController::OnFadeComplete(FadeMode mode) {
    if (mode == FadeMode::FadeIn && fader) fader->SetState(FadeMode::FadeOut);
}

} // namespace Torvane
