#pragma once

#include "engine/core/Enum.h"
#include "engine/input/KeyCode.h"
#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/WorldSystem.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <utility>
#include <vector>

namespace Torvane {

class AiPlayerController;
class DynamicDamageZone;
class DynamicDamageZoneSpawner;
class PlayerController;
struct DateTime;

// What the bot managers share for the whole run: once switched on, bots stay on.
class BotSettings : public WorldSystem {
public:
    // The ambushes of battle royale.
    bool enableBots = false;
    int botLevel = 5;
    // The modes that keep their teams full.
    bool deathMatchEnableBots = true;
    int deathMatchBotLevel = 5;

    static BotSettings& Current();
};

NAMED_ENUM(BotDifficulty, int, VeryEasy, Normal, Imba);
NAMED_ENUM(AttackMode, int, All, OnlyBots, OnlyHumans, None);

// Fills a battle royale with bots, parked out of sight under the zone, and sends them after the real players as
// ambushes every few seconds; they grow stronger with each stage of the zone.
class BotManager : public Component {
public:
    RemoteSettableFloat botSpawnDelayMin{"spawn_bot_delay_min", 5};
    RemoteSettableFloat botSpawnDelayMax{"spawn_bot_delay_max", 15};
    RemoteSettableFloat botSpawnRadius{"bot_spawn_radius", 20};
    RemoteSettableFloat startingHealthDecrease{"starting_health_decrease", 25};
    RemoteSettableFloat healthIncreasePerLevel{"health_increase_per_level", 25};
    RemoteSettableInt maxBotsCount{"bots_max_count", 2};
    RemoteSettableInt botsCountInSession{"bots_count_in_session", 12};
    RemoteSettableFloat botSpawnRadiusDecrease{"bot_spawn_radius_decrease", 1};
    RemoteSettableFloat spreadingCoefficient{"spreading_coefficient", 20};
    RemoteSettableFloat spreadingDecreaseOverLevel{"spreading_decrease", 0.1f};

    std::vector<Ref<AiPlayerController>> botsPool;
    std::vector<Ref<AiPlayerController>> allBots;
    BotDifficulty difficulty = BotDifficulty::Normal;
    AttackMode attackMode = AttackMode::All;
    KeyCode pauseBtn = KeyCode::None;
    Ref<DynamicDamageZoneSpawner> dynamicDamageZoneSpawner;
    Ref<DynamicDamageZone> dynamicDamageZone;

    static bool EnableBots() { return BotSettings::Current().enableBots; }
    static int BotLevel() { return BotSettings::Current().botLevel; }

    void Describe(Fields& f) override;

    // Once per match, and only on the master client.
    void Init();
    void SpawnBot();
    void SpawnBot(Vector3 position);
    // Null when the pool holds no living bot.
    Ref<AiPlayerController> EnableBot(Ref<PlayerController> target);
    // A squad mate of the player out of the pool, beside him and against the foe; null when the pool holds none.
    Ref<AiPlayerController> EnableMate(Ref<PlayerController> player, Ref<PlayerController> foe);
    // A living squad mate of the player who fights out of the pool; null when he has none.
    Ref<PlayerController> FightingMateOf(Ref<PlayerController> player) const;
    // Kills the pooled bots of a squad whose players have all fallen and of whom no one fights outside the pool.
    void RetireStrandedMates();
    void DisableBot(Ref<AiPlayerController> bot);
    void KillAllBots();
    void MoveBotToZoneCenter(Ref<AiPlayerController> bot);
    void BotEnableEvent();
    bool IsInitialized() const { return isInitialized; }

    static Vector3 TerrainCollidingPointInRadius(Vector3 start, float radius);
    // The ground under the point, one unit up, and whether there was any.
    static std::pair<Vector3, bool> TerrainCollidingPoint(Vector3 point);

private:
    void WhenStarted() override;
    void Update() override;
    void WhenDestroyed() override;
    void OnRoomReady(DateTime);
    void StartBotSpawnLogic();
    Routine FillWithBots();
    Routine SpawnWaves();
    Quaternion SpawnRotation() const;
    void ConnectToDamageZone();
    void OnDamageZoneSpawned();
    void OnDamageZoneStageChanged();

    bool isInitialized = false;
    RoutineHandle filling, waves;
};

// Tells the local player that a tester has switched the bots on.
void ShowBotsActivated();
// The joined room's most players; 0 outside a room.
int RoomMaxPlayers();
// The players that the joined room is for: it keeps one place more, for its master client, which on a dedicated
// instance plays no one.
int RoomPlayerPlaces();

} // namespace Torvane
