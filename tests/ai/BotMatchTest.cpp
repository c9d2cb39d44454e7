#include "ai/ListenMatch.h"
#include "ai/bots/AiCaptureThePointModule.h"
#include "ai/bots/AiTaskManager.h"
#include "ai/managers/BotManager.h"
#include "ai/managers/DeathMatchBotManager.h"
#include "combat/health/Health.h"
#include "engine/input/Input.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Terrain.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/library/ItemLibrary.h"
#include "match/capture/CapturablePoint.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameMode.h"
#include "match/spawn/PlayerSpawnModule.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "match/zone/DynamicDamageZone.h"
#include "shell/BattleManager.h"
#include "support/LogGuard.h"

#include <algorithm>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <optional>

#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"

namespace Torvane {
namespace {

void Kill(const Ref<PlayerController>& player) {
    player->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
}

// The bots of a last-alive room belong to its host, whose results are his own: their deaths give him none, until
// he is the last alive and wins.
TEST(BotMatch, ABotsDeathGivesTheListenHostNoResultAndTheLastAliveWins) {
    ListenMatch match(110);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(match.Start());
    // The room for six fills up with bots beside the host, and no more: the place that the room keeps for its
    // master client is no player's.
    EXPECT_EQ(RoomPlayerPlaces(), 6);
    ASSERT_TRUE(match.FillWithBots());
    match.Run(4);
    EXPECT_EQ(ListenMatch::Bots().size(), 5u);
    const Ref<GameModeManager> modes = MatchModes();
    for (const Ref<AiPlayerController>& bot : ListenMatch::Bots()) {
        EXPECT_FALSE(modes->onGameLose.IsEventCaused() || modes->onGameWin.IsEventCaused());
        Kill(bot->GetPlayerController());
        match.Run(1);
    }
    EXPECT_FALSE(modes->onGameLose.IsEventCaused());
    EXPECT_TRUE(match.game.StepUntil([&] { return modes->onGameWin.IsEventCaused(); }, 10));
}

// When the last two fall in the same frame the match ends all the same.
TEST(BotMatch, ALastAliveMatchWhoseLastTwoFallTogetherEnds) {
    ListenMatch match(110);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(match.Start());
    ASSERT_TRUE(match.FillWithBots());
    match.Run(4);
    const std::vector<Ref<AiPlayerController>> bots = ListenMatch::Bots();
    for (size_t i = 1; i < bots.size(); ++i) {
        Kill(bots[i]->GetPlayerController());
        match.Run(0.2f);
    }
    const Ref<GameModeManager> modes = MatchModes();
    ASSERT_FALSE(modes->IsGameEnded());
    ASSERT_EQ(MatchPlayers()->AlivePlayersCount(), 2);
    ListenMatch::Host()->health->allowPreDeath = false;
    Kill(bots[0]->GetPlayerController());
    Kill(ListenMatch::Host());
    EXPECT_TRUE(match.game.StepUntil([&] { return modes->IsGameEnded(); }, 20));
}

// In the squads' battle royale a player's squad mates come out of the pool to fight beside him, since they ambush no
// ally; once he has fallen with none of his side fighting on, those left in the pool fall too, and his match ends in
// a loss rather than wait for the zone to close.
TEST(BotMatch, TeamBattleRoyaleMatesFightBesideTheHostAndFallWithHisSide) {
    ListenMatch match(111);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(ListenMatch::KeepOnTheGround());
    ASSERT_TRUE(match.Start());
    const Ref<PlayerController> host = ListenMatch::Host();
    const auto mates = [&] {
        std::vector<Ref<AiPlayerController>> found;
        for (const Ref<AiPlayerController>& bot : ListenMatch::Bots())
            if (SquadUtility::IsAlly(*bot->GetPlayerController(), *host)) found.push_back(bot);
        return found;
    };
    ASSERT_TRUE(match.FillWithBots());
    ASSERT_FALSE(mates().empty());
    Ref<AiPlayerController> beside;
    ASSERT_TRUE(match.game.StepUntil(
        [&] {
            for (const Ref<AiPlayerController>& mate : mates())
                if (mate->IsEnabled()) beside = mate;
            return beside != nullptr;
        },
        20));
    EXPECT_LT(Distance(beside->Position(), host->GetTransform()->Position()), 8);
    const Ref<GameModeManager> modes = MatchModes();
    host->health->allowPreDeath = false;
    Kill(host);
    for (const Ref<AiPlayerController>& mate : mates())
        if (mate->IsEnabled()) Kill(mate->GetPlayerController());
    EXPECT_TRUE(match.game.StepUntil([&] { return modes->IsGameEnded(); }, 20));
    EXPECT_TRUE(modes->onGameLose.IsEventCaused());
}

// A fallen player's side fights on through his mates: the ambushes come at them then, so that the match goes on to
// its end rather than wait for the zone.
TEST(BotMatch, TeamBattleRoyaleAmbushesComeAtTheMatesOfAFallenHost) {
    ListenMatch match(111);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(ListenMatch::KeepOnTheGround());
    ASSERT_TRUE(match.Start());
    const Ref<PlayerController> host = ListenMatch::Host();
    const auto count = [&](bool allies) {
        return std::ranges::count_if(ListenMatch::Bots(), [&](const Ref<AiPlayerController>& bot) {
            return bot->IsEnabled() && SquadUtility::IsAlly(*bot->GetPlayerController(), *host) == allies;
        });
    };
    ASSERT_TRUE(match.game.StepUntil([&] { return count(true) > 0; }, 30));
    host->health->allowPreDeath = false;
    Kill(host);
    match.Run(0.5f);
    // Those that came at the host are gone, so that only a new ambush counts.
    for (const Ref<AiPlayerController>& bot : ListenMatch::Bots())
        if (bot->IsEnabled() && !SquadUtility::IsAlly(*bot->GetPlayerController(), *host))
            Kill(bot->GetPlayerController());
    match.Run(0.5f);
    ASSERT_GT(count(true), 0) << "a mate fights on";
    EXPECT_TRUE(match.game.StepUntil([&] { return count(false) > 0; }, 20)) << "a foe comes at him";
}

// After the start, every five to fifteen seconds a bot comes out of the pool onto the ground near the host, who
// meets the first within a quarter of a minute and is hit before the minute is out.
TEST(BotMatch, BattleRoyaleBotsAmbushTheHostEveryFiveToFifteenSeconds) {
    ListenMatch match(110);
    ASSERT_TRUE(match.ready);
    // The host stays where he stands rather than dropping from the sky, so that the bots come for him on the ground.
    ASSERT_TRUE(ListenMatch::KeepOnTheGround());
    ASSERT_TRUE(match.Start());
    const Ref<PlayerController> host = ListenMatch::Host();
    // Unhurt, so that the first hit shows.
    host->health->ReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), 1000));
    match.Run(0.1f);
    const float full = host->health->CurrentHealthPoints();
    std::vector<float> waves;
    float firstHit = 0, firstMet = 0;
    std::vector<Ref<AiPlayerController>> enabled;
    for (float time = 0; time < 60 && !(firstHit && waves.size() >= 3); time += Time::FixedStep) {
        match.game.Step(Time::FixedStep);
        if (!firstHit && host->health->CurrentHealthPoints() < full) firstHit = time;
        if (!host->health->IsAlive()) break;
        bool wave = false;
        for (const Ref<AiPlayerController>& bot : ListenMatch::Bots()) {
            if (!bot->IsEnabled() || std::ranges::find(enabled, bot) != enabled.end()) continue;
            enabled.push_back(bot);
            wave = true;
            const Vector3 at = bot->Position();
            if (!firstMet && Distance(at, host->GetTransform()->Position()) < 15) firstMet = time;
            EXPECT_LT(Distance(at, host->GetTransform()->Position()), 30) << ToString(at);
            // On the ground, or on a rock or roof that the walkable mesh climbs.
            const auto below = Physics::CastRay(Ray(at + Vector3(0, 1, 0), Vector3(0, -1, 0)), 3,
                                                {QueryFilter::DefaultLayers, TriggerMode::Ignore});
            EXPECT_TRUE(below && at.y >= Terrain::FindActive()->HeightAt(at) - 0.5f) << ToString(at);
        }
        if (wave) waves.push_back(time);
    }
    ASSERT_GE(waves.size(), 2u);
    for (size_t i = 0; i < waves.size(); ++i) {
        const float wait = waves[i] - (i ? waves[i - 1] : 0.f);
        EXPECT_GE(wait, 4.9f) << i;
        EXPECT_LE(wait, 15.1f) << i;
    }
    EXPECT_GT(firstMet, 0);
    EXPECT_LT(firstMet, 15.5f);
    EXPECT_GT(firstHit, 0);
}

