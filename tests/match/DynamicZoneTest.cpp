/*
 * Checks the shrinking damage zone from its text schedule to the circle that a peer sees. The
 * parser turns the text into stages and end positions, the spawner draws nested circles with times
 * and airdrops from them, and the zone then runs these on the match clock. ShrinkingZone stands in
 * for the master client by delivering a schedule through the network view, then sets the clock by
 * hand. A zone passes at most one stage a frame, so the tests choose their jumps in time and their
 * number of frames with care.
 */
#include "combat/health/Health.h"
#include "items/chests/Chest.h"
#include "match/MatchFixture.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/presets/GameModePresetSelector.h"
#include "match/zone/DynamicDamageZone.h"
#include "match/zone/PatternParser.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/records/RpcData.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The first three numbers of a stage are its diameter, its wait and the time it shrinks, in
// seconds; the next two are the damage and the interval of a tick. Damage is negative here, so a
// stage hurts only while that number is below zero.
TEST(DynamicZoneSchedule, TheBuiltInScheduleReadsAsSevenStagesThatHurt) {
    const auto [ok, presets, positions] =
        PatternParser::ParseDynamicZoneParameters(DynamicDamageZoneSpawner::DefaultParameters);
    ASSERT_TRUE(ok);
    ASSERT_EQ(presets.size(), 1u);
    const std::vector<DynamicZoneStageParameters>& stages = presets.at(0);
    ASSERT_EQ(stages.size(), 7u);
    EXPECT_EQ(stages[0], (DynamicZoneStageParameters{600, 70, 80, -2, 2, 60, 2}));
    EXPECT_EQ(stages[6], (DynamicZoneStageParameters{0, 10, 20, -30, 1, 60, 2}));
    for (const DynamicZoneStageParameters& stage : stages) EXPECT_LT(stage.damagePerTick, 0);
    ASSERT_EQ(positions.size(), 3u);
    for (const Vector2& point : positions) EXPECT_LT(glm::length(point), 300) << "the last circle ends on the island";
}

// A schedule needs exactly one bar between stages and positions. Without it, with two of them or
// with a position that is no number the whole reading fails, while a position with a number too
// many is logged and the result still counts as read.
TEST(DynamicZoneSchedule, AMalformedScheduleIsLoggedPieceByPieceAndKeepsWhatReads) {
    AllowError("[PatternParser]");
    const struct {
        std::string text, message;
        bool ok;
    } wholes[] = {
        {"0%1/2/3/4/5/6/7", "[PatternParser] wrong DynamicZone parameters pattern [0%1/2/3/4/5/6/7]!", false},
        {"0%1/2/3/4/5/6/7|1/1|2/2", "[PatternParser] wrong DynamicZone parameters pattern [0%1/2/3/4/5/6/7|1/1|2/2]!",
         false},
        {"0%1/2/3/4/5/6/7|5@x/1", "[PatternParser] wrong DynamicZone position parameters pattern [5@x/1]!", false},
        {"0%1/2/3/4/5/6/7|1/2/3", "[PatternParser] too many splitters in vector2 pattern data [1/2/3]!", true},
    };
    for (const auto& [text, message, ok] : wholes) {
        EXPECT_EQ(std::get<0>(PatternParser::ParseDynamicZoneParameters(text)), ok) << text;
        EXPECT_EQ(CountLogged(message), 1) << text;
    }
    EXPECT_TRUE(PatternParser::ParseOnlyStageFromDynamicZoneParameters("0%1/2/3/4/5/6/7|x").first)
        << "the stages alone do not read the positions";

    // Ampersands part the presets, a percent sign follows the player count, and at signs part the
    // stages; empty pieces add nothing. Here the second preset 0 is a duplicate, 256 does not fit
    // the one byte of a player count, and 4 has no stages, so just 0 and 3 remain.
    const auto [ok, presets] = PatternParser::ParseDynamicZoneStageParameters(
        "&0%1/2/3/4/5/6/7@1/2/3/4/5/6@@9/9/9/9/9/9/9@&0%8/8/8/8/8/8/8&256%1/1/1/1/1/1/1&3%1/1/1/1/1/x/1&4%");
    EXPECT_TRUE(ok);
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets.at(0).size(), 2u) << "the stage of six numbers is dropped, the others stay";
    EXPECT_EQ(presets.at(0)[1].stageDiameter, 9);
    EXPECT_TRUE(presets.at(3).empty()) << "a preset whose stages all fail still enters, empty";
    EXPECT_EQ(CountLogged("wrong DynamicZone stage pattern parameters count [1/2/3/4/5/6]!"), 1);
    EXPECT_EQ(CountLogged("for [0] players count is already added! Skipping this pattern!"), 1);
    EXPECT_EQ(CountLogged("wrong format of player count value DynamicZone in stage [256%"), 1);
    EXPECT_EQ(CountLogged("[PatternParser] DynamicZone stages is 0!"), 1);
}

