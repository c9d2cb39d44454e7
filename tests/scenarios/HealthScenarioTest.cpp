/*
 * Runs scenarios in which several clients share fighters, and checks that the owner's Health
 * decides what happens while the other peers see the result. In each, one client spawns an object,
 * waits for its network id and signals that id; the others look the object up by it. Named signals
 * then order the steps, and the owner stays until the others have signalled what they saw.
 */
#include "actors/ActorEntity.h"
#include "combat/health/Health.h"
#include "shell/BattleManager.h"
#include "support/InstanceScenario.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// B hits A's fighter, which A owns and so applies; both see the bars that A streams. A then downs and kills it, which
// C, who comes afterwards, learns; then raises and downs it again, and D, who comes last, sees it alive.
TEST(HealthScenario, BothPeersSeeTheBarsAndALateJoinerSeesDeathsButNoDowning) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("net/objects/fighter");
        // The id is what the other clients find the fighter by, so it must be above zero before it
        // is signalled.
        a.Until([&] { return view->NetId() > 0; });
        const Ref<Health> health = view->FindComponent<Health>();
        // Set before the id goes out, so that B's hit cannot come before the extra bar is filled.
        health->extraHealthBar.OverrideMaxHealthPointsAndHeal(20);
        scenario.Signal("fighter", std::to_string(view->NetId()));
        a.Until([&] { return health->healthBar.CurrentHealthPoints() < 100; });
        // B's hit of 30 empties the extra bar first: 20 come off it, and the remaining 10 take the
        // health bar from 100 to 90.
        EXPECT_FLOAT_EQ(health->extraHealthBar.CurrentHealthPoints(), 0);
        EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), 90);
        scenario.Await("seen");
        health->allowPreDeath = true;
        health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        // With pre-death allowed, the first deadly impact only downs the fighter; it takes this
        // second one to kill it.
        health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        EXPECT_TRUE(health->IsDead());
        scenario.Signal("dead");
        scenario.Await("dead seen");
        health->Resurrect(BattleManager::EnvironmentImpactSource());
        // One deadly impact after the resurrection, so the fighter is left downed and not dead
        // when D joins.
        health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        EXPECT_TRUE(health->IsPreDeath());
        scenario.Signal("downed again");
        scenario.Await("late seen");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const int netId = std::stoi(scenario.Await("fighter"));
        b.Until([&] { return b.Find<Health>(netId) != nullptr; });
        const Ref<Health> health = b.Find<Health>(netId);
        Impact hit(BattleManager::EnvironmentImpactSource(), -30);
        health->ReceiveImpact(hit);
        b.Until([&] { return health->healthBar.CurrentHealthPoints() < 100; });
        // The wait above ends on the health bar alone; this pause gives both bars time to settle
        // before they are compared.
        b.Frames(0.3);
        EXPECT_FLOAT_EQ(health->extraHealthBar.CurrentHealthPoints(), 0);
        EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), 90);
        scenario.Signal("seen");
        scenario.Await("late seen");
    });
    // These clients do not join by themselves: each connects and enters the room only after the
    // signal it waits for.
    const ScenarioClient::Setup late{.scene = {"vfx/hub", "shell/battle_hub"}, .joins = false};
    scenario.Client("C", late, [&](ScenarioClient& c) {
        const int netId = std::stoi(scenario.Await("fighter"));
        scenario.Await("dead");
        c.Connect();
        c.EnterRoom();
        c.Until([&] { return c.Find<Health>(netId) != nullptr; });
        c.Until([&] { return c.Find<Health>(netId)->IsDead(); }, 5);
        scenario.Signal("dead seen");
        scenario.Await("late seen");
    });
    scenario.Client("D", late, [&](ScenarioClient& d) {
        const int netId = std::stoi(scenario.Await("fighter"));
        // A sends this only after C has seen the death, so C's check is over before the fighter is
        // raised.
        scenario.Await("downed again");
        d.Connect();
        d.EnterRoom();
        d.Until([&] { return d.Find<Health>(netId) != nullptr; });
        const Ref<Health> health = d.Find<Health>(netId);
        // Nothing signals that a downing was not replayed, so a second passes in which a wrong
        // state could still arrive.
        d.Frames(1);
        EXPECT_TRUE(health->IsAlive()) << "the resurrection came after the death, and no downing is replayed";
        scenario.Signal("late seen");
    });
    scenario.Run();
}