// An ambusher comes out of the pool behind the player he is sent for: on Hearthvale island about twenty away, at
// the edge of his casting range, so that the player has a few seconds to turn; on the small arena closer, so that
// none stands beyond its unseen walls behind a player by its cliffs, as one placed as far as on the island would.
TEST(BotMatch, AmbushersComeFromTheDistanceOfTheirMap) {
    const struct {
        uint8_t preset;
        // Where the host stands: ground within this square around the middle, no higher than this.
        float reach, highestGround;
        float nearest, farthest;
    } maps[] = {{0, 40, 99, 15, 23}, {1, 40, 99, 15, 23}, {110, 75, 4, 4, 9}, {111, 75, 4, 4, 9}};
    for (const auto& [preset, reach, highestGround, nearest, farthest] : maps) {
        SCOPED_TRACE(fmt::format("preset {}", preset));
        ListenMatch match(preset);
        ASSERT_TRUE(match.ready);
        ASSERT_TRUE(ListenMatch::KeepOnTheGround());
        ASSERT_TRUE(match.Start());
        const Ref<BotManager> bots = MatchModes()->gameMode->FindComponent<BotManager>();
        ASSERT_TRUE(match.game.StepUntil([&] { return !bots->botsPool.empty(); }, 30));
        const Ref<PlayerController> host = ListenMatch::Host();
        const Ref<Terrain> land = Terrain::FindActive();
        const Vector3 walls = SceneObject::Find("Boundary")->GetTransform()->LocalScale() / 2.f;
        Random::Seed(preset);
        std::vector<float> distances;
        while (distances.size() < 200) {
            Vector3 stand(Random::Range(-reach, reach), 0, Random::Range(-reach, reach));
            stand.y = land->HeightAt(stand);
            if (stand.y > highestGround) continue;
            host->GetTransform()->SetPosition(stand + Vector3(0, 0.1f, 0));
            host->GetTransform()->SetRotation(Quaternion(glm::radians(Vector3(0, Random::Range(0.f, 360.f), 0))));
            const Ref<AiPlayerController> bot = bots->EnableBot(host);
            ASSERT_TRUE(bot);
            const Vector3 at = bot->Position();
            distances.push_back(Distance(at, stand));
            EXPECT_TRUE(std::abs(at.x) < walls.x && std::abs(at.z) < walls.z)
                << ToString(at) << " behind " << ToString(stand) << " lies inside the walls";
            bots->DisableBot(bot);
        }
        std::ranges::sort(distances);
        EXPECT_GE(distances[100], nearest);
        EXPECT_LE(distances[100], farthest);
    }
}

