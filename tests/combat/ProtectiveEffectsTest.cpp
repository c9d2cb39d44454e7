/*
 * Checks how protective effects change the impacts that a single actor's health takes. Each impact
 * goes in through RpcReceiveImpact, and the difference in health points across one short step is
 * compared with the expected share. Effects are added to the actor's receiver, looked up by name,
 * and removed again to see that no modifier stays behind.
 */
#include "combat/effects/ProtectiveEffects.h"
#include "combat/effects/EffectLibrary.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// The owner's side of a health: impacts reach it as the remote call would hand them over.
class Protection : public testing::Test {
protected:
    Protection() {
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        game.Step(0.02f);
    }

    Ref<EffectBase> Add(const std::string& name) {
        const Ref<EffectBase> effect = receiver->AddEffectFromPrefab(EffectLibrary::Find(name), Source());
        game.Step(0.02f);
        return effect;
    }
    static ImpactSourceRef Source(ImpactSourceType type = ImpactSourceType::Spell) {
        return MakeShared<ImpactSource>(ImpactDataId::Environment, MakeShared<ImpactOwner>(nullptr), type);
    }
    // What the bars took.
    float Take(float value, ImpactSourceType type = ImpactSourceType::Spell) {
        const float before = health->CurrentHealthPoints();
        health->RpcReceiveImpact(Impact(Source(type), value));
        game.Step(0.02f);
        return health->CurrentHealthPoints() - before;
    }
    bool Running(const std::string& name) const {
        return std::ranges::any_of(receiver->Effects(), [&](const Ref<EffectBase>& e) { return e->Name() == name; });
    }

    TestGame game;
    // The members below are initialised in this order: the actor needs the game, and the receiver
    // and health are looked up on the actor.
    Ref<SceneObject> actor = game.Spawn(R"({"components": {"ActorEntity": {}, "EffectReceiver": {},
        "Health": {"healthBar": {"maxHealthPoints": 500}, "extraHealthBar": {"maxHealthPoints": 0}}}})");
    Ref<EffectReceiver> receiver = actor->FindComponent<EffectReceiver>();
    Ref<Health> health = actor->FindComponent<Health>();
};

TEST_F(Protection, TheDefaultShieldHalvesImpactsAndBreaksOnTheThirdHit) {
    Add("ProtectionShield");
    EXPECT_FLOAT_EQ(Take(-40), -20);
    EXPECT_FLOAT_EQ(Take(-40), -20);
    EXPECT_TRUE(Running("ProtectionShield"));
    EXPECT_FLOAT_EQ(Take(-40), -20);
    EXPECT_FALSE(Running("ProtectionShield"));
    EXPECT_FLOAT_EQ(Take(-40), -40) << "its modifier went with it";
}

// Each row gives an impact and the part that gets through. A freeze shell halves 30 to 15 and a
// vulnerability raises it to 45. The two shields with a reserve take up 30, so 10 vanishes and 50
// leaves 20. Reflection stops a spell but lets environment and fatality impacts pass in full.
TEST_F(Protection, EachModifierChangesWhatTheHealthTakes) {
    struct Case {
        const char* effect;
        float impact, taken;
        ImpactSourceType type = ImpactSourceType::Spell;
    };
    const Case cases[] = {
        {"Invulnerability", -30, 0},
        {"FreezeShell", -30, -15},
        {"Vulnerability", -30, -45},
        {"ImpactBlock", -30, 0},
        {"ReflectionShield", -30, 0},
        {"ReflectionShield", -30, -30, ImpactSourceType::Environment},
        {"ReflectionShield", -30, -30, ImpactSourceType::Fatality},
        {"DurableInvulnerability", -10, 0},
        {"DurableInvulnerability", -50, -20},
        {"PassiveShield", -10, 0},
        {"PassiveShield", -50, -20},
    };
    for (const Case& c : cases) {
        // Starts the row at 400 of 500 points, so that a change upwards would show as well and not
        // be cut off at the maximum.
        Take(-100);
        Add(c.effect);
        EXPECT_FLOAT_EQ(Take(c.impact, c.type), c.taken) << c.effect << " " << c.impact;
        receiver->RemoveAllEffects();
        game.Step(0.02f);
        EXPECT_FLOAT_EQ(Take(-10), -10) << c.effect << " left nothing behind";
        // The rows share one actor. Each takes at least 110 points, so without refilling the
        // health would run out before the table ends.
        health->healthBar.SetCurrentHealthPoints(500);
    }
}

