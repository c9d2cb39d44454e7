#pragma once

#include "shell/BattleManager.h"

namespace Torvane {

// The match's registries, or null outside a battle scene.
inline Ref<PlayerManager> MatchPlayers() {
    return BattleManager::instance ? BattleManager::instance->playerManager : nullptr;
}
inline Ref<GameModeManager> MatchModes() {
    return BattleManager::instance ? BattleManager::instance->gameModeManager : nullptr;
}
inline Ref<SquadManager> MatchSquads() {
    return BattleManager::instance ? BattleManager::instance->squadManager : nullptr;
}

} // namespace Torvane