// In the squads' battle royale the bots that come out of the pool to ambush the host are of the other squad: his
// own would only stand beside him. They wait in the pool instead.
TEST(BotMatch, TeamBattleRoyaleAmbushersAreTheHostsFoes) {
    ListenMatch match(111);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(ListenMatch::KeepOnTheGround());
    ASSERT_TRUE(match.Start());
    const Ref<BotManager> bots = MatchModes()->gameMode->FindComponent<BotManager>();
    ASSERT_TRUE(bots);
    ASSERT_TRUE(match.game.StepUntil([&] { return int(bots->botsPool.size()) == RoomPlayerPlaces() - 1; }, 30));
    match.Run(0.5f);
    const Ref<PlayerController> host = ListenMatch::Host();
    const auto mates = std::ranges::count_if(bots->botsPool, [&](const Ref<AiPlayerController>& bot) {
        return SquadUtility::IsAlly(*bot->GetPlayerController(), *host);
    });
    ASSERT_GT(mates, 0) << "the pool holds squad mates of the host";
    ASSERT_LT(mates, std::ssize(bots->botsPool)) << "and foes";
    while (const Ref<AiPlayerController> bot = bots->EnableBot(host))
        EXPECT_FALSE(SquadUtility::IsAlly(*bot->GetPlayerController(), *host));
    EXPECT_EQ(std::ssize(bots->botsPool), mates);
}

