#include "match/MatchHubs.h"

#include "match/players/PlayerManager.h"

namespace Torvane {

Ref<PlayerController> MatchLocalPlayer() {
    const Ref<PlayerManager> players = MatchPlayers();
    return players ? players->LocalPlayer() : nullptr;
}

} // namespace Torvane
