/*
 * Plays one short match with two scripted players, A and B, and checks the ring of damage around
 * them. One script body serves both: each waits for the game and the ring, signals the ring it
 * sees and checks where it starts. A alone then goes to the wall to be hit, after which both look
 * at the crates and wait for the end of the match. The outer routine starts the services and the
 * players, compares the two signals and waits for both to exit.
 */
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "items/chests/Chest.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/zone/StaticDamageZone.h"
#include "scenarios/MatchPlay.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The team deathmatch in its ring, for twelve seconds, with crates every three seconds from twenty metres.
constexpr const char* RingMatch = R"(,
  {"name": "preset_team_deathmatch_zone", "data": [{"name": "game_start_time", "value": 2}]},
  {"name": "team_deathmatch_zone_mode", "data": [{"name": "max_game_time", "value": 12},
    {"name": "airdrop_spawn_interval", "value": 3}, {"name": "airdrop_spawn_height", "value": 20}]})";

// Both players play the master client's ring. A player who touches its wall is hurt at once and thrown back toward
// the middle, and again a second later while still there; crates fall inside the ring.
TEST(RingZoneSoak, TheWallHitsAndTossesInwardAndCratesFallInsideTheRing) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        player.PlayPreset(122);
        player.Until([] { return MatchModes() && MatchModes()->IsGameStarted() && LocalPlayer(); }, 40);
        const Ref<StaticDamageZoneSpawner> spawner = MatchModes()->gameMode->FindComponent<StaticDamageZoneSpawner>();
        ASSERT_TRUE(spawner);
        player.Until([&] { return spawner->IsZoneInitiated(); }, 10);
        const Vector3 centre = spawner->DamageZoneCenterPosition();
        // Centre and radius go out as one text, so a single string comparison at the end covers
        // the whole ring.
        match.Signal("ring " + name, ToString(centre) + " " + FormatNumber(spawner->DamageZoneRadius()));
        const Vector3 own = LocalPlayer()->GetTransform()->Position();
        // Distance is taken over x and z alone, here and below, so height does not count.
        EXPECT_LT(glm::length(Vector2(own.x - centre.x, own.z - centre.z)), spawner->DamageZoneRadius() - 10)
            << name << " starts well inside the ring";
        if (name == "A") {
            // Set up before the move, because the first hit is due at once. The list below is a
            // reference into this object, so the wait sees hits as they come in.
            const EnvironmentHits environment;
            const std::vector<EnvironmentHits::Hit>& hits = environment.hits;
            // With a radius of 40, say, A is put 35 from the centre and must afterwards be nearer
            // than 33.
            const float into = spawner->DamageZoneRadius() - 5;
            LocalPlayer()->GetTransform()->SetPosition(centre + Vector3(-into, 12, 0));
            player.Until([&] { return hits.size() >= 2; }, 10);
            const Vector3 thrown = LocalPlayer()->GetTransform()->Position();
            EXPECT_LT(glm::length(Vector2(thrown.x - centre.x, thrown.z - centre.z)), into - 2) << "thrown inward";
            EXPECT_EQ(hits[0].value, -10);
            EXPECT_EQ(hits[1].value, -10);
            EXPECT_NEAR(hits[1].at - hits[0].at, 1, 0.25) << "and hit again a second later";
            // Takes A away from the wall, so that it is not hurt and thrown about for the rest of
            // the match.
            LocalPlayer()->GetTransform()->SetPosition(centre + Vector3(0, 12, 0));
        }
        // Builds a fresh list at each call, which is empty while there is no chest manager.
        const auto crates = [] {
            std::vector<Ref<Chest>> found;
            if (const Ref<ChestManager> chests = ChestManager::Current())
                for (const auto& [id, chest] : chests->spawnedChest)
                    if (chest && chest->rarity == ChestRarity::Airdrop) found.push_back(chest);
            return found;
        };
        // Without this wait the loop below could run over an empty list and check nothing.
        player.Until([&] { return crates().size() >= 2; }, 10);
        for (const Ref<Chest>& crate : crates()) {
            const Vector3 at = crate->GetTransform()->Position();
            EXPECT_LE(glm::length(Vector2(at.x - centre.x, at.z - centre.z)), spawner->DamageZoneRadius());
        }
        player.Until([] { return MatchModes()->IsGameEnded(); }, 30);
        player.Until([&] { return !player.InRoom(); }, 30);
    };
    match.Script("A", [&] { play("A"); });
    match.Script("B", [&] { play("B"); });
    match.Run([&] {
        // The last argument gives preset 122, the one both scripts play, the size 2.
        match.StartServices(match.Configure(30, RingMatch, "master.room_sizes=122=2\n"));
        match.Start("A");
        match.Start("B");
        EXPECT_EQ(match.Await("ring B"), match.Await("ring A")) << "both play the master client's ring";
        match.AwaitExit("A");
        match.AwaitExit("B");
    });
}

} // namespace
} // namespace Torvane