// A host still dropping from the sky has no ground behind him to stand an ambusher on: the bots that meet him in
// the last of his fall stand on the ground, none in the sky.
TEST(BotMatch, BattleRoyaleBotsStandNoneInTheSkyBehindAFallingHost) {
    ListenMatch match(110);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(match.Start());
    const Ref<LandingController> landing = MatchModes()->gameMode->FindComponent<LandingController>();
    ASSERT_TRUE(landing);
    ASSERT_TRUE(match.game.StepUntil([&] { return landing->IsLandingQueryPending(); }, 10));
    landing->StartLanding({0, 0});
    ASSERT_TRUE(match.game.StepUntil([&] { return landing->IsFalling(); }, 5));
    for (float time = 0; time < 60 && landing->IsFalling(); time += Time::FixedStep) {
        match.game.Step(Time::FixedStep);
        for (const Ref<AiPlayerController>& bot : ListenMatch::Bots())
            if (bot->IsEnabled()) {
                ASSERT_LT(bot->Position().y - Terrain::FindActive()->HeightAt(bot->Position()), 5)
                    << ToString(bot->Position());
            }
    }
    EXPECT_FALSE(landing->IsFalling());
}

// While the landing holds his input, as he chooses where to drop or falls, a player can neither fight back nor walk
// out of the zone: no ambush comes for him and no zone hurts him until he stands on the ground, whether he taps the
// map at once or lets the countdown drop him, though a second zone far away, which grazes everyone, leaves him
// outside it all along. Then the waves and the zone find him as before.
TEST(BotMatch, NoAmbushComesForAPlayerUntilHisLandingHasEnded) {
    for (const uint8_t preset : {uint8_t(0), uint8_t(110)})
        for (const bool taps : {true, false}) {
            SCOPED_TRACE(fmt::format("preset {}, {}", preset, taps ? "taps at once" : "never taps"));
            ListenMatch match(preset);
            ASSERT_TRUE(match.ready);
            ASSERT_TRUE(match.Start());
            const Ref<PlayerController> host = ListenMatch::Host();
            const Ref<LandingController> landing = MatchModes()->gameMode->FindComponent<LandingController>();
            ASSERT_TRUE(landing);
            ASSERT_TRUE(match.game.StepUntil([&] { return landing->IsLandingQueryPending(); }, 10));
            const Ref<DynamicDamageZone> far =
                Instantiate(Load<DynamicDamageZone>("match/zones/dynamic_zone"), Vector3(), Quaternion());
            far->Init({{.id = 0, .targetPosition = {5000, 5000}, .diameter = 20}},
                      {{.stageDiameter = 20, .damagePerTick = -0.01f, .tickInterval = 0.5f}});
            ASSERT_TRUE(far->IsInDamageArea(host->GetTransform()));
            if (taps) landing->StartLanding(landing->CurrentLandingQuery().zoneCenter);
            const float full = host->health->CurrentHealthPoints();
            host->health->ImpactReceived.Add(landing, [&](Ref<Health>, const Impact& hit, float) {
                ADD_FAILURE() << "hit by " << (hit.impactSource ? EnumName(hit.impactSource->impactDataId) : "nothing");
            });
            bool landed = false;
            landing->Landed.Add(landing, [&] { landed = true; });
            float time = 0;
            for (; time < 120 && !landed; time += Time::FixedStep) {
                match.game.Step(Time::FixedStep);
                for (const Ref<AiPlayerController>& bot : ListenMatch::Bots())
                    ASSERT_FALSE(bot->IsEnabled()) << "a bot came for him " << time << " s into his landing";
            }
            ASSERT_TRUE(landed) << "after " << time << " s, " << (landing->IsFalling() ? "falling" : "not falling");
            host->health->ImpactReceived.RemoveAll(landing.Get());
            EXPECT_EQ(host->health->CurrentHealthPoints(), full);
            EXPECT_FALSE(host->IsLanding());
            int grazes = 0;
            host->health->ImpactReceived.Add(landing, [&](Ref<Health>, const Impact&, float) { ++grazes; });
            match.game.Step(1.2f);
            host->health->ImpactReceived.RemoveAll(landing.Get());
            EXPECT_GE(grazes, 2) << "the far zone finds him once he stands";
            // The bots know of one zone.
            far->Host()->Destroy();
            EXPECT_TRUE(match.game.StepUntil(
                [] {
                    return std::ranges::any_of(ListenMatch::Bots(),
                                               [](const Ref<AiPlayerController>& bot) { return bot->IsEnabled(); });
                },
                16))
                << "the waves go on once he stands";
        }
}

