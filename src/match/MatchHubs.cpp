/*
 * Answers common questions about the running match through its managers, giving null or false
 * where the manager it needs is not there.
 */
#include "match/MatchHubs.h"

#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"

namespace Torvane {

Ref<PlayerController> MatchLocalPlayer() {
    const Ref<PlayerManager> players = MatchPlayers();
    return players ? players->LocalPlayer() : nullptr;
}

Ref<GameMode> MatchGameMode() {
    const Ref<GameModeManager> modes = MatchModes();
    return modes ? modes->gameMode : nullptr;
}

bool MatchStarted() {
    const Ref<GameModeManager> modes = MatchModes();
    return modes && modes->IsGameStarted();
}

} // namespace Torvane
