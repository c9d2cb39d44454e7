/*
 * Gathers the managers of one battle scene behind a single instance and carries two requests
 * across the network. Each request is a pair: a plain method that sends, and a method with Rpc
 * before its name that runs on the receiving side. The hub also keeps the impact source for damage
 * that no player causes, made when it is first asked for.
 */
#include "shell/BattleManager.h"

#include "actors/ActorEntity.h"
#include "ai/managers/DeathMatchBotManager.h"
#include "combat/impacts/Impact.h"
#include "combat/points/PickPoint.h"
#include "engine/core/Log.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "items/chests/Chest.h"
#include "items/loot/ItemSpawnManager.h"
#include "items/loot/SmartLootManager.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/spectating/SpectatorManager.h"
#include "match/squads/SquadManager.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "projectiles/spawnables/HealSpots.h"
#include "projectiles/spawnables/NetworkSpawner.h"
#include "shell/data/LayersManager.h"
#include "shell/pools/ContainerManager.h"
#include "shell/pools/ObjectsPoolManager.h"
#include "vfx/effects/VfxManager.h"

namespace Torvane {

REGISTER(BattleManager);

void BattleManager::Describe(Fields& f) {
    f("gameModeManager", gameModeManager);
    f("playerManager", playerManager);
    f("squadManager", squadManager);
    f("containerManager", containerManager);
    f("objectsPoolManager", objectsPoolManager);
    f("vfxManager", vfxManager);
    f("projectileManager", projectileManager);
    f("networkSpawner", networkSpawner);
    f("healSpotManager", healSpotManager);
    f("layersManager", layersManager);
    f("pickPointManager", pickPointManager);
    f("itemSpawnManager", itemSpawnManager);
    f("chestManager", chestManager);
    f("smartLootManager", smartLootManager);
    f("spectatorManager", spectatorManager);
    f("postProcessingVolume", postProcessingVolume);
}

void BattleManager::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    // These strings are the ones that the senders below pass to Rpc, so renaming a method means
    // changing both places.
    rpc("RpcForceUpdateRemoteSettings", &BattleManager::RpcForceUpdateRemoteSettings);
    rpc("RpcEnableBotsOnMasterClient", &BattleManager::RpcEnableBotsOnMasterClient);
}

void BattleManager::EnableBotsOnMasterClient() { Rpc("RpcEnableBotsOnMasterClient", RpcTargets::MasterClient); }

// Runs where the request arrives. It ends quietly unless there is a game mode manager with a mode,
// and that mode has a DeathMatchBotManager component. The switch is static and is set before Init,
// so Init already finds the bots enabled.
void BattleManager::RpcEnableBotsOnMasterClient() {
    const Ref<GameMode> mode = gameModeManager ? gameModeManager->gameMode : nullptr;
    const Ref<DeathMatchBotManager> bots = mode ? mode->FindComponent<DeathMatchBotManager>() : nullptr;
    if (!bots) return;
    DeathMatchBotManager::SetEnableBots(true);
    bots->Init();
}

// The call goes to the others only and leaves out the sender, which is why the settings are loaded
// directly here first.
void BattleManager::ForceUpdateRemoteSettings() {
    RemoteSettingsLinker::LoadRemoteSettings();
    Rpc("RpcForceUpdateRemoteSettings", RpcTargets::OthersBuffered);
}

void BattleManager::RpcForceUpdateRemoteSettings() {
    Log::Info("[BattleManager] Receive ForceUpdateRemoteSettings call");
    RemoteSettingsLinker::LoadRemoteSettings();
}

Shared<ImpactSource> BattleManager::EnvironmentImpactSource() {
    // Built on the first call and shared by every later one that finds no hub, so callers get a
    // source in either case.
    static const Shared<ImpactSource> ownerless = ImpactSource::Environment(MakeShared<ImpactOwner>(nullptr));
    if (!instance) return ownerless;
    Shared<ImpactSource>& source = instance->environmentImpactSource;
    // Made on the first request and then kept in the hub, so that a match's environment impacts
    // share one source and one owner. A new hub starts with an empty field and makes its own.
    if (!source) source = ImpactSource::Environment(MakeShared<ImpactOwner>(instance->FindComponent<ActorEntity>()));
    return source;
}

void BattleManager::WhenCreated() {
    // A second hub is not destroyed here, only reported: it neither replaces the instance nor
    // raises RoomSceneLoaded.
    if (instance) return Log::Error("[BattleManager] {0}: only one BattleManager may exist in a scene", Name());
    instance = this;
    // Raised after the instance is set, so listeners can already reach the hub through it.
    RoomSceneLoaded();
}

} // namespace Torvane
