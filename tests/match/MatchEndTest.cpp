#include "ai/ListenMatch.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "match/conditions/GameModeCondition.h"
#include "match/modes/GameMode.h"
#include "shell/BattleManager.h"

#include <gtest/gtest.h>

#include <fmt/core.h>
#include <memory>
#include <string>

namespace Torvane {
namespace {

// A zone whose first circle leaves the edges of the village outside it, and which closes on nothing in half a
// minute of play, as the bad-network matches tune it.
constexpr const char* TightZone = "0%100/5/10/-10/0.5/100/0@12/5/20/-40/0.5/100/0|0/0";

// Falls from a whole health to dead, through the downed state where the mode has one, and whatever shields him.
void KillOutright(const Ref<BaseController>& player) {
    for (int blow = 0; blow < 2 && player && player->health && !player->health->IsDead(); ++blow)
        player->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
}

void KillEveryone() {
    for (const auto& [netId, player] : MatchPlayers()->players) KillOutright(player);
}

// In the battle royale, the host who falls in the warm-up outside the zone's first circle stands up again when the
// countdown begins, and the countdown's shield holds the zone off him until the match starts: he is in it alive.
TEST(MatchEnd, OneWhoFellInTheWarmUpOutsideTheZoneStandsThroughTheCountdown) {
    ListenMatch match(110, fmt::format(R"([{{"name": "last_alive_mode", "data": [
        {{"name": "damagezone_parameters", "value": "{}"}}]}}])",
                                       TightZone));
    ASSERT_TRUE(match.ready);
    const Ref<PlayerController> host = ListenMatch::Host();
    host->GetTransform()->SetPosition(Vector3(80, 3, 80));
    KillOutright(host);
    BattleManager::instance->gameModeStarter->StartGameSession();
    ASSERT_TRUE(match.game.StepUntil([] { return MatchModes()->onPrepareForGameStart.IsEventCaused(); }, 30));
    ASSERT_TRUE(host->health->IsAlive());
    const float whole = host->health->CurrentHealthPoints();
    ASSERT_TRUE(match.game.StepUntil([] { return MatchModes()->IsGameStarted(); }, 30));
    EXPECT_TRUE(host->health->IsAlive());
    EXPECT_FLOAT_EQ(host->health->CurrentHealthPoints(), whole);
}

// The host, alone in his battle royale without bots, is down as its match begins, with nothing to stand him up in
// the countdown, and nobody leaves the room: the result that the start itself decides ends the match.
TEST(MatchEnd, AMatchWhoseEveryFighterIsDownAsItBeginsEndsThoughNobodyLeaves) {
    ListenMatch match(110, R"([{"name": "preset_last_alive", "data": [{"name": "enable_bots", "value": false}]}])");
    ASSERT_TRUE(match.ready);
    const Ref<GameModeManager> modes = MatchModes();
    int removed = 0;
    const auto listener = std::make_unique<Object>();
    MatchPlayers()->PlayerRemoved.Add(listener.get(), [&](Ref<BaseController>) { ++removed; });
    BattleManager::instance->gameModeStarter->StartGameSession();
    ASSERT_TRUE(match.game.StepUntil([&] { return modes->onPrepareForGameStart.IsEventCaused(); }, 30));
    for (const auto& [netId, player] : MatchPlayers()->players) {
        // The countdown's shield would hold every blow off.
        player->effectReceiver->RemoveAllEffects();
        KillOutright(player);
        ASSERT_TRUE(player->health->IsDead()) << netId;
    }
    ASSERT_TRUE(match.game.StepUntil([&] { return modes->IsGameStarted(); }, 30));
    EXPECT_TRUE(match.game.StepUntil([&] { return modes->IsGameEnded(); }, 20));
    ASSERT_EQ(MatchPlayers()->players.size(), 1u);
    EXPECT_TRUE(modes->gameMode->HasGameEnded(ListenMatch::Host()));
    EXPECT_TRUE(modes->onGameLose.IsEventCaused());
    EXPECT_EQ(removed, 0);
}

// A rule that decides as it starts, and reports at once rather than a frame later.
class DecidesAtOnce : public GameModeCondition {
public:
    void OnStart() override {
        for (const auto& [netId, player] : MatchPlayers()->players) LoseCondition(player);
    }
};

