/*
 * Puts wounded or healthy fighters into things that lie on the ground, a heal point and an ember
 * pit, and checks the health they gain or lose against real time. In the heal point test two
 * clients enter the same match through Fighters, swap net ids by signals and walk in; A measures
 * the pick, the healing and the return, while B confirms what it sees and stays until A has
 * finished. The pit test needs one client, which walks in, times two hits and walks out. The time
 * checks allow some tenths of a second of slack.
 */
#include "actors/BaseController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/points/PickPoint.h"
#include "engine/physics/CapsuleMover.h"
#include "match/players/PlayerManager.h"
#include "shell/BattleManager.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {

// Just enough of a player to stand in the match's register.
class FighterController : public BaseController {
public:
    void ApplyColliderParameters() override {}
    void SitDown(bool) override {}
};

REGISTER(FighterController);

namespace {

// The order matters: Fighters::Enter takes the player register from the third placed object and
// the heal point from the fourth, so a scene added before them shifts both lookups.
const ScenarioClient::Setup PointBattle{
    .scene = {"vfx/hub", "shell/battle_hub", "combat/players", "effects/points/heal_point"}};

// Spawns this client's wounded fighter beside the point, and registers both fighters once they are known.
struct Fighters {
    ScenarioClient& client;
    InstanceScenario& scenario;
    Ref<NetworkView> own;
    Ref<Health> health;
    Ref<PickPoint> point;

    // Both clients call this with the names swapped, and each signals its own net id before it
    // awaits the other's. Were the await first, both would wait for good. The side keeps the
    // fighters apart, at z 1 and z -1.
    void Enter(const std::string& signal, const std::string& awaited, float side) {
        const Ref<PlayerManager> players = client.Placed().at(2)->FindComponent<PlayerManager>();
        BattleManager::instance->playerManager = players;
        point = client.Placed().at(3)->FindComponent<PickPoint>();
        own = client.Spawn("net/objects/player_fighter", {8, 0, side});
        client.Until([&] { return own->NetId() > 0; });
        scenario.Signal(signal, std::to_string(own->NetId()));
        const int other = std::stoi(scenario.Await(awaited));
        // The id can arrive by signal before the other fighter has appeared on this client, and
        // the loop below needs its view.
        client.Until([&] { return client.View(other) != nullptr; });
        for (const Ref<NetworkView>& view : {own, client.View(other)})
            players->players[view->NetId()] = view->FindComponent<FighterController>();
        health = own->FindComponent<Health>();
        // Takes 50 of the fighter's 100 points, so that a later reading above 50 can only mean
        // healing. The frames after it give the blow time to arrive.
        health->RpcReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -50));
        client.Frames(0.5);
    }
    // From x 8 to x 0, with z unchanged.
    void WalkIn() const { own->FindComponent<CapsuleMover>()->Move({-8, 0, 0}); }
};

TEST(PickPointScenario, TwoWoundedPlayersEnterAHealPointAndOnlyOnePicksIt) {
    InstanceScenario scenario;
    scenario.Client("A", PointBattle, [&](ScenarioClient& a) {
        Fighters fighters{a, scenario};
        fighters.Enter("A", "B", 1);
        int picks = 0;
        float pickedAt = 0, recoveredAt = 0;
        fighters.point->Picked.Add(a.Listener(), [&] {
            // Only the first pick sets the time: the second comes as the point returns, and would
            // spoil the ten seconds measured from the first.
            if (++picks == 1) pickedAt = Time::RealNow();
        });
        fighters.point->Recovered.Add(a.Listener(), [&] { recoveredAt = Time::RealNow(); });
        // B signals after it has walked in, so A is the second to enter.
        scenario.Await("B in");
        fighters.WalkIn();
        a.Until([&] { return picks > 0; }, 5);
        a.Until([&] { return fighters.health->CurrentHealthPoints() > 50; }, 5);
        EXPECT_NEAR(Time::RealNow() - pickedAt, 1, 0.4) << "the effects come a second after the pick";
        EXPECT_EQ(picks, 1) << "the second call found the point taken";
        a.Until([&] { return recoveredAt > 0; }, 15);
        EXPECT_NEAR(recoveredAt - pickedAt, 10, 0.6) << "and the point returns ten seconds after it";
        a.Until([&] { return picks == 2; }, 2); // the still wounded take it again as it returns
        scenario.Signal("back");
    });
    scenario.Client("B", PointBattle, [&](ScenarioClient& b) {
        Fighters fighters{b, scenario};
        fighters.Enter("B", "A", -1);
        fighters.WalkIn();
        scenario.Signal("B in");
        b.Until([&] { return !fighters.point->IsActive(); }, 5);
        b.Until([&] { return fighters.health->CurrentHealthPoints() > 50; }, 5);
        EXPECT_FALSE(fighters.point->IsActive()) << "both in its reach are healed";
        scenario.Await("back");
    });
    scenario.Run();
}

TEST(HitBoxScenario, APlayerInTheEmberPitIsScorchedOnceASecondUntilItWalksOut) {
    InstanceScenario scenario;
    const ScenarioClient::Setup pit{.scene = {"vfx/hub", "shell/battle_hub", "effects/hit_boxes/ember_pit"}};
    scenario.Client("A", pit, [&](ScenarioClient& a) {
        const Ref<NetworkView> own = a.Spawn("net/objects/player_fighter", {6, 0, 0});
        a.Until([&] { return own->NetId() > 0; });
        const Ref<Health> health = own->FindComponent<Health>();
        a.Frames(0.5);
        EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), 100) << "nothing outside the pit";
        own->FindComponent<CapsuleMover>()->Move({-6, 0, 0});
        const float entered = Time::RealNow();
        a.Until([&] { return health->CurrentHealthPoints() < 100; }, 5);
        const float first = Time::RealNow();
        EXPECT_GT(first - entered, 0.7f) << "the first hit comes a second after entering, not at once";
        // The first hit must leave more than 90, so this wait ends with a later hit and the time
        // since the first can be measured.
        a.Until([&] { return health->CurrentHealthPoints() <= 90; }, 5);
        EXPECT_GT(Time::RealNow() - first, 0.7f) << "and one more each second";
        own->FindComponent<CapsuleMover>()->Move({8, 0, 0});
        a.Frames(0.2);
        const float left = health->CurrentHealthPoints();
        // Two seconds would hold at least one more hit at one a second, so unchanged health shows
        // that the hits have stopped.
        a.Frames(2);
        EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), left) << "no more once out of it";
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