// The battle royale's mode with its shipped zone template, on the big island, the zone's figures read here as their
// master client would send them. Match time is set by hand: there is no server clock.
struct ShrinkingZone : MatchFixture, testing::Test {
    ShrinkingZone() {
        GameManager::instance->gameModePresetSelector->SwitchGameModePreset(0);
        game.Spawn(R"({"components": {"SpawnPoint": {}}})");
        mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
        spawner = mode->FindComponent<DynamicDamageZoneSpawner>();
        // The setting is replaced before the mode initialises, so the times and sizes expected
        // below rest on the built-in schedule and not on what the prefab holds.
        spawner->damageZoneParameters.value = DynamicDamageZoneSpawner::DefaultParameters;
        mode->OnNetworkObjectInitialize();
        EXPECT_FALSE(spawner->IsZoneInitiated()) << "only the mode's owner places the zone";
    }

    // Moves the start of the match back instead of moving the clock on. The times count 10,000,000
    // units to a second, so At(100) sets the start 1,000,000,000 units before now. It then steps
    // one frame, which lets the zone change its stage at most once.
    void At(float seconds) {
        mode->IsGameStarted = true;
        const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
        mode->GameSessionStartTime = (session ? session->ServerTimestamp() : 0) - int64_t(seconds * 1e7);
        game.Step(0.02f);
    }

    // The last circle is fixed at (-60, 140); the circles before it are drawn around the next, so
    // tests may rely on times and sizes but not on the other centres.
    std::vector<DynamicZoneStage> Schedule() const {
        return spawner->CalculateDynamicDamageZoneStages(
            {-60, 140}, spawner->ParseAndGetStagesParameters(uint8_t(Registry()->PlayersCount())));
    }

    // Goes through the network view as a received call, so that the check of the sender runs too:
    // 0 passes as the master client, another id is refused.
    void Deliver(int sender, const std::vector<DynamicZoneStage>& stages) {
        NetworkBase::RpcData call;
        call.ownerNetId = sender;
        call.methodName = "RpcSpawnDamageZone";
        call.parameters = {DynamicDamageZoneSpawner::ToNetData(stages), uint8_t(0)};
        mode->FindComponent<NetworkView>()->ExecuteRpc(call);
    }

    Ref<GameMode> mode;
    Ref<DynamicDamageZoneSpawner> spawner;
};

TEST_F(ShrinkingZone, StagesFollowOneAnotherNestedOnTheMapWithTheirAirdropsInTheirWaits) {
    const std::vector<DynamicZoneStage> stages = Schedule();
    ASSERT_EQ(stages.size(), 7u);
    // Each pair is when the shrinking starts and when it ends, and a stage begins where the one
    // before ended. Stage 0 waits 70 seconds and shrinks for 80, giving 70 and 150; stage 1 waits
    // 60 and shrinks for 70, giving 210 and 280.
    const std::pair<float, float> times[] = {{70, 150},  {210, 280}, {330, 390}, {430, 480},
                                             {510, 550}, {570, 600}, {610, 630}};
    float stageStart = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        EXPECT_EQ(stages[i].id, i);
        EXPECT_EQ(stages[i].reductionStartTime, times[i].first) << i;
        EXPECT_EQ(stages[i].stageEndTime, times[i].second) << i;
        const Rect map{-600, -600, 1200, 1200};
        EXPECT_TRUE(map.Contains(stages[i].targetPosition)) << i;
        if (i + 1 < stages.size()) {
            // A circle lies inside another when their centres are no further apart than the
            // difference of their radii: from 600 to 400 that is 100. The small addition covers
            // rounding.
            EXPECT_LE(glm::length(stages[i].targetPosition - stages[i + 1].targetPosition),
                      (stages[i].diameter - stages[i + 1].diameter) / 2 + 0.001f)
                << "the next circle lies inside stage " << i;
        }
        // Crates are due between the stage's start and the moment its circle begins to shrink, and
        // land within the circle of that stage.
        for (const AirdropParameters& airdrop : stages[i].airdropParameters) {
            EXPECT_GE(airdrop.spawnTime, stageStart);
            EXPECT_LE(airdrop.spawnTime, stages[i].reductionStartTime);
            EXPECT_LE(glm::length(airdrop.spawnPosition - stages[i].targetPosition), stages[i].diameter / 2 + 0.001f);
        }
        stageStart = stages[i].stageEndTime;
    }
    EXPECT_EQ(stages.back().targetPosition, Vector2(-60, 140));
    // The schedule travels as net data, so positions and airdrops must come back from it exactly
    // equal.
    const std::vector<DynamicZoneStage> back =
        DynamicDamageZoneSpawner::FromNetData(DynamicDamageZoneSpawner::ToNetData(stages));
    ASSERT_EQ(back.size(), stages.size());
    EXPECT_EQ(back[3].targetPosition, stages[3].targetPosition);
    EXPECT_EQ(back[3].airdropParameters, stages[3].airdropParameters);
}