// A's fighter, downed by B's, bleeds once a second on A, which owns it; each drop is put down to B's fighter, so that
// the kill it ends in is B's, and B sees the bar fall.
TEST(HealthScenario, TheDownedBleedOnTheirOwnerInTheNameOfWhoeverDownedThem) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("net/objects/downable_fighter");
        a.Until([&] { return view->NetId() > 0; });
        scenario.Signal("downable", std::to_string(view->NetId()));
        const int foe = std::stoi(scenario.Await("foe"));
        // The impact below names B's fighter as its source, so A must have that fighter first.
        a.Until([&] { return a.View(foe) != nullptr; });
        const Ref<Health> health = view->FindComponent<Health>();
        std::vector<std::pair<int, float>> drops;
        // Listens before the fall so that no drop is missed. The deadly impact itself must not be
        // reported here, as the list is expected to be empty 0.8 seconds later.
        health->ImpactReceived.Add(a.Listener(), [&](Ref<Health>, const Impact& impact, float applied) {
            drops.emplace_back(impact.impactSource->impactOwner->NetId(), applied);
        });
        health->ApplyDeadlyImpact(
            MakeShared<ImpactSource>(ImpactDataId::FrostShard, a.Find<ActorEntity>(foe), ImpactSourceType::Spell));
        ASSERT_TRUE(health->IsPreDeath());
        a.Frames(0.8);
        EXPECT_TRUE(drops.empty()) << "the first drop comes a second after the fall";
        a.Until([&] { return drops.size() >= 2; }, 5);
        for (const auto& [causer, applied] : drops) {
            EXPECT_EQ(causer, foe);
            EXPECT_FLOAT_EQ(applied, -5);
        }
        scenario.Await("bleeding seen");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const Ref<NetworkView> own = b.Spawn("net/objects/fighter");
        b.Until([&] { return own->NetId() > 0; });
        const int netId = std::stoi(scenario.Await("downable"));
        b.Until([&] { return b.Find<Health>(netId) != nullptr; });
        // Sent only once B has A's fighter, because A downs it after this signal and B has to
        // watch the bleeding.
        scenario.Signal("foe", std::to_string(own->NetId()));
        const Ref<Health> health = b.Find<Health>(netId);
        b.Until([&] { return health->IsPreDeath(); }, 5);
        // Two drops of 5 bring a bar of 100 down to 90.
        b.Until([&] { return health->preDeathHealthBar.CurrentHealthPoints() <= 90; }, 5);
        scenario.Signal("bleeding seen");
    });
    scenario.Run();
}

// Only the owner can say what a fighter's bars took: B's claim that A's fighter lost 50 is dropped everywhere, and the
// hit that B then really deals is told as A applied it.
TEST(HealthScenario, NobodyButTheOwnerTellsWhatAFightersBarsTook) {
    InstanceScenario scenario;
    // Keeps a reference to the list, so the caller's list must outlive the listening.
    const auto record = [](ScenarioClient& client, const Ref<Health>& health, std::vector<float>& told) {
        health->ImpactReceived.Add(client.Listener(),
                                   [&](Ref<Health>, const Impact&, float applied) { told.push_back(applied); });
    };
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("net/objects/fighter");
        a.Until([&] { return view->NetId() > 0; });
        std::vector<float> told;
        record(a, view->FindComponent<Health>(), told);
        scenario.Signal("fighter", std::to_string(view->NetId()));
        a.Until([&] { return !told.empty(); }, 10);
        // The whole list is compared, so an accepted claim of -50 would fail the test whether it
        // came before or after the real hit.
        EXPECT_EQ(told, std::vector<float>{-10});
        scenario.Await("told");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const int netId = std::stoi(scenario.Await("fighter"));
        b.Until([&] { return b.Find<Health>(netId) != nullptr; });
        const Ref<Health> health = b.Find<Health>(netId);
        std::vector<float> told;
        record(b, health, told);
        const Impact claimed(BattleManager::EnvironmentImpactSource(), -50);
        // Sent to all, B included, so B's own list also shows whether the claim was dropped there.
        health->Rpc("RpcRaiseImpactReceivedEvent", RpcTargets::All, claimed, -50.f);
        health->ReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -10));
        b.Until([&] { return !told.empty(); }, 10);
        EXPECT_EQ(told, std::vector<float>{-10});
        scenario.Signal("told");
    });
    scenario.Run();
}

// The shipped training dummy: beaten on its owner, it lies dead for five seconds and then stands up whole, which the
// other peer sees too.
TEST(HealthScenario, TheTrainingDummyStandsUpWholeFiveSecondsAfterItIsBeaten) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("match/training/dummy");
        a.Until([&] { return view->NetId() > 0; });
        scenario.Signal("dummy", std::to_string(view->NetId()));
        scenario.Await("seen");
        const Ref<Health> health = view->FindComponent<Health>();
        health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        ASSERT_TRUE(health->IsDead());
        // Taken just after the blow, so the measured time can fall a little short of five seconds;
        // hence the bound of 4.9.
        const double beaten = Time::PreciseNow();
        a.Until([&] { return !health->IsDead(); }, 15);
        EXPECT_GE(Time::PreciseNow() - beaten, 4.9);
        EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), health->healthBar.MaxHealthPoints());
        scenario.Await("standing seen");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const int netId = std::stoi(scenario.Await("dummy"));
        b.Until([&] { return b.Find<Health>(netId) != nullptr; });
        const Ref<Health> health = b.Find<Health>(netId);
        scenario.Signal("seen");
        // The death must be seen first: a dummy not yet beaten would pass the next wait at once.
        b.Until([&] { return health->IsDead(); }, 5);
        b.Until([&] { return !health->IsDead(); }, 15);
        scenario.Signal("standing seen");
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