// In capture the point the bots fill the room, make for the points that their side does not hold and take them.
TEST(BotMatch, BotsTakeTheCapturePoints) {
    ListenMatch match(123);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(match.game.StepUntil([] { return ListenMatch::Bots().size() >= 2; }, 30));
    ASSERT_TRUE(match.Start());
    const Ref<CapturablePointsManager> points = MatchModes()->gameMode->FindComponent<CapturablePointsManager>();
    ASSERT_TRUE(points && !points->capturableFlags.empty());
    const auto taken = [&] {
        return std::ranges::any_of(points->capturableFlags,
                                   [](const Ref<CapturablePoint>& point) { return point->OwnerSquad() != nullptr; });
    };
    bool captured = false;
    for (float time = 0; time < 90 && !taken(); time += Time::FixedStep) {
        match.game.Step(Time::FixedStep);
        for (const Ref<AiPlayerController>& bot : ListenMatch::Bots())
            captured = captured || (bot->TaskManager()->CurrentTask() &&
                                    bot->TaskManager()->CurrentTask()->GetAiTaskType() == AiTaskType::CapturePoint);
    }
    EXPECT_TRUE(taken());
    EXPECT_TRUE(captured);
}

// The kinds of item in a bot's inventory.
std::vector<ItemType> ItemTypesOf(const Ref<AiPlayerController>& bot) {
    std::vector<ItemType> types;
    for (const Shared<ItemStack>& stack : bot->inventoryController->itemStacks)
        for (const Shared<Item>& item : stack->itemList)
            if (const Shared<ItemMetadata> kind = ItemLibrary::Current()->Find(item->id)) types.push_back(kind->type);
    return types;
}

// The ambushers grow with the zone: each stage raises their level by one, those of the start come 25 short of
// their health with a potion, later ones whole with a scroll as well; the waiting ones stay under the new centre.
TEST(BotMatch, BattleRoyaleBotsGrowWithTheZonesStages) {
    ListenMatch match(110);
    ASSERT_TRUE(match.ready);
    // Waves far enough apart that the pool outlasts the first stage.
    TestGame::Tune(R"([{"name": "last_alive_mode", "data": [{"name": "spawn_bot_delay_min", "value": 25},
                                                            {"name": "spawn_bot_delay_max", "value": 30}]}])");
    ASSERT_TRUE(match.Start());
    EXPECT_EQ(BotSettings::Current().botLevel, 0);
    const Ref<DynamicDamageZoneSpawner> spawner = MatchModes()->gameMode->FindComponent<DynamicDamageZoneSpawner>();
    ASSERT_TRUE(match.game.StepUntil([&] { return spawner->dynamicDamageZone != nullptr; }, 10));
    const Ref<DynamicDamageZone> zone = spawner->dynamicDamageZone;
    int stages = 0;
    zone->OnStageChanged.Add([&] { ++stages; });
    std::vector<Ref<AiPlayerController>> seen;
    bool early = false, late = false;
    const Ref<PlayerController> host = ListenMatch::Host();
    for (float time = 0; time < 240 && !(early && late); time += Time::FixedStep) {
        match.game.Step(Time::FixedStep);
        // The host outlives the ambushes, which come only to the living.
        if (host->health->HealthPoints01() < 0.5f)
            host->health->ReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), 1000));
        for (const Ref<AiPlayerController>& bot : ListenMatch::Bots()) {
            if (std::ranges::find(seen, bot) != seen.end()) continue;
            if (!bot->IsEnabled()) {
                // Waiting under the current centre.
                const Vector2 centre = zone->CurrentStage().targetPosition;
                if (bot->Position().y < -50) {
                    EXPECT_LT(Distance(Vector2(bot->Position().x, bot->Position().z), centre), 3);
                }
                continue;
            }
            seen.push_back(bot);
            const std::vector<ItemType> types = ItemTypesOf(bot);
            const bool scroll = std::ranges::count(types, ItemType::Scroll) > 0;
            EXPECT_EQ(std::ranges::count(types, ItemType::Consumable), 1);
            if (BotSettings::Current().botLevel == 0) {
                early = true;
                EXPECT_FALSE(scroll);
                EXPECT_LT(bot->GetPlayerController()->health->CurrentHealthPoints(),
                          bot->GetPlayerController()->health->MaxHealthPoints());
            } else {
                late = true;
                EXPECT_TRUE(scroll);
            }
        }
    }
    EXPECT_EQ(BotSettings::Current().botLevel, stages);
    EXPECT_GT(stages, 0);
    EXPECT_TRUE(early);
    EXPECT_TRUE(late) << stages << " stages, " << seen.size() << " bots";
}

