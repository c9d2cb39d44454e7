#pragma once

#include "shell/BattleManager.h"

namespace Torvane {

class GameMode;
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
inline Ref<GameModeStarter> MatchStarter() {
    return BattleManager::instance ? BattleManager::instance->gameModeStarter : nullptr;
}
inline Ref<SpectatorManager> MatchSpectators() {
    return BattleManager::instance ? BattleManager::instance->spectatorManager : nullptr;
}
inline Ref<NetworkSpawner> MatchSpawner() {
    return BattleManager::instance ? BattleManager::instance->networkSpawner : nullptr;
}
inline Ref<ProjectileManager> MatchProjectiles() {
    return BattleManager::instance ? BattleManager::instance->projectileManager : nullptr;
}
inline Ref<VfxManager> MatchVfx() { return BattleManager::instance ? BattleManager::instance->vfxManager : nullptr; }
inline Ref<ObjectsPoolManager> MatchPools() {
    return BattleManager::instance ? BattleManager::instance->objectsPoolManager : nullptr;
}
inline Ref<ContainerManager> MatchContainers() {
    return BattleManager::instance ? BattleManager::instance->containerManager : nullptr;
}
inline Ref<HealSpotManager> MatchHealSpots() {
    return BattleManager::instance ? BattleManager::instance->healSpotManager : nullptr;
}
inline Ref<BiomManager> MatchBiomes() {
    return BattleManager::instance ? BattleManager::instance->biomManger : nullptr;
}
inline Ref<InterfaceView> MatchInterfaceView() {
    return BattleManager::instance ? BattleManager::instance->interfaceView : nullptr;
}

// This peer's own player, or null before he has spawned and outside a battle scene.
Ref<PlayerController> MatchLocalPlayer();
// The mode that the master client spawned for the match, or null before it has and outside a battle scene.
Ref<GameMode> MatchGameMode();
// Whether the match's game has started: false before the start and outside a battle scene.
bool MatchStarted();

} // namespace Torvane