TEST_F(Protection, HealsPassOrAreBlockedAsTheKindSays) {
    Take(-200);
    Add("ImpactBlock");
    EXPECT_FLOAT_EQ(Take(30), 30);
    receiver->RemoveAllEffects();
    Add("ProtectionShield");
    EXPECT_FLOAT_EQ(Take(30), 15) << "a shield halves heals too";
}

TEST_F(Protection, AnHpBoostRaisesTheMaximumAndTakesBackOnlyWhatItAdded) {
    const float maximum = health->healthBar.MaxHealthPoints();
    const Ref<EffectBase> early = receiver->AddEffectFromPrefab(EffectLibrary::Find("PassiveHpBoost"), Source());
    // Destroyed before any step, so the boost has not been applied yet and its end must not take
    // off 20 points that were never added.
    early->DestroyEffect();
    game.Step(0.02f);
    EXPECT_FLOAT_EQ(health->healthBar.MaxHealthPoints(), maximum) << "ended before it started";
    Add("PassiveHpBoost");
    EXPECT_FLOAT_EQ(health->healthBar.MaxHealthPoints(), maximum + 20);
    receiver->RemoveAllEffects();
    EXPECT_FLOAT_EQ(health->healthBar.MaxHealthPoints(), maximum);
}

TEST_F(Protection, APassiveShieldComesBackStepByStepOnceLeftAloneAndSaysWhenItSwallowsAHitWhole) {
    const Ref<PassiveShieldEffect> shield = Add("PassiveShield").As<PassiveShieldEffect>();
    int blocked = 0;
    shield->DamageBlocked.Add([&] { ++blocked; });
    EXPECT_FLOAT_EQ(Take(-50), -20);
    EXPECT_FLOAT_EQ(shield->currentProtectionAmount, 0);
    // The hit is now 3.92 s old, just short of the four-second wait. The loop takes it to about
    // 5.1 s, time enough for two portions of five.
    game.Step(3.9f);
    EXPECT_FLOAT_EQ(shield->currentProtectionAmount, 0) << "nothing comes back within four seconds of the hit";
    for (float t = 0; t < 1.2f; t += 0.02f) game.Step(0.02f);
    EXPECT_FLOAT_EQ(shield->currentProtectionAmount, 10) << "then five each half second";
    EXPECT_EQ(blocked, 0);
    // 10 minus 8 leaves 2 and nothing reaches the health, so this hit is reported as blocked. The
    // earlier 50 was absorbed only in part and was not.
    EXPECT_FLOAT_EQ(Take(-8), 0);
    EXPECT_EQ(blocked, 1);
    EXPECT_FLOAT_EQ(shield->currentProtectionAmount, 2);
    game.Step(3);
    EXPECT_FLOAT_EQ(shield->currentProtectionAmount, 2) << "and each hit starts the wait again";
}

TEST_F(Protection, AFireShieldRemovesNewEffectsWithTheirKind) {
    Add("ProtectionShield");
    Add("FireShield");
    receiver->AddEffectFromPrefab(EffectLibrary::Find("ImpactBlock"), Source());
    // Checked without a step in between: the new effect is already gone when the add returns,
    // while the shield that was there before stays.
    EXPECT_FALSE(Running("ImpactBlock"));
    EXPECT_TRUE(Running("ProtectionShield") && Running("FireShield"));
    receiver->AddEffectFromPrefab(EffectLibrary::Find("FireShield"), Source());
    EXPECT_FALSE(Running("FireShield")) << "a second one removes both";
}

TEST_F(Protection, CleansingEndsOnlyHarmfulEffects) {
    Add("Vulnerability");
    Add("ProtectionShield");
    Add("Cleansing");
    EXPECT_FALSE(Running("Vulnerability"));
    EXPECT_TRUE(Running("ProtectionShield"));
}

} // namespace
} // namespace Torvane
