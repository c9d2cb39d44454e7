/*
 * Checks the amounts that the kinds of impact effect work out, and how those that last behave when
 * added again. Effects go from a JSON template onto the receiver of an actor that also has a
 * Health. Amounts are read from the effect's impact, while the swamp test counts the messages
 * logged for impacts that reached the health. The last test walks through the shipped templates
 * instead of building its own.
 */
#include "combat/effects/EffectLibrary.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/effects/ImpactVariants.h"
#include "combat/effects/OverTimeEffects.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

class ImpactKinds : public testing::Test {
protected:
    Ref<EffectBase> Template(const std::string& type, const std::string& fields) {
        return game.Template(R"({"name": "Kind", "components": {")" + type + R"(": )" + fields + "}}")
            ->FindComponent<EffectBase>();
    }
    static ImpactSourceRef Source(float charge = 1, float power = 1) {
        return MakeShared<ImpactSource>(ImpactDataId::Environment, MakeShared<ImpactOwner>(nullptr),
                                        ImpactSourceType::Spell, 0, charge, power);
    }
    template <class T> Ref<T> Add(const std::string& type, const std::string& fields, const ImpactSourceRef& source) {
        return receiver->AddEffectFromPrefab(Template(type, fields), source).template As<T>();
    }

    TestGame game;
    Ref<SceneObject> actor = game.Spawn(R"({"components": {"ActorEntity": {}, "EffectReceiver": {}, "Health": {}}})");
    Ref<EffectReceiver> receiver = actor->FindComponent<EffectReceiver>();
};

TEST_F(ImpactKinds, EachVariantComputesItsOwnAmount) {
    struct Case {
        const char* type;
        const char* fields;
        float charge, power;
        // An empty optional means the parameter is not put on the source at all, so these rows
        // test its absence and not a zero.
        std::optional<float> impactValue, blastPower;
        float expected;
    };
    // LerpCharge goes from min to max by charge and multiplies by power: at charge 1, -30 * 2 =
    // -60. The grenade goes by the Power parameter, where a missing one counts as 0 and gives -10.
    // The fire arrow takes ImpactValue in place of its own -99, or 0 without it. The vampiric kind
    // stops at the midpoint, -15, and ignores the power of 3.
    const Case cases[] = {
        {"LerpChargeImpactEffect", R"({"minImpact": -10, "maxImpact": -30})", 0, 2, {}, {}, -20},
        {"LerpChargeImpactEffect", R"({"minImpact": -10, "maxImpact": -30})", 1, 2, {}, {}, -60},
        {"GrenadeImpactEffect", R"({"minImpact": -10, "maxImpact": -40})", 0.5f, 2, {}, 1.f, -40},
        {"GrenadeImpactEffect", R"({"minImpact": -10, "maxImpact": -40})", 1, 1, {}, {}, -10},
        {"FireArrowImpactEffect", R"({"impact": -99})", 0.5f, 2, -12.f, {}, -12},
        {"FireArrowImpactEffect", R"({"impact": -99})", 1, 1, {}, {}, 0},
        {"LerpChargeVampiricImpactEffect", R"({"minImpact": -5, "maxImpact": -25})", 0.5f, 3, {}, {}, -15},
    };
    for (const Case& c : cases) {
        const ImpactSourceRef source = Source(c.charge, c.power);
        if (c.impactValue) source->AddOrUpdateParameter(ImpactSourceParameter::ImpactValue, *c.impactValue);
        if (c.blastPower) source->AddOrUpdateParameter(ImpactSourceParameter::Power, *c.blastPower);
        const Ref<ImpactEffect> effect = Add<ImpactEffect>(c.type, c.fields, source);
        EXPECT_FLOAT_EQ(effect->impact.PureValue(), c.expected) << c.type << " " << c.fields;
        // Nothing has changed the impact since it was made, so the current value still equals the
        // pure one.
        EXPECT_FLOAT_EQ(effect->impact.CurrentValue(), c.expected) << c.type;
    }
}

