/*
 * Checks how a health spreads impacts over its bars and moves between alive, downed and dead. The
 * fixture spawns a bare actor with a Health and sends impacts straight to RpcReceiveImpact, then
 * reads the bars and the state without another step. Negative values are damage and positive ones
 * heal. The last test stands apart from the fixture: it adds a SpellController and a
 * PreDeathDebuffer to see the downed state block casting.
 */
#include "combat/health/Health.h"
#include "shell/BattleManager.h"
#include "spells/controller/SpellController.h"
#include "support/LogGuard.h"
#include "support/NetworkParts.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace Torvane {
namespace {

// A health as its owner holds it: impacts go straight to the owner's handler.
struct HealthOnOwner : testing::Test {
    // Spawns a new actor at each call, so one test can hold several independent healths. With an
    // extraMax of 0 the extra bar has no room, and a heal stops at the base bar.
    Ref<Health> Make(float extraMax) {
        const Ref<Health> made =
            world.Spawn(R"({"components": {"ActorEntity": {}, "Health": {}}})")->FindComponent<Health>();
        world.Step(Time::FixedStep);
        made->extraHealthBar.OverrideMaxHealthPoints(extraMax);
        return made;
    }
    static Impact Hit(float value, ImpactLevel level = ImpactLevel::AllHealth) {
        Impact impact(BattleManager::EnvironmentImpactSource(), value);
        impact.impactLevel = level;
        return impact;
    }

    TestWorld world;
};

TEST_F(HealthOnOwner, DamageEmptiesTheExtraBarFirstAndHealsFillTheBaseBarFirst) {
    const struct {
        // In the first row 30 damage takes the 20 of the extra bar and the remaining 10 from the
        // base, leaving 90. Aimed at ExtraHealth, the same hit takes 20 and the other 10 are lost.
        float baseBefore, extraBefore, extraMax, value;
        ImpactLevel level;
        // applied is what the bars really took. A heal of 50 on a base of 80 gives 20 to the base
        // and 20 to the extra bar, so 40 is reported and 10 is lost.
        float base, extra, applied;
    } cases[] = {
        {100, 20, 20, -30, ImpactLevel::AllHealth, 90, 0, -30},
        {100, 20, 20, -30, ImpactLevel::BaseHealth, 70, 20, -30},
        {100, 20, 20, -30, ImpactLevel::ExtraHealth, 100, 0, -20},
        {80, 0, 20, 50, ImpactLevel::AllHealth, 100, 20, 40},
        {80, 0, 0, 50, ImpactLevel::AllHealth, 100, 0, 20},
    };
    for (const auto& c : cases) {
        const Ref<Health> health = Make(c.extraMax);
        health->healthBar.SetCurrentHealthPoints(c.baseBefore);
        health->extraHealthBar.SetCurrentHealthPoints(c.extraBefore);
        float applied = 0;
        // The event carries the applied amount as its own argument, apart from the impact, since
        // the two differ when a bar runs empty or full.
        health->ImpactReceived.Add([&](Ref<Health>, const Impact&, float value) { applied = value; });
        health->RpcReceiveImpact(Hit(c.value, c.level));
        EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), c.base) << c.value;
        EXPECT_FLOAT_EQ(health->extraHealthBar.CurrentHealthPoints(), c.extra) << c.value;
        EXPECT_FLOAT_EQ(applied, c.applied) << c.value;
    }
}

TEST_F(HealthOnOwner, DeadlyDamageDownsOnlyWhenAllowedAndTheDownedBarThenTakesEverything) {
    const Ref<Health> killed = Make(0);
    int deaths = 0;
    killed->Died.Add([&] { ++deaths; });
    killed->RpcReceiveImpact(Hit(-150));
    EXPECT_TRUE(killed->IsDead());
    // A hit on the dead must not raise Died a second time.
    killed->RpcReceiveImpact(Hit(-10));
    EXPECT_EQ(deaths, 1);

    const Ref<Health> downed = Make(0);
    downed->allowPreDeath = true;
    const Impact deadly = Hit(-150);
    // The 50 points beyond the base bar are not carried over: the downed bar starts at 100, as the
    // 60 left after the next hit of 40 shows.
    downed->RpcReceiveImpact(deadly);
    EXPECT_TRUE(downed->IsPreDeath());
    // Aimed at the extra bar on purpose. While downed, the level is ignored and the downed bar
    // takes the hit.
    downed->RpcReceiveImpact(Hit(-40, ImpactLevel::ExtraHealth));
    EXPECT_FLOAT_EQ(downed->preDeathHealthBar.CurrentHealthPoints(), 60);
    EXPECT_FLOAT_EQ(downed->healthBar.CurrentHealthPoints(), 0);
    downed->Rescue(BattleManager::EnvironmentImpactSource());
    EXPECT_TRUE(downed->IsAlive());
    EXPECT_FLOAT_EQ(downed->healthBar.CurrentHealthPoints(), 100);
}

TEST_F(HealthOnOwner, AValueThatIsNotFiniteChangesNothing) {
    const Ref<Health> health = Make(0);
    // Negative infinity would kill at once if it were applied, and a NaN would spoil the sums that
    // follow.
    for (const float value : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
        health->RpcReceiveImpact(Hit(value));
    health->healthBar.SetCurrentHealthPoints(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), 100);
    // Exactly the full bar is enough to kill. It also proves that no NaN was stored, as
    // comparisons with one are false and death might never be noticed.
    health->RpcReceiveImpact(Hit(-100));
    EXPECT_TRUE(health->IsDead());
}

TEST_F(HealthOnOwner, RefusedTransitionsSayWhyAndChangeNothing) {
    const Ref<Health> health = Make(0);
    // Rescue is meant for the downed, so on a living health it logs its reason and leaves the
    // state as it is.
    health->Rescue(BattleManager::EnvironmentImpactSource());
    EXPECT_EQ(CountLogged("can't rescue cause not in PreDead state!"), 1);
    EXPECT_TRUE(health->IsAlive());
    // Without the permission Resurrect leaves the health dead; once it is given, the same call
    // brings it back with a full base bar.
    health->allowResurrect = false;
    health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    health->Resurrect(BattleManager::EnvironmentImpactSource());
    EXPECT_TRUE(health->IsDead());
    health->allowResurrect = true;
    health->Resurrect(BattleManager::EnvironmentImpactSource());
    EXPECT_TRUE(health->IsAlive());
    EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), 100);
}

TEST(DownedPlayer, CannotCastUntilRescued) {
    TestWorld world;
    const Ref<SceneObject> actor = world.Spawn(R"({"components": {"ActorEntity": {}, "Health": {},
        "SpellController": {}, "PreDeathDebuffer": {"health": "."}}})");
    InitializeNetworkParts(actor);
    world.Step(Time::FixedStep);
    const Ref<Health> health = actor->FindComponent<Health>();
    const Ref<SpellController> spells = actor->FindComponent<SpellController>();
    health->allowPreDeath = true;
    health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    // Stops the test here if the actor is not downed, since the blocker checks would then mean
    // nothing.
    ASSERT_TRUE(health->IsPreDeath());
    // The test never touches the spell controller itself: the single blocker comes with the downed
    // state.
    EXPECT_EQ(spells->ActiveSpellBlockers(), std::vector<SpellBlockerId>{SpellBlockerId::Default});
    world.Step(1);
    health->Rescue(BattleManager::EnvironmentImpactSource());
    // The blocker must be gone as soon as Rescue returns, with no step in between.
    EXPECT_TRUE(spells->ActiveSpellBlockers().empty());
}

} // namespace
} // namespace Torvane
