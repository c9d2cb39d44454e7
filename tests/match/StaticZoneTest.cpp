/*
 * Takes the static ring zone from its text presets to its effect on players. The parser turns text
 * into a table keyed by player count, a lookup picks a preset for the players present, and the
 * spawner places a zone with it, either by its own choice on the master client or from the
 * master's call on another peer. The zone then tracks players who stand in its wall while the
 * match runs. The two fixtures split this: one drives a zone by hand, the other a mode with its
 * spawner and spawn module.
 */
#include "match/MatchFixture.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/spawn/PlayerSpawnModule.h"
#include "match/zone/PatternParser.h"
#include "match/zone/StaticDamageZone.h"
#include "net/replication/objects/NetworkView.h"
#include "net/transport/records/RpcData.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(StaticZonePresets, TheBuiltInTextHoldsTwoPresetsEachWithItsCentres) {
    // The text is read from a newly made spawner, so these are its built-in defaults. The table is
    // keyed by player count, here 0 and 2.
    const auto [ok, presets] =
        PatternParser::ParseStaticZonePresetsParameters(StaticDamageZoneSpawner().damageZoneParameters.value);
    ASSERT_TRUE(ok);
    ASSERT_EQ(presets.size(), 2u);
    const StaticDamageZoneData& small = presets.at(0);
    EXPECT_EQ(small.diameter, 50);
    EXPECT_EQ(small.damage, -10);
    EXPECT_EQ(small.tossForce, 10);
    EXPECT_EQ(small.positions, (std::vector<Vector2>{{100, 100}, {50, 50}}));
    EXPECT_EQ(presets.at(2).positions, (std::vector<Vector2>{{10, 10}, {500, 500}}));
}

TEST(StaticZonePresets, BadPresetsAreLoggedAndSkippedAndTheFirstOfACountWins) {
    AllowError("[PatternParser]");
    // Presets are joined by "&", each as count%diameter/damage/toss%points, with "@" between
    // points. Five of the six are dropped: 1 has only two figures, 256 does not fit the one-byte
    // key, -1 is negative, the second 2 repeats a key, and 3 has no readable point. The first
    // preset for 2 stays with its one good point, and empty pieces between separators do no harm.
    const auto [ok, presets] = PatternParser::ParseStaticZonePresetsParameters(
        "&1%50/-10%1/1&256%1/1/1%1/1&-1%1/1/1%1/1&2%10/-1/3%@5/5@x/1@&2%20/1/1%1/1&3%1/1/1%x/y&&");
    EXPECT_TRUE(ok) << "the table reads even when presets are dropped";
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets.at(2).diameter, 10);
    EXPECT_EQ(presets.at(2).positions, (std::vector<Vector2>{{5, 5}})) << "a bad point alone is dropped";
    EXPECT_EQ(CountLogged("Skipping this pattern!"), 5);
    EXPECT_EQ(CountLogged("players count is already added"), 1);
    EXPECT_EQ(CountLogged("wrong StaticZone preset player count pattern [256]"), 1);
    EXPECT_TRUE(PatternParser::ParseStaticZonePresetsParameters("").second.empty());
}

// With keys 0, 10 and 20, 15 players get preset 10, since 20 is above them. When even the smallest
// key is above the count, as with 3 players and keys 5 and 10, the smallest is used.
TEST(StaticZonePresets, APresetIsChosenByTheLargestCountNotAboveThePlayers) {
    const std::map<uint8_t, int> wide{{0, 0}, {10, 10}, {20, 20}}, narrow{{5, 5}, {10, 10}};
    const struct {
        const std::map<uint8_t, int>& table;
        uint8_t players;
        int chosen;
    } cases[] = {{wide, 15, 10}, {wide, 25, 20}, {wide, 10, 10}, {wide, 0, 0}, {narrow, 3, 5}};
    for (const auto& c : cases) EXPECT_EQ(GetPresetParameters(c.table, c.players), c.chosen) << int(c.players);
    // An empty table has nothing to fall back on, and the result tests as false.
    EXPECT_FALSE(GetPresetParameters(std::map<uint8_t, int>(), 4));
}

