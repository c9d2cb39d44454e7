#pragma once

#include "combat/impacts/Impact.h"
#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class AiPlayerController;
class BaseController;
class Health;
class LocalPlayerRespawner;
struct DateTime;

// Keeps a team mode full: bots fill the room when the mode is made, each real player who comes takes a bot's
// place and each who goes leaves one; at the start every bot goes to its side's spawn and fights, and a bot that
// dies comes back five seconds later.
class DeathMatchBotManager : public Component {
public:
    RemoteSettableFloat botsMaximumHealth{"bots_maximum_health", 150};
    RemoteSettableFloat botsShootingDelay{"bots_shooting_delay", 3};
    RemoteSettableFloat spreadingCoefficient{"spreading_coefficient", 20};
    RemoteSettableFloat spreadingDecreaseOverLevel{"spreading_decrease", 0.1f};
    std::vector<Ref<AiPlayerController>> allBots;
    Ref<LocalPlayerRespawner> localPlayerRespawner;
    bool isEnabled = false;

    static bool EnableBots();
    static void SetEnableBots(bool value);

    void Describe(Fields& f) override;

    // Once per match, and only on the master client.
    void Init();
    void SpawnBot();
    void SpawnBot(Vector3 position, Quaternion rotation);
    void RemoveBotFromGame(Ref<AiPlayerController> bot);
    void KillAllBots();

private:
    void WhenStarted() override;
    void Update() override;
    void WhenDestroyed() override;
    void OnGameModeInstantiated();
    void SpawnBots();
    void AssignNewTasks(DateTime);
    void OnPlayerSpawned(Ref<BaseController> player);
    void OnPlayerRemoved(Ref<BaseController> player);
    void AddBotToCollection(Ref<BaseController> bot);
    void OnBotDied(Ref<Health> health, ImpactSourceRef);
    Routine InitialSpawn();
    Routine Respawn(Ref<AiPlayerController> bot);

    bool botsSpawned = false;
    std::vector<Ref<AiPlayerController>> enabledAtStart;
};

} // namespace Torvane