// The bots' bodies in the match, with a brain or, since they came after the start, without.
int BotBodies() {
    int count = 0;
    for (const auto& [netId, player] : MatchPlayers()->players) count += player && player->Actor()->IsBot();
    return count;
}

// A player who comes once the team match runs takes a bot's place: the bot goes, out of its side too, without the
// complaint of a side changed in the match, which a player may not do.
TEST(BotMatch, ABotThatMakesWayForALateComerLeavesItsSideQuietly) {
    ListenMatch match(121);
    ASSERT_TRUE(match.ready);
    match.Run(3);
    ASSERT_TRUE(match.Start());
    ASSERT_TRUE(MatchSquads()->IsSquadChangeLocked());
    const Ref<DeathMatchBotManager> bots = MatchModes()->gameMode->FindComponent<DeathMatchBotManager>();
    ASSERT_TRUE(bots && !bots->allBots.empty());
    const Ref<AiPlayerController> bot = bots->allBots.back();
    const Ref<Squad> squad = bot->GetPlayerController()->squadMember->GetSquad();
    ASSERT_TRUE(squad);
    const int netId = bot->NetId();
    const size_t members = squad->Members().size();
    bots->RemoveBotFromGame(bot);
    match.Run(0.5f);
    EXPECT_FALSE(squad->IsSquadMember(netId));
    EXPECT_EQ(squad->Members().size(), members - 1);
    EXPECT_EQ(CountLogged("Can't leave squad"), 0);
}

// With bots off in a team deathmatch, a player who leaves leaves no bot behind; switched on after the start, the
// bots come then to fill the room, once however often the switch is pressed, and with a bot's brain.
TEST(BotMatch, BotsSwitchedOnLateComeOnceAndALeaverLeavesNoneWhileTheyAreOff) {
    ListenMatch match(121,
                      R"([{"name": "preset_team_deathmatch", "data": [{"name": "enable_bots", "value": false}]}])");
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(match.Start());
    match.Run(2);
    ASSERT_EQ(BotBodies(), 0);
    // As the manager hears of any player who goes.
    MatchPlayers()->PrePlayerRemoved(ListenMatch::Host());
    match.Run(2);
    EXPECT_EQ(BotBodies(), 0) << "a leaver left a bot behind";
    for (int press = 1; press <= 2; ++press) {
        Input::Inject(KeyEvent{KeyCode::Minus, true});
        match.Run(Time::FixedStep);
        Input::Inject(KeyEvent{KeyCode::Minus, false});
        match.Run(3);
        EXPECT_EQ(BotBodies(), 5) << "after press " << press << ": the room for six holds the host and five bots";
    }
    EXPECT_EQ(ListenMatch::Bots().size(), size_t(BotBodies()));
}