// A ring of diameter 50 whose wall is a tenth of it thick, at the origin, with this peer's own player.
struct RingZone : MatchFixture, testing::Test {
    RingZone() {
        // The box is 1 high and centred at -0.5, so its top, the ground, lies at height 0 where
        // the player is placed.
        game.Spawn(R"({"position": [0, -0.5, 0], "components": {"BoxCollider": {"size": [200, 1, 200]}}})");
        zone = game.Spawn(R"({"components": {"StaticDamageZone": {"wallThickness": 0.1}}, "children": {"Wall": {}}})")
                   ->FindComponent<StaticDamageZone>();
        // The circle is assigned before Init, which scales it to the diameter.
        zone->damageCircleTransform = SceneObject::Find("Wall")->GetTransform();
        zone->Init({50, -10, 10, {0, 0}});
        // Not yet on the network, it runs here as this peer's own player does.
        player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
        Registry()->RegisterPlayer(player);
    }

    // Moves the player and steps the game once before asking. Tracking carries over between calls,
    // so the order of the distances decides what is logged.
    bool TrackedAt(float distance) {
        player->GetTransform()->SetPosition({distance, 0, 0});
        game.Step(0.05f);
        return zone->IsTracked(player->effectReceiver);
    }

    Ref<StaticDamageZone> zone;
    Ref<PlayerController> player;
};

TEST_F(RingZone, OnlyTheWallBandIsTrackedFromTheMatchStartToItsEnd) {
    EXPECT_EQ(zone->damageCircleTransform->LocalScale().x, 50);
    EXPECT_EQ(zone->Radius(), 25);
    EXPECT_FALSE(TrackedAt(20)) << "before the start nothing is checked";
    // The player still stands at 20, inside the band, so the start of the match itself accounts
    // for the first of the three logged starts.
    BattleManager::instance->gameModeManager->onGameStarted.InvokeEvent();
    // The wall is 0.1 x 50 = 5 thick and the radius 25, but the tracked band reaches from about
    // 17.5 to 27.5. The pairs sit 0.1 to either side of those edges, and -20 checks the opposite
    // side of the ring.
    for (const auto& [distance, inBand] : {std::pair{10.f, false},
                                           {17.4f, false},
                                           {17.6f, true},
                                           {27.4f, true},
                                           {27.6f, false},
                                           {40.f, false},
                                           {-20.f, true}})
        EXPECT_EQ(TrackedAt(distance), inBand) << distance;
    EXPECT_EQ(CountLogged("[StaticDamageZone] start track player"), 3)
        << "at 20 when the match starts, then 17.6 and -20";
    // The stops come on the moves to 10 and to 27.6. The step from 17.6 to 27.4 stays in the band
    // and logs nothing, and at -20 the player is still tracked.
    EXPECT_EQ(CountLogged("[StaticDamageZone] stop track player"), 2);

    int deactivated = 0;
    zone->onDeactivate.WaitEvent(zone, [&] { ++deactivated; });
    BattleManager::instance->gameModeManager->onGameEnded.InvokeEvent();
    EXPECT_EQ(deactivated, 1);
    EXPECT_FALSE(TrackedAt(5)) << "nobody is hit once the match is over";
    EXPECT_FALSE(zone->IsTracked(nullptr));
}

// A spawner that is, or is not, the master client's.
class ProbeSpawner : public StaticDamageZoneSpawner {
public:
    // Read through the override below. A test that plays another peer must clear it before the
    // mode is initialized, as that is when the master places its zone.
    bool master = true;
    bool HasExecutionPermission() const override { return master; }
};

REGISTER(ProbeSpawner);

// The mode object of a ring-zone match: its spawner and the spawn module that waits for the zone.
struct RingMode : MatchFixture, testing::Test {
    RingMode() {
        game.Spawn(R"({"components": {"SpawnPoint": {}}})");
        // The template is inactive, so it serves only as the spawner's prefab. Its name lets a
        // test recognise the zone made from it.
        zoneTemplate = game.Spawn(R"({"name": "RingZone", "active": false, "components": {"StaticDamageZone": {}}})")
                           ->FindComponent<StaticDamageZone>();
        mode = Instantiate(Load<GameMode>("match/modes/debug_mode"), Vector3(), Quaternion());
        spawner = mode->Host()->AddComponent<ProbeSpawner>([&](ProbeSpawner& made) {
            made.gameMode = mode;
            made.prefab = zoneTemplate;
        });
        // The spawner is added after the mode was made, so the mode's network view has to be told
        // of it before calls delivered through that view can reach it.
        mode->FindComponent<NetworkView>()->AddRpcCache(spawner);
        module = mode->Host()->AddComponent<StaticZonePlayerSpawnModule>([&](StaticZonePlayerSpawnModule& made) {
            made.gameMode = mode;
            made.staticDamageZoneSpawner = spawner;
        });
    }

