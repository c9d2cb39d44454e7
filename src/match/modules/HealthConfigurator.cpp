/*
 * Waits for the match to prepare for its start, then copies the mode's three health switches to
 * the players registered at that moment.
 */
#include "match/modules/HealthConfigurator.h"

#include "actors/BaseController.h"
#include "combat/health/Health.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"

namespace Torvane {

REGISTER(HealthConfigurator);

void HealthConfigurator::Describe(Fields& f) {
    f("allowPreDeath", allowPreDeath);
    f("allowResque", allowResque);
    f("allowResurrect", allowResurrect);
}

void HealthConfigurator::WhenCreated() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.WaitEvent(this, &HealthConfigurator::Configure);
}

void HealthConfigurator::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.StopWaitEvent(this, &HealthConfigurator::Configure);
}

void HealthConfigurator::Configure() {
    // Unsubscribes first, so that a second prepare event doesn't write the switches again.
    WhenDestroyed();
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    for (const auto& [netId, player] : players->players) {
        // An entry may lack a player or a health; it is skipped and the rest are still set.
        if (!player || !player->health) continue;
        player->health->allowPreDeath = allowPreDeath;
        player->health->allowResque = allowResque;
        player->health->allowResurrect = allowResurrect;
    }
}

} // namespace Torvane