REGISTER(DecidesAtOnce);

// The same match under a rule that hands the host his loss in its start, before the match counts as begun.
TEST(MatchEnd, AMatchThatARuleDecidesInItsStartEndsThoughNobodyLeaves) {
    ListenMatch match(110, R"([{"name": "preset_last_alive", "data": [{"name": "enable_bots", "value": false}]}])");
    ASSERT_TRUE(match.ready);
    const Ref<GameModeManager> modes = MatchModes();
    const Ref<GameMode> mode = modes->gameMode;
    mode->Host()->AddComponent<DecidesAtOnce>();
    mode->OnValidate();
    ASSERT_TRUE(match.Start());
    EXPECT_TRUE(match.game.StepUntil([&] { return modes->IsGameEnded(); }, 20));
    EXPECT_TRUE(mode->HasGameEnded(ListenMatch::Host()));
    EXPECT_TRUE(modes->onGameLose.IsEventCaused());
}

// When everybody falls: before the room is ready, in the countdown, as the match begins, or in play.
enum class Moment { WarmUp, Countdown, AtStart, InPlay };

struct Case {
    int preset;
    Moment moment;
};

// The tuning that keeps each mode's match short: a zone that soon closes, or a minute of play.
std::string ShortMatch(int preset) {
    if (preset == 110 || preset == 111)
        return fmt::format(R"([{{"name": "{}", "data": [{{"name": "damagezone_parameters", "value": "{}"}}]}}])",
                           preset == 110 ? "last_alive_mode" : "team_last_alive_mode", TightZone);
    const char* mode = preset == 120   ? "deathmatch_mode"
                       : preset == 121 ? "team_deathmatch_mode"
                       : preset == 122 ? "team_deathmatch_zone_mode"
                       : preset == 123 ? "capture_the_point_mode"
                                       : "king_of_the_hill_mode";
    return fmt::format(R"([{{"name": "{}", "data": [{{"name": "max_game_time", "value": 60}}]}}])", mode);
}

class EveryModeEnds : public testing::TestWithParam<Case> {};

// The host and the bots of a shipped preset all fall at one moment of the match, and the match still ends, with a
// result for every player in it.
TEST_P(EveryModeEnds, WhoeverFallsWhen) {
    const auto [preset, moment] = GetParam();
    ListenMatch match(uint8_t(preset), ShortMatch(preset));
    ASSERT_TRUE(match.ready);
    const Ref<GameModeManager> modes = MatchModes();
    match.Run(2);
    if (moment == Moment::WarmUp) KillEveryone();
    BattleManager::instance->gameModeStarter->StartGameSession();
    ASSERT_TRUE(match.game.StepUntil([&] { return modes->onPrepareForGameStart.IsEventCaused(); }, 30));
    if (moment == Moment::Countdown) {
        match.Run(2);
        ASSERT_FALSE(modes->IsGameStarted());
        KillEveryone();
    }
    ASSERT_TRUE(match.game.StepUntil([&] { return modes->IsGameStarted(); }, 30));
    if (moment == Moment::AtStart) KillEveryone();
    if (moment == Moment::InPlay) {
        match.Run(10);
        KillEveryone();
    }
    EXPECT_TRUE(match.game.StepUntil([&] { return modes->IsGameEnded(); }, 240));
    for (const auto& [netId, player] : MatchPlayers()->players)
        EXPECT_TRUE(modes->gameMode->HasGameEnded(player)) << netId;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const int preset : {110, 111, 120, 121, 122, 123, 124})
        for (const Moment moment : {Moment::WarmUp, Moment::Countdown, Moment::AtStart, Moment::InPlay})
            cases.push_back({preset, moment});
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    static constexpr const char* Moments[] = {"InTheWarmUp", "InTheCountdown", "AtTheStart", "InPlay"};
    return fmt::format("Preset{}{}", info.param.preset, Moments[int(info.param.moment)]);
}

INSTANTIATE_TEST_SUITE_P(Presets, EveryModeEnds, testing::ValuesIn(Cases()), CaseName);

} // namespace
} // namespace Torvane