    Ref<StaticDamageZone> zoneTemplate;
    Ref<GameMode> mode;
    Ref<ProbeSpawner> spawner;
    Ref<StaticZonePlayerSpawnModule> module;
};

TEST_F(RingMode, TheMasterPlacesTheZoneOfItsPresetAndTheSpawnModuleKeepsTheSpawner) {
    int initiated = 0;
    // The handler is added before the mode is initialized, because the zone is placed during that
    // call.
    spawner->ZoneInitiated.Add([&] { ++initiated; });
    EXPECT_FALSE(spawner->IsZoneInitiated());
    mode->OnNetworkObjectInitialize();
    ASSERT_TRUE(spawner->IsZoneInitiated());
    EXPECT_EQ(initiated, 1);
    EXPECT_EQ(module->zoneParameters, Ref<IZoneParametersProvider>(spawner));
    // No player has been added, so the preset for 0 applies: diameter 50 gives radius 25. Its two
    // points are (100, 100) and (50, 50), either of which may be chosen, and a point's second
    // figure becomes z.
    EXPECT_EQ(spawner->DamageZoneRadius(), 25);
    EXPECT_FALSE(spawner->HasSaveZone());
    const Vector3 centre = spawner->DamageZoneCenterPosition();
    EXPECT_TRUE(centre == Vector3(100, 0, 100) || centre == Vector3(50, 0, 50)) << ToString(centre);
    EXPECT_EQ(spawner->staticDamageZone->GetTransform()->Position(), centre);
    EXPECT_EQ(spawner->staticDamageZone->Host()->Name(), "RingZone");
}

// The player who owns the mode's object.
constexpr int Master = 0;

// The zone's call as the room hands it over, from a sender.
void Deliver(const Ref<GameMode>& mode, int sender, TaggedValue parameters) {
    NetworkBase::RpcData call;
    call.ownerNetId = sender;
    call.methodName = "RpcSpawnDamageZone";
    call.parameters = {std::move(parameters)};
    mode->FindComponent<NetworkView>()->ExecuteRpc(call);
}

TEST_F(RingMode, AnotherPeerTakesTheMastersFiguresOnceAndDropsAMalformedRecordOrAnotherSender) {
    spawner->master = false;
    // This peer's own text would give a radius of 4. The 15 expected further down can come only
    // from the master's record.
    spawner->damageZoneParameters.value = "0%8/-1/1%1/1";
    mode->OnNetworkObjectInitialize();
    EXPECT_FALSE(spawner->IsZoneInitiated()) << "only the master client chooses";

    ExpectError("[StaticDamageZone] RpcSpawnDamageZone");
    // The record lacks the position, so it is logged as an error and places no zone.
    Deliver(mode, Master, TaggedList{30.f, -5.f, 4.f});
    EXPECT_EQ(CountLogged("[StaticDamageZone] RpcSpawnDamageZone"), 1);
    EXPECT_FALSE(spawner->IsZoneInitiated());

    // The record is well formed and the same as the one accepted below, so only the sender can be
    // the reason for dropping it.
    Deliver(mode, 2, StaticZoneParametersNetData::From({30, -5, 4, {7, -9}}));
    EXPECT_FALSE(spawner->IsZoneInitiated()) << "a player who is not the master client places no zone";

    Deliver(mode, Master, StaticZoneParametersNetData::From({30, -5, 4, {7, -9}}));
    ASSERT_TRUE(spawner->IsZoneInitiated());
    EXPECT_EQ(spawner->DamageZoneRadius(), 15);
    EXPECT_EQ(spawner->DamageZoneCenterPosition(), Vector3(7, 0, -9));
    EXPECT_EQ(module->zoneParameters, Ref<IZoneParametersProvider>(spawner));

    // A diameter of 80 would make the radius 40, but the first zone stays with 30 / 2 = 15.
    Deliver(mode, Master, StaticZoneParametersNetData::From({80, -5, 4, {1, 1}}));
    EXPECT_EQ(spawner->DamageZoneRadius(), 15) << "a second zone is ignored";
}

} // namespace
} // namespace Torvane
