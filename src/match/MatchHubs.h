#pragma once

#include "shell/BattleManager.h"

namespace Torvane {

class PlayerController;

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
inline Ref<LayersManager> MatchLayers() {
    return BattleManager::instance ? BattleManager::instance->layersManager : nullptr;
}
inline Ref<BattleLog> MatchBattleLog() {
    return BattleManager::instance ? BattleManager::instance->battleLog : nullptr;
}
inline Ref<CommonPlayerStatistic> MatchPlayerStatistics() {
    return BattleManager::instance ? BattleManager::instance->commonPlayerStatistic : nullptr;
}
inline Ref<CommonSquadStatistic> MatchSquadStatistics() {
    return BattleManager::instance ? BattleManager::instance->commonSquadStatistic : nullptr;
}

// This peer's own player, or null before he has spawned and outside a battle scene.
Ref<PlayerController> MatchLocalPlayer();

} // namespace Torvane
