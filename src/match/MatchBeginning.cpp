/*
 * Holds a single wait for the moment at which this peer's match begins, and ends that wait when
 * the moment comes.
 */
#include "match/MatchBeginning.h"

#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "server/ServerMode.h"

#include <utility>

namespace Torvane {

void MatchBeginning::Await(Object& owner, std::function<void()> begin) {
    Stop();
    // A latched event calls those who waited at every raise: the first call ends the wait.
    auto once = [this, begin = std::move(begin)] {
        // The wait is ended before begin runs, so a new wait that begin opens is not dropped along
        // with it.
        Stop();
        begin();
    };
    // Remembered so that Stop takes the wait off the same event on which it was opened.
    onGameMode = ServerMode::IsDedicatedServer();
    if (onGameMode) {
        if (const Ref<GameModeManager> modes = MatchModes())
            wait = modes->onGameModeInstantiated.WaitEvent(&owner, std::move(once));
    } else if (const Ref<PlayerManager> players = MatchPlayers()) {
        wait = players->onLocalPlayerSpawned.WaitEvent(&owner,
                                                       [once = std::move(once)](Ref<PlayerController>) { once(); });
    }
}

void MatchBeginning::Stop() {
    // Cleared first, so a second Stop finds nothing to remove.
    const Subscription open = std::exchange(wait, Subscription::None);
    if (open == Subscription::None) return;
    if (onGameMode) {
        if (const Ref<GameModeManager> modes = MatchModes()) modes->onGameModeInstantiated.StopWaitEvent(open);
    } else if (const Ref<PlayerManager> players = MatchPlayers()) {
        players->onLocalPlayerSpawned.StopWaitEvent(open);
    }
}

} // namespace Torvane
