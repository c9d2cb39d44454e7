#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/core/Format.h"
#include "match/MatchHubs.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/zone/DynamicDamageZone.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// What the short-match document holds: a drop after 3 s from 60 metres, and a zone that closes in 18 s.
constexpr const char* ShortMatch = R"(,
  {"name": "preset_battle_royale", "data": [{"name": "game_start_time", "value": 5}]},
  {"name": "last_alive_mode", "data": [
    {"name": "damagezone_parameters", "value": "0%180/2/1/-10/0.5/100/0@60/3/5/-25/0.5/100/1@0/2/5/-50/0.5/100/0|0/0"},
    {"name": "landing_start_timeout", "value": 3}, {"name": "falling_height", "value": 60}]})";

// Three players drop onto Hearthvale island without a tap, each inside the zone, all see the same zone close in on
// the village, and the zone ends the match with a result for each of them.
TEST(BattleRoyaleSoak, ThreePlayersDropIntoTheSameClosingZoneUntilTheMatchEnds) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        GameManager::instance->gameModePresetSelector->SwitchGameModePreset(0);
        player.LogIn();
        player.Play();
        player.Until([] { return MatchModes() && MatchModes()->IsGameStarted() && LocalPlayer(); }, 120);
        const Ref<GameMode> mode = MatchModes()->gameMode;
        const Ref<LandingController> landing = mode->FindComponent<LandingController>();
        const Ref<DynamicDamageZoneSpawner> spawner = mode->FindComponent<DynamicDamageZoneSpawner>();
        ASSERT_TRUE(landing && spawner);
        player.Until([&] { return spawner->IsZoneInitiated() && landing->IsFalling(); }, 30);
        const Vector3 drop = LocalPlayer()->GetTransform()->Position();
        const DynamicZoneStage& first = spawner->dynamicDamageZone->Stages.front();
        EXPECT_LE(glm::length(Vector2(drop.x, drop.z) - first.targetPosition), first.diameter / 2 + 0.5f)
            << name << " drops inside the zone's first circle";
        player.Until([&] { return !landing->IsFalling(); }, 30);
        const std::vector<DynamicZoneStage> stages(spawner->dynamicDamageZone->Stages.begin(),
                                                   spawner->dynamicDamageZone->Stages.end());
        ASSERT_EQ(stages.size(), 3u) << name;
        match.Signal("stages " + name, ToString(stages[1].targetPosition) + FormatNumber(stages[1].stageEndTime));
        const Ref<GameModeManager> modes = MatchModes();
        player.Until([&] { return modes->onGameWin.IsEventCaused() || modes->onGameLose.IsEventCaused(); }, 60);
        EXPECT_TRUE(modes->IsGameEnded()) << name;
        player.Until([&] { return !player.InRoom(); }, 60);
    };
    for (const std::string name : {"A", "B", "C"}) match.Script(name, [&, name] { play(name); });
    match.Run([&] {
        match.StartServices(match.Configure(30, ShortMatch, "master.room_sizes=0=3\n"));
        match.Start("A");
        match.Start("B");
        match.Start("C");
        const std::string seenByA = match.Await("stages A");
        EXPECT_EQ(match.Await("stages B"), seenByA) << "every peer plays the master client's zone";
        EXPECT_EQ(match.Await("stages C"), seenByA);
        match.AwaitExit("A");
        match.AwaitExit("B");
        match.AwaitExit("C");
    });
}

} // namespace
} // namespace Torvane