// Where there is no capture point, a bot that sees no foe in reach walks to a point of interest; without any, toward
// an enemy anywhere; and without one, it stands and chooses again later, rather than fall back round in a circle.
TEST(BotMatch, ABotWithoutCapturePointsFallsBackToAPlaceThenAFoeThenWaits) {
    ListenMatch match(120);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(match.game.StepUntil([] { return ListenMatch::Bots().size() >= 2; }, 30));
    ASSERT_TRUE(match.Start());
    match.Run(0.5f);
    const Ref<AiPlayerController> bot = ListenMatch::Bots().front();
    // Far from everyone, so that nobody is in its reach.
    bot->GetTransform()->SetPosition(Vector3(90, 40, 90));
    const auto destination = [&] {
        const auto walk = std::dynamic_pointer_cast<AiMovementTask>(bot->TaskManager()->CurrentTask());
        return walk ? std::optional(walk->movementDestination) : std::nullopt;
    };
    AiCaptureThePointModule& places = *bot->captureThePointModule;
    ASSERT_FALSE(places.PointsOfInterests().empty());
    bot->TaskManager()->StartFightTask();
    ASSERT_TRUE(destination());
    EXPECT_TRUE(std::ranges::any_of(places.PointsOfInterests(), [&](const Ref<PointOfInterest>& point) {
        return point->GetTransform()->Position() == *destination();
    }));

    places.pointsOfInterests.clear();
    bot->TaskManager()->StartFightTask();
    ASSERT_TRUE(destination());
    std::vector<Ref<PlayerController>> others;
    for (const auto& [netId, player] : MatchPlayers()->players)
        if (player && player != bot->GetPlayerController()) others.push_back(player.As<PlayerController>());
    EXPECT_TRUE(std::ranges::any_of(others, [&](const Ref<PlayerController>& other) {
        return other->GetTransform()->Position() == *destination();
    }));

    for (const Ref<PlayerController>& other : others) Kill(other);
    bot->TaskManager()->StartFightTask();
    EXPECT_FALSE(bot->TaskManager()->CurrentTask()) << "nowhere to go, it waits";
}

// A bot that lies dead when the match starts stands up with the others and fights, instead of staying a body
// that no later death would bring back.
TEST(BotMatch, ABotDeadAtTheStartStandsUpWithTheOthers) {
    ListenMatch match(100);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(match.game.StepUntil([] { return ListenMatch::Bots().size() >= 2; }, 30));
    BattleManager::instance->gameModeStarter->StartGameSession();
    const Ref<GameModeManager> modes = MatchModes();
    ASSERT_TRUE(match.game.StepUntil([&] { return modes->onPrepareForGameStart.IsEventCaused(); }, 30));
    match.Run(0.5f);
    const Ref<AiPlayerController> fallen = ListenMatch::Bots().front();
    Kill(fallen->GetPlayerController());
    ASSERT_TRUE(fallen->GetPlayerController()->health->IsDead());
    ASSERT_TRUE(match.game.StepUntil([&] { return modes->IsGameStarted(); }, 30));
    match.Run(0.5f);
    EXPECT_TRUE(fallen->GetPlayerController()->health->IsAlive());
    EXPECT_TRUE(fallen->IsEnabled());
    // And it comes back from its next death like every bot.
    Kill(fallen->GetPlayerController());
    EXPECT_TRUE(match.game.StepUntil([&] { return fallen->GetPlayerController()->health->IsAlive(); }, 6));
}

