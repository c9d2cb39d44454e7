#pragma once

#include "combat/health/Health.h"
#include "match/MatchFixture.h"
#include "match/modes/GameMode.h"
#include "net/replication/session/InstanceServerClient.h"
#include "statistics/BattleLog.h"
#include "statistics/CommonStatistics.h"

#include <string>

namespace Torvane {

// A shipped mode on the shipped match objects, with a match clock that the test sets, and combat told to the battle
// log as every peer hears it.
struct StatisticsFixture : MatchFixture {
    // `scenery` places what the map holds before the mode is made.
    explicit StatisticsFixture(const std::string& modeTemplate = "match/modes/debug_mode",
                               const std::function<void(TestGame&)>& scenery = {}) {
        game.Spawn(R"({"components": {"SpawnPoint": {"availableGameModes": ["Debug", "BattleRoyale", "Deathmatch",
            "TeamDeathmatch", "TeamBattleRoyale", "CaptureThePoint", "KingOfTheHill", "TeamDeathmatchZone"]}}})");
        if (scenery) scenery(game);
        mode = Instantiate(Load<GameMode>(modeTemplate), Vector3(), Quaternion());
        mode->OnNetworkObjectInitialize();
    }

    void StartMatch() {
        mode->IsGameStarted = true;
        SetTime(0);
        mode->onGameStarted.InvokeEvent();
    }

    // The start is put that far before the server clock's now.
    void SetTime(double seconds) {
        const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
        mode->GameSessionStartTime = (client ? client->ServerTimestamp() : 0) - int64_t(seconds * 10'000'000);
    }

    static ImpactSourceRef SourceOf(const Ref<PlayerController>& player, ImpactDataId id = ImpactDataId::FrostShard) {
        return MakeShared<ImpactSource>(id, player->Actor(), ImpactSourceType::Spell);
    }

    // A hit of `amount` (positive: damage) that the bars took whole.
    static void Hit(const Ref<PlayerController>& dealer, const Ref<PlayerController>& target, float amount,
                    ImpactDataId id = ImpactDataId::FrostShard) {
        const Impact impact(SourceOf(dealer, id), -amount);
        target->health->ImpactReceived(target->health, impact, -amount);
    }

    static void Kill(const Ref<PlayerController>& killer, const Ref<PlayerController>& target) {
        target->health->Died(target->health, SourceOf(killer));
    }

    Shared<PlayerStatistic> StatisticOf(const Ref<PlayerController>& player) const {
        return BattleManager::instance->commonPlayerStatistic->Find(player->NetId());
    }

    Ref<GameMode> mode;
};

} // namespace Torvane
