#include "combat/health/Health.h"
#include "engine/platform/Setting.h"
#include "shell/BattleManager.h"
#include "support/InstanceScenario.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

const ScenarioClient::Setup HubOnly{.scene = {"vfx/hub", "shell/battle_hub"}};

// B hits A's fighter, which A owns and so applies; both see the bars that A streams. A then downs and kills it, which
// C, who comes afterwards, learns; then raises and downs it again, and D, who comes last, sees it alive.
TEST(HealthScenario, BothPeersSeeTheBarsAndALateJoinerSeesDeathsButNoDowning) {
    Settings::Set("settings.built_in", "true");
    InstanceScenario scenario;
    scenario.Client("A", HubOnly, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("net/objects/fighter");
        a.Until([&] { return view->NetId() > 0; });
        const Ref<Health> health = view->FindComponent<Health>();
        health->extraHealthBar.OverrideMaxHealthPointsAndHeal(20);
        scenario.Signal("fighter", std::to_string(view->NetId()));
        a.Until([&] { return health->healthBar.CurrentHealthPoints() < 100; });
        EXPECT_FLOAT_EQ(health->extraHealthBar.CurrentHealthPoints(), 0);
        EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), 90);
        scenario.Await("seen");
        health->allowPreDeath = true;
        health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        EXPECT_TRUE(health->IsDead());
        scenario.Signal("dead");
        scenario.Await("dead seen");
        health->Resurrect(BattleManager::EnvironmentImpactSource());
        health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        EXPECT_TRUE(health->IsPreDeath());
        scenario.Signal("downed again");
        scenario.Await("late seen");
    });
    scenario.Client("B", HubOnly, [&](ScenarioClient& b) {
        const int netId = std::stoi(scenario.Await("fighter"));
        b.Until([&] { return b.Find<Health>(netId) != nullptr; });
        const Ref<Health> health = b.Find<Health>(netId);
        Impact hit(BattleManager::EnvironmentImpactSource(), -30);
        health->ReceiveImpact(hit);
        b.Until([&] { return health->healthBar.CurrentHealthPoints() < 100; });
        b.Frames(0.3);
        EXPECT_FLOAT_EQ(health->extraHealthBar.CurrentHealthPoints(), 0);
        EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), 90);
        scenario.Signal("seen");
        scenario.Await("late seen");
    });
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
        scenario.Await("downed again");
        d.Connect();
        d.EnterRoom();
        d.Until([&] { return d.Find<Health>(netId) != nullptr; });
        const Ref<Health> health = d.Find<Health>(netId);
        d.Frames(1);
        EXPECT_TRUE(health->IsAlive()) << "the resurrection came after the death, and no downing is replayed";
        scenario.Signal("late seen");
    });
    scenario.Run();
}

// The shipped training dummy: beaten on its owner, it lies dead for five seconds and then stands up whole, which the
// other peer sees too.
TEST(HealthScenario, TheTrainingDummyStandsUpWholeFiveSecondsAfterItIsBeaten) {
    Settings::Set("settings.built_in", "true");
    InstanceScenario scenario;
    scenario.Client("A", HubOnly, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("match/training/dummy");
        a.Until([&] { return view->NetId() > 0; });
        scenario.Signal("dummy", std::to_string(view->NetId()));
        scenario.Await("seen");
        const Ref<Health> health = view->FindComponent<Health>();
        health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        ASSERT_TRUE(health->IsDead());
        const double beaten = Time::PreciseNow();
        a.Until([&] { return !health->IsDead(); }, 15);
        EXPECT_GE(Time::PreciseNow() - beaten, 4.9);
        EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), health->healthBar.MaxHealthPoints());
        scenario.Await("standing seen");
    });
    scenario.Client("B", HubOnly, [&](ScenarioClient& b) {
        const int netId = std::stoi(scenario.Await("dummy"));
        b.Until([&] { return b.Find<Health>(netId) != nullptr; });
        const Ref<Health> health = b.Find<Health>(netId);
        scenario.Signal("seen");
        b.Until([&] { return health->IsDead(); }, 5);
        b.Until([&] { return !health->IsDead(); }, 15);
        scenario.Signal("standing seen");
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
