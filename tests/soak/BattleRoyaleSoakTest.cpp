/*
 * Plays a battle royale match with three scripted game peers, A, B and C, which run one shared
 * script and take their roles from their names. They meet through named signals: each publishes
 * its view of the zone and its player's net id once it has landed, and A tells when the loot is
 * taken. C measures the zone's damage, A kills and loots, and B and C follow the crate and then
 * their own deaths on their side. The order matters: A strikes the bots first and the two players
 * last, because the match ends with one survivor.
 */
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "engine/ui/layout/UiRect.h"
#include "items/chests/Airdrop.h"
#include "items/chests/Chest.h"
#include "items/inventory/ItemPicker.h"
#include "items/loot/ItemSpawnManager.h"
#include "items/world/NetworkBehaviourItem.h"
#include "match/MatchHubs.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/spectating/SpectatorManager.h"
#include "match/zone/DynamicDamageZone.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/maps/MapsController.h"
#include "ui/hud/maps/PopUpElement.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A match with bots that fill the room: the drop after 3 s from 60 metres, and a zone of three stages whose second
// drops one supply crate from 40 metres before it closes in on the village, its last circle 30 across.
constexpr const char* SoakMatch = R"(,
  {"name": "preset_battle_royale", "data": [{"name": "game_start_time", "value": 5}, {"name": "enable_bots", "value": true}]},
  {"name": "battle_royale_mode", "data": [
    {"name": "damagezone_parameters", "value": "0%240/14/2/-10/0.5/100/0@120/8/10/-25/0.5/100/1@30/20/6/-60/0.5/100/0|0/0"},
    {"name": "landing_start_timeout", "value": 3}, {"name": "falling_height", "value": 60},
    {"name": "airdrop_spawn_height", "value": 40}]})";

// Gives null while there is no chest manager or no chest of airdrop rarity, so the script can poll
// it before the zone has dropped anything.
Ref<Chest> Crate() {
    const Ref<ChestManager> chests = ChestManager::Current();
    if (chests)
        for (const auto& [id, chest] : chests->spawnedChest)
            if (chest && chest->rarity == ChestRarity::Airdrop) return chest;
    return nullptr;
}

// The crate's rings on this peer's big map and minimap.
size_t CrateRings() {
    // A peer without a player or a HUD counts zero rings, so zero alone does not prove that a ring
    // was removed. The script therefore waits for two, one on each map, before it waits for zero.
    const Ref<SceneObject> hud = LocalPlayer() ? LocalPlayer()->GetPlayerUi() : nullptr;
    const Ref<MapsController> maps = hud ? hud->FindComponent<PlayerUI>()->mapsController : nullptr;
    size_t rings = 0;
    if (maps)
        for (const Ref<UiRect>& map : {maps->hugeMap, maps->miniMap})
            for (const Ref<SceneObject>& child : map->Host()->Children())
                if (child->FindComponent<AirdropZone>()) ++rings;
    return rings;
}

// A blow from this peer's player that no one survives, dealt as a spell would deal it: through the victim's owner.
void Strike(const Ref<BaseController>& victim) {
    // The local player's actor is the source, so the blow is his; the victims are later expected
    // to watch this same player. The amount is negative because damage is, like the zone's hits of
    // -10 and -25 below.
    const auto source =
        MakeShared<ImpactSource>(ImpactDataId::EmberTouch, LocalPlayer()->Actor(), ImpactSourceType::Spell);
    victim->health->ReceiveImpact(Impact(source, -100000));
}

// Gives null for a net id that is not among the players this peer knows.
Ref<BaseController> PlayerOf(int netId) {
    const auto found = MatchPlayers()->players.find(netId);
    return found == MatchPlayers()->players.end() ? nullptr : found->second;
}