TEST_F(ImpactKinds, AContinuousEffectStacksItsTickUntilTheCapThenOnlyRestartsItsTime) {
    // The same template is used for all three additions, so the later ones merge into the first.
    const Ref<EffectBase> burning =
        Template("ContinuousImpactEffect",
                 R"({"duration": 3, "canMerge": true, "impactPerTick": -2, "tickInterval": 1, "maxStack": 2})");
    const Ref<ContinuousImpactEffect> first =
        receiver->AddEffectFromPrefab(burning, Source(1, 1.5f)).As<ContinuousImpactEffect>();
    game.Step(0.02f);
    // One stack: a tick of -2 times the power of 1.5.
    EXPECT_FLOAT_EQ(first->impact.CurrentValue(), -3);
    // The first merge reaches the cap of 2 stacks. The second adds none, or the tick would be -9
    // instead of -2 * 2 * 1.5 = -6.
    for (int merge = 0; merge < 2; ++merge) {
        game.Step(1);
        receiver->AddEffectFromPrefab(burning, Source(1, 1.5f));
        game.Step(0.02f);
    }
    EXPECT_EQ(first->stack, 2);
    EXPECT_FLOAT_EQ(first->impact.CurrentValue(), -6) << "the incoming tick times the stacks and its power";
    // About 2.06 of the 3 seconds have passed since the start, so a value close to 3 shows that
    // the last merge restarted the time even at the cap.
    EXPECT_NEAR(first->CurrentDuration(), 3, 0.05f);
    EXPECT_EQ(receiver->Effects().size(), 1u);
}

TEST_F(ImpactKinds, APeriodicImpactSplitsItsAmountIntoItsTicks) {
    const Ref<PeriodicImpactEffect> effect = Add<PeriodicImpactEffect>(
        "PeriodicImpactEffect", R"({"duration": 5, "impact": -30, "tickCount": 10})", Source(0.5f, 3));
    // -30 / 10 ticks * 0.5 charge = -1.5. With the power of 3 it would be -4.5.
    EXPECT_FLOAT_EQ(effect->impact.CurrentValue(), -1.5f) << "a tenth, times the charge but not the power";
    // A count of 0 must not become a divisor; read as one tick, it leaves the whole -30.
    const Ref<PeriodicImpactEffect> none =
        Add<PeriodicImpactEffect>("PeriodicImpactEffect", R"({"impact": -30, "tickCount": 0})", Source());
    EXPECT_FLOAT_EQ(none->impact.CurrentValue(), -30) << "no ticks is read as one";
}

// Nobody owns these actors, so each impact sent to a health is announced as undeliverable, by the health's name.
int Sent(const std::string& to) { return CountLogged("[Health][" + to + "] has no owner to apply an impact"); }

TEST_F(ImpactKinds, EnteringASwampHitsTwiceAndReturningWhileItLastsOnce) {
    // The log message contains the actor's name, and Sent finds the impacts by it. The counts add
    // up over the whole test: 2, then 3, then 5.
    actor->SetName("wader");
    const Ref<EffectBase> swamp = Template("SwampSlowingEffect", R"({"duration": 1, "canMerge": true, "impact": -3})");
    receiver->AddEffectFromPrefab(swamp, Source());
    game.Step(0.02f);
    EXPECT_EQ(Sent("wader"), 2);
    // Half of the one second stay passes, so the second addition meets a running effect and merges
    // with it, for one more impact.
    game.Step(0.5f);
    receiver->AddEffectFromPrefab(swamp, Source());
    game.Step(0.02f);
    EXPECT_EQ(Sent("wader"), 3);
    EXPECT_EQ(receiver->Effects().size(), 1u);
    // More than 1.4 s after the first entry but only about 0.92 s after the return. The next 0.2 s
    // carry it past the full second and end the stay.
    game.Step(0.9f);
    EXPECT_EQ(receiver->Effects().size(), 1u) << "the return restarted its time";
    game.Step(0.2f);
    receiver->AddEffectFromPrefab(swamp, Source());
    game.Step(0.02f);
    EXPECT_EQ(Sent("wader"), 5) << "a new stay after the last ended";
}

TEST_F(ImpactKinds, EveryShippedTemplateHasAUniqueNameAndItsStatistics) {
    std::set<std::string> names;
    for (const Ref<EffectBase>& effect : game.Hub().gameData->effectLibrary->effectPrefabs) {
        // Has to stop the test, because the lines below use the effect.
        ASSERT_TRUE(effect);
        // insert reports false in second for a name already present. Templates are looked up by
        // name, so two alike could not be told apart.
        EXPECT_TRUE(names.insert(effect->Name()).second) << effect->Name();
        for (const StatDescription& line : effect->GetStatsDescriptions()) EXPECT_FALSE(line.name.empty());
    }
    // With an empty library the loop would check nothing and pass, so a minimum is asked for.
    EXPECT_GT(names.size(), 10u);
}

} // namespace
} // namespace Torvane