// Bots that fight a player who dies end their fights through his death and choose again, their old fights
// living until they have ended and gone in the next step, not freed while they still end.
TEST(BotMatch, BotsWhoseFoeDiesEndTheirFightsAndChooseAgain) {
    ListenMatch match(100);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(match.game.StepUntil([] { return ListenMatch::Bots().size() >= 2; }, 30));
    ASSERT_TRUE(match.Start());
    match.Run(0.5f);
    const Ref<PlayerController> host = ListenMatch::Host();
    std::vector<std::weak_ptr<AiTask>> fights;
    for (const Ref<AiPlayerController>& bot : ListenMatch::Bots()) {
        bot->TaskManager()->StartFightTask(host);
        fights.push_back(bot->TaskManager()->CurrentTask());
    }
    Kill(host);
    for (size_t i = 0; i < fights.size(); ++i) {
        const Shared<AiTask> fight = fights[i].lock();
        ASSERT_TRUE(fight) << i;
        EXPECT_TRUE(fight->IsCompleted() && fight->IsTaskEnded()) << i;
        EXPECT_NE(ListenMatch::Bots()[i]->TaskManager()->CurrentTask(), fight) << i;
    }
    match.Run(0.1f);
    for (const std::weak_ptr<AiTask>& fight : fights) EXPECT_TRUE(fight.expired());
}

// On the proving ground the turret keeps firing across the walking dummy's lane at the standing one, in the name of
// the turret; on its own, a walker covers five units in fifty frames, turns, and walks them back.
TEST(TrainingGround, TheTurretWoundsTheDummiesInFrontOfItAndAWalkerGoesBackAndForth) {
    ListenMatch match(100);
    ASSERT_TRUE(match.ready);
    const Ref<SceneObject> dummy = SceneObject::Find("TrainingDummy");
    const Ref<SceneObject> walker = SceneObject::Find("PatrollingTrainingDummy");
    ASSERT_TRUE(dummy && walker);
    const Ref<Health> standing = dummy->FindComponent<Health>(), walking = walker->FindComponent<Health>();
    const float full = standing->CurrentHealthPoints();
    EXPECT_TRUE(match.game.StepUntil([&] { return standing->CurrentHealthPoints() < full; }, 30));
    EXPECT_TRUE(match.game.StepUntil([&] { return walking->CurrentHealthPoints() < full; }, 60));

    const Ref<SceneObject> alone = match.game.Spawn(R"({"components": {"DummyPatrolController": {}}})");
    const Vector3 start = alone->GetTransform()->Position();
    for (int frame = 0; frame < 50; ++frame) match.game.Step(Time::FixedStep, Time::FixedStep);
    EXPECT_NEAR(Distance(alone->GetTransform()->Position(), start + Directions::Forward * 5.f), 0, 0.01f);
    EXPECT_TRUE(Approximately(alone->GetTransform()->Forward(), Directions::Back));
    for (int frame = 0; frame < 50; ++frame) match.game.Step(Time::FixedStep, Time::FixedStep);
    EXPECT_NEAR(Distance(alone->GetTransform()->Position(), start), 0, 0.01f);
}

// A bot that comes back to its camp comes back on a point where no one stands: the listen host, who stands on a
// layer of his own, included.
TEST(BotMatch, ABotComesBackOnASpawnPointThatTheListenHostLeavesFree) {
    ListenMatch match(121, "", 10);
    ASSERT_TRUE(match.ready);
    ASSERT_TRUE(match.game.StepUntil([] { return ListenMatch::Bots().size() >= 9; }, 30));
    ASSERT_TRUE(match.Start());
    match.Run(0.5f);
    const Ref<PlayerController> host = ListenMatch::Host();
    const Ref<Squad> side = host->squadMember->GetSquad();
    ASSERT_TRUE(side);
    // The host's mates are out in the field, so that his side's camp is his alone.
    for (const Ref<AiPlayerController>& bot : ListenMatch::Bots())
        bot->GetTransform()->SetPosition(Vector3(80, 40, 80));
    const Ref<TeamDeathmatchPlayerSpawn> spawn = MatchModes()->gameMode->FindComponent<TeamDeathmatchPlayerSpawn>();
    ASSERT_TRUE(spawn);
    const Ref<SpawnPoint> his = spawn->GetRandomSquadSpawnPoint(side);
    spawn->TeleportPlayerToSpawnPoint(host, his);
    match.Run(0.1f);
    int onHim = 0;
    for (int draw = 0; draw < 30; ++draw) onHim += spawn->GetRandomSquadSpawnPoint(side) == his;
    EXPECT_EQ(onHim, 0) << "of 30 draws, with four free points of his side's five";
}

} // namespace
} // namespace Torvane