TEST_F(ShrinkingZone, TheCircleHoldsThenShrinksOnTheMatchClockAndAPeerThatJoinsLateCatchesUp) {
    const std::vector<DynamicZoneStage> stages = Schedule();
    Deliver(7, stages);
    EXPECT_FALSE(spawner->IsZoneInitiated()) << "only the master client sends the zone";
    Deliver(0, stages);
    ASSERT_TRUE(spawner->IsZoneInitiated());
    const Ref<DynamicDamageZone> zone = spawner->dynamicDamageZone;
    int changes = 0, starts = 0, stops = 0;
    zone->OnStageChanged.Add(zone, [&] { ++changes; });
    zone->OnStartMoving.Add(zone, [&] { ++starts; });
    zone->OnStopMoving.Add(zone, [&] { ++stops; });
    BattleManager::instance->gameModeManager->onGameStarted.InvokeEvent();

    const struct {
        // Stage 1 shrinks from 600 to 400 between 210 and 280 seconds, in a straight line. At 245
        // half of it is done, giving 500; at 270 it is 60 of 70 seconds, giving 600 - 200 * 60 /
        // 70 = 428.57.
        float time, diameter;
    } expected[] = {{100, 600}, {200, 600}, {209, 600}, {245, 500}, {270, 428.5714f}, {279.9f, 400.2857f}};
    for (const auto& [time, diameter] : expected) {
        At(time);
        EXPECT_NEAR(spawner->DamageZoneRadius() * 2, diameter, 0.2f) << time;
    }
    EXPECT_EQ(zone->CurrentStage().id, 1);
    // This is half the diameter that the stage is heading for, 400, and not the size of the
    // moment.
    EXPECT_EQ(spawner->SaveZoneRadius(), 200);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(zone->damageCircleTransform->LocalScale().x, spawner->DamageZoneRadius() * 2);

    // Between the stage's wait and the next one the circle keeps the finished stage's size.
    At(281);
    At(300);
    // The size kept is the one last reached, at 279.9 seconds. A circle of exactly 400 would miss
    // it by more than the margin of 0.2.
    EXPECT_NEAR(spawner->DamageZoneRadius() * 2, 400.2857f, 0.2f);
    EXPECT_EQ(zone->CurrentStage().id, 2);

    const Vector3 inside = spawner->DamageZoneCenterPosition();
    EXPECT_FALSE(zone->IsInDamageArea(inside));
    EXPECT_TRUE(zone->IsInDamageArea(inside + Vector3(spawner->DamageZoneRadius() + 1, 0, 0)));
    EXPECT_FALSE(zone->IsInDamageArea(inside + Vector3(spawner->DamageZoneRadius(), 0, 0))) << "the edge is safe";

    // A late joiner, given the same schedule, passes one stage a frame until it is where the others are.
    spawner->dynamicDamageZone->Host()->Destroy();
    // The old zone is destroyed and forgotten first, so that the spawner holds just the late
    // joiner's zone.
    spawner->dynamicDamageZone = nullptr;
    spawner->HandleSpawnDamageZone(stages, spawner->ParseAndGetStagesParameters(0));
    const Ref<DynamicDamageZone> late = spawner->dynamicDamageZone;
    int lateChanges = 0;
    late->OnStageChanged.Add(late, [&] { ++lateChanges; });
    // The new zone had already gone to stage 1 before the listener was added. This frame brings it
    // to stage 2 and the following ones to 3 and 4, where it rests, because stage 4 lasts from 480
    // to 550 seconds.
    At(500);
    EXPECT_EQ(lateChanges, 1);
    for (int i = 0; i < 20; ++i) game.Step(0.02f);
    EXPECT_EQ(lateChanges, 3) << "and the first when it was made, at 300 s";
    EXPECT_EQ(late->CurrentStage().id, 4);

    BattleManager::instance->gameModeManager->onGameEnded.InvokeEvent();
    EXPECT_FALSE(late->IsInDamageArea(Vector3(590, 0, 590))) << "nobody is outside once the match is over";
}

