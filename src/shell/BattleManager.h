#pragma once

#include "actors/ActorEntity.h"

namespace Torvane {

class BattleLog;
class BiomManager;
class ChestManager;
class CommonPlayerStatistic;
class CommonSquadStatistic;
class ContainerManager;
class GameModeManager;
class GameModeStarter;
class HealSpotManager;
class ImpactSource;
class InterfaceView;
class ItemSpawnManager;
class LayersManager;
class NetworkSpawner;
class ObjectsPoolManager;
class PickPointManager;
class PlayerManager;
class ProjectileManager;
class SmartLootManager;
class SpectatorManager;
class SquadManager;
class VfxManager;

// The hub of one match; every battle scene has one. Its creation hook runs before those of the managers.
class BattleManager : public ActorComponent {
public:
    static constexpr int HookOrder = -800;

    static inline Ref<BattleManager> instance;
    // Not latched: raised when a battle scene's hub is created.
    static inline Event<> RoomSceneLoaded;

    Ref<GameModeManager> gameModeManager;
    Ref<GameModeStarter> gameModeStarter;
    Ref<NetworkSpawner> networkSpawner;
    Ref<PlayerManager> playerManager;
    Ref<SquadManager> squadManager;
    Ref<VfxManager> vfxManager;
    Ref<ProjectileManager> projectileManager;
    Ref<BattleLog> battleLog;
    Ref<ContainerManager> containerManager;
    Ref<SpectatorManager> spectatorManager;
    Ref<ObjectsPoolManager> objectsPoolManager;
    Ref<ItemSpawnManager> itemSpawnManager;
    Ref<ChestManager> chestManager;
    Ref<SmartLootManager> smartLootManager;
    Ref<PickPointManager> pickPointManager;
    Ref<HealSpotManager> healSpotManager;
    Ref<CommonPlayerStatistic> commonPlayerStatistic;
    Ref<CommonSquadStatistic> commonSquadStatistic;
    Ref<LayersManager> layersManager;
    Ref<BiomManager> biomManger;
    Ref<InterfaceView> interfaceView;
    Ref<SceneObject> postProcessingVolume;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;

    // Reloads the remote settings here and on every other client of the room, also on those that join later.
    void ForceUpdateRemoteSettings();
    void RpcForceUpdateRemoteSettings();
    // Switches the bots of a team mode on, on the master client, which runs them.
    void EnableBotsOnMasterClient();
    void RpcEnableBotsOnMasterClient();

    // The match's own cause of impacts (zone, landing, respawns), owned by the hub's actor. Without a hub, one
    // that nobody owns.
    static Shared<ImpactSource> EnvironmentImpactSource();

private:
    void WhenCreated() override;

    Shared<ImpactSource> environmentImpactSource;
};

} // namespace Torvane