// Three players and the bots that fill the room on Hearthvale island. Each drops by himself into the zone; all play the
// master client's zone. A kills the bots, loots the crate that the zone drops, which the others see ringed on both maps
// until it is opened, then kills B and C, who watch him from then on, and wins.
TEST(BattleRoyaleSoak, ThreePlayersAndBotsPlayFromTheDropThroughTheLootToAWinner) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        player.PlayPreset(0);
        player.Until([] { return MatchModes() && MatchModes()->IsGameStarted() && LocalPlayer(); }, 120);
        const Ref<GameMode> mode = MatchModes()->gameMode;
        const Ref<LandingController> landing = mode->FindComponent<LandingController>();
        const Ref<DynamicDamageZoneSpawner> spawner = mode->FindComponent<DynamicDamageZoneSpawner>();
        ASSERT_TRUE(landing && spawner);
        // The fall must still be under way here, since the position read next stands for the drop
        // point and not for where the player went afterwards.
        player.Until([&] { return spawner->IsZoneInitiated() && landing->IsFalling(); }, 30);
        const Vector3 drop = LocalPlayer()->GetTransform()->Position();
        const DynamicZoneStage& first = spawner->dynamicDamageZone->Stages.front();
        // Only x and z count, as the circle is flat and the player is still high above it. A
        // circle 240 across, for example, allows 120.5 metres from its centre, half a metre of it
        // as tolerance.
        EXPECT_LE(glm::length(Vector2(drop.x, drop.z) - first.targetPosition), first.diameter / 2 + 0.5f)
            << name << " drops inside the zone's first circle";
        player.Until([&] { return !landing->IsFalling(); }, 30);
        const std::vector<DynamicZoneStage> stages(spawner->dynamicDamageZone->Stages.begin(),
                                                   spawner->dynamicDamageZone->Stages.end());
        ASSERT_EQ(stages.size(), 3u) << name;
        // The second stage goes out as text, its target and its end time, and the main script
        // compares these texts for equality. Two peers agree only if both values format alike.
        match.Signal("stages " + name, ToString(stages[1].targetPosition) + FormatNumber(stages[1].stageEndTime));
        match.Signal("id " + name, std::to_string(LocalPlayer()->NetId()));
        const Ref<GameModeManager> modes = MatchModes();
        // Out of the way of the closing zone, by its last circle in the village.
        const Vector3 shelter(name == "B" ? 8.f : name == "C" ? -8.f : 0.f, 10, name == "A" ? -9.f : 9.f);
        if (name == "C") {
            // Twice outside the damage circle: in the first stage, then after it.
            const EnvironmentHits environment;
            // This is a reference to the recorder's own list, so its size grows as hits arrive and
            // can be read again after each stay outside.
            const std::vector<EnvironmentHits::Hit>& hits = environment.hits;
            const Ref<DynamicDamageZone> zone = spawner->dynamicDamageZone;
            // Puts the player 20 metres beyond the circle's current radius, waits there by the
            // game clock and brings him back to his shelter. The time limit is five seconds longer
            // than the stay, so that the stay ends by its own condition.
            const auto outside = [&](double seconds) {
                const Vector3 centre = spawner->DamageZoneCenterPosition();
                LocalPlayer()->GetTransform()->SetPosition(centre + Vector3(spawner->DamageZoneRadius() + 20, 40, 0));
                const double until = Clock::Seconds() + seconds;
                player.Until([&] { return Clock::Seconds() > until; }, seconds + 5);
                LocalPlayer()->GetTransform()->SetPosition(shelter);
            };
            ASSERT_EQ(zone->CurrentStage().id, 0);
            outside(1.3);
            // The count taken here splits the list by stage. With two hits so far, entries 0 and 1
            // must be -10 and those from 2 on -25, the amounts of the first and second stage in
            // the match's tuning.
            const size_t inFirst = hits.size();
            player.Until([&] { return zone->CurrentStage().id == 1; }, 20);
            outside(0.8);
            // A stay of 1.3 seconds with a hit every half second holds at least two, which the
            // interval check below also needs for its first two entries. The later stay of 0.8
            // seconds holds at least one.
            ASSERT_GE(inFirst, 2u) << "hurt every half second outside the circle";
            ASSERT_GT(hits.size(), inFirst);
            for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].value, i < inFirst ? -10 : -25) << i;
            EXPECT_NEAR(hits[1].at - hits[0].at, 0.5, 0.15);
        }
        LocalPlayer()->GetTransform()->SetPosition(shelter);

        if (name == "A") {
            // The room's empty places fill with bots, a few seconds after it is ready.
            std::vector<Ref<BaseController>> bots;
            const auto since = std::chrono::steady_clock::now();
            player.Until(
                [&] {
                    // The list is rebuilt on each poll, so it holds the bots of the last look and
                    // no duplicates. Two is what a room of five leaves beside three players, and
                    // the four seconds give the bots time to arrive.
                    bots.clear();
                    for (const auto& [netId, other] : MatchPlayers()->players)
                        if (other && other->Actor()->IsBot()) bots.push_back(other);
                    return bots.size() >= 2 && std::chrono::steady_clock::now() - since > std::chrono::seconds(4);
                },
                30);
            for (const Ref<BaseController>& bot : bots) Strike(bot);
            // The blow goes through the bot's owner, so its death may show here later than the
            // call that dealt it.
            player.Until([&] { return std::ranges::all_of(bots, [](auto& bot) { return bot->health->IsDead(); }); },
                         10);

            // The crate's resting place is wanted, so a crate that is still coming down does not
            // count yet.
            player.Until([] { return Crate() && !Crate()->FindComponent<Airdrop>()->moving; }, 60);
            const Ref<Chest> crate = Crate();
            const Vector3 at = crate->GetTransform()->Position();
            LocalPlayer()->GetTransform()->SetPosition(at + Vector3(1.5f, 0.5f, 0));
            const Ref<ItemSpawnManager> items = BattleManager::instance->itemSpawnManager;
            // Counted before the chest is opened, so that any item it adds raises the number above
            // this mark.
            const size_t before = items->spawnedItems.size();
            crate->Open();
            player.Until([&] { return items->spawnedItems.size() > before; }, 10);
            Ref<NetworkBehaviourItem> loot;
            // Other items may lie about the island, so only an active one within 8 metres of the
            // crate is taken for its loot. If several fit, the last one visited is picked.
            for (const auto& [id, item] : items->spawnedItems)
                if (item && item->Host()->IsActive() && Distance(item->GetTransform()->Position(), at) < 8) loot = item;
            ASSERT_TRUE(loot) << "the crate throws its loot out beside it";
            LocalPlayer()->itemPicker->PickItem(loot);
            player.Until([&] { return !loot || !loot->Host()->IsActive(); }, 10);
            LocalPlayer()->GetTransform()->SetPosition(shelter);
            // Sent only after the crate is open and its item picked up, so B and C may from then
            // on expect their rings to be gone.
            match.Signal("looted");

            // The ids come from the signals that B and C sent after landing; Await hands them over
            // as text.
            for (const std::string other : {"B", "C"}) Strike(PlayerOf(std::stoi(match.Await("id " + other))));
            // Waiting for either outcome lets a wrongly lost match end the wait at once, and the
            // check after it then tells which one came.
            player.Until([&] { return modes->onGameWin.IsEventCaused() || modes->onGameLose.IsEventCaused(); }, 30);
            EXPECT_TRUE(modes->onGameWin.IsEventCaused()) << "the last one standing wins";
        } else {
            player.Until([] { return CrateRings() == 2; }, 60);
            match.Await("looted");
            player.Until([] { return CrateRings() == 0; }, 10);
            player.Until([] { return LocalPlayer()->health->IsDead(); }, 30);
            const int killer = std::stoi(match.Await("id A"));
            const Ref<SpectatorManager> spectating = BattleManager::instance->spectatorManager;
            // The target is tested first, as there may be none yet just after the death.
            player.Until(
                [&] { return spectating->SpectatorTarget() && spectating->SpectatorTarget()->NetId() == killer; }, 10);
            player.Until([&] { return modes->onGameLose.IsEventCaused(); }, 30);
        }
        EXPECT_TRUE(modes->IsGameEnded()) << name;
        // The script does not ask to leave; it waits for the game to go out of the room by itself
        // after the end.
        player.Until([&] { return !player.InRoom(); }, 60);
    };
    // The name is copied into the script because the loop's string is gone before the script ends:
    // play waits for the configuration, which is made only inside Run.
    for (const std::string name : {"A", "B", "C"}) match.Script(name, [&, name] { play(name); });
    match.Run([&] {
        match.StartServices(match.Configure(30, SoakMatch, "master.room_sizes=0=5\n"));
        match.Start("A");
        match.Start("B");
        match.Start("C");
        // Each Await holds until that peer has landed and published its stages, so the comparison
        // needs no other timing.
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