// The master's schedule decides the circles, each peer's own setting their figures: a peer whose setting has fewer
// stages hurts with its last one from there on. A second zone from the master is not made.
TEST_F(ShrinkingZone, APeerWithFewerStagesOfItsOwnHurtsWithItsLastAndMakesNoSecondZone) {
    const std::vector<DynamicZoneStage> stages = Schedule();
    // The circles were computed from the built-in schedule before this line, so the shorter
    // setting changes the figures of damage and not the seven stages delivered.
    spawner->damageZoneParameters.value = "0%600/70/80/-2/2/60/2@400/60/70/-25/0.5/60/2|0/0";
    Deliver(0, stages);
    ASSERT_TRUE(spawner->IsZoneInitiated());
    const Ref<DynamicDamageZone> zone = spawner->dynamicDamageZone;
    ASSERT_EQ(zone->StagesParameters.size(), 2u);
    Deliver(0, stages);
    EXPECT_EQ(CountLogged("a second RpcSpawnDamageZone ignored"), 1);
    EXPECT_EQ(spawner->dynamicDamageZone, zone);
    EXPECT_EQ(SceneObject::FindAllInScenes<DynamicDamageZone>().size(), 1u);
    BattleManager::instance->gameModeManager->onGameStarted.InvokeEvent();
    At(100);
    EXPECT_EQ(zone->CurrentStageParameters().damagePerTick, -2);
    // Two frames are needed: the first takes the zone from stage 0 to 1, the second to 2. This
    // peer's setting has no third entry, so stage 2 uses the second one, with -25 every half
    // second.
    At(300);
    At(340);
    ASSERT_EQ(zone->CurrentStage().id, 2);
    EXPECT_EQ(zone->CurrentStageParameters().damagePerTick, -25);
    EXPECT_EQ(zone->CurrentStageParameters().tickInterval, 0.5f);
}

TEST_F(ShrinkingZone, AStagesCratesFallAtTheirTimesOnceTheStageIsEntered) {
    std::vector<DynamicZoneStage> stages = Schedule();
    // Fixed crates replace the drawn ones of the first two stages. Those of later stages stay
    // random, but none is due before stage 2 begins at 280 seconds, after the last check.
    stages[0].airdropParameters = {{20, {-5, 5}}};
    stages[1].airdropParameters = {{160, {30, -40}}, {190, {-20, 10}}};
    Deliver(0, stages);
    const Ref<ChestManager> chests = ChestManager::Current();
    std::vector<Ref<Chest>> fallen;
    chests->OnChestSpawned.Add(chests, [&](Ref<Chest> chest) { fallen.push_back(chest); });
    BattleManager::instance->gameModeManager->onGameStarted.InvokeEvent();
    At(100);
    EXPECT_TRUE(fallen.empty()) << "the first stage is never entered by a change, so its crates never fall";
    // Stage 0 ended at 150, so this frame enters stage 1 and makes its crates due at 160 and 190.
    At(155);
    At(159);
    EXPECT_TRUE(fallen.empty());
    At(161);
    ASSERT_EQ(fallen.size(), 1u);
    EXPECT_EQ(fallen[0]->rarity, ChestRarity::Airdrop);
    // The second number of a flat position becomes z, and the crate starts at a height of 250.
    EXPECT_EQ(fallen[0]->GetTransform()->Position(), Vector3(30, 250, -40));
    At(191);
    EXPECT_EQ(fallen.size(), 2u);
}

} // namespace
} // namespace Torvane
