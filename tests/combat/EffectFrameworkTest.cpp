/*
 * Follows an effect through its life on a receiver: added from a template, started after its
 * delay, ended after its duration, merged with a twin or removed early. The fixture holds a game
 * and an actor with an EffectReceiver. A test builds a template out of JSON, adds it together with
 * an impact source, steps the game and then looks at the receiver's list and at the probe's
 * counters. The counters are static, so they can still be read once the effect is gone, and the
 * fixture's constructor sets them back to zero. Immunity read from a stream and lookup in the
 * library are tested here as well.
 */
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectLibrary.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/effects/ImpactEffect.h"
#include "combat/health/Health.h"
#include "net/replication/Wire.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Counts its activations and its ends, and what it undid.
class ProbeEffect : public EffectBase {
public:
    // Totals over every instance, which are gone by the end of the frame in which they end.
    static inline int activations = 0, deactivations = 0;

    std::vector<StatDescription> GetStatsDescriptions() const override { return {}; }

protected:
    // The count goes up before the base runs, so the activation is recorded whatever the base does
    // during the call.
    void Activate() override {
        ++activations;
        EffectBase::Activate();
    }
    void Deactivate() override { ++deactivations; }
};

// The templates below name this component by the string "ProbeEffect", which must stay equal to
// the class name registered here.
REGISTER(ProbeEffect);

class EffectCycle : public testing::Test {
protected:
    // The text is joined without escaping, so fields must be a complete JSON object with its own
    // braces. For {"duration": 2} the result is {"name": "Probe", "components": {"ProbeEffect":
    // {"duration": 2}}}.
    Ref<EffectBase> Template(const std::string& fields, const std::string& name = "Probe",
                             const std::string& type = "ProbeEffect") {
        return game.Template(R"({"name": ")" + name + R"(", "components": {")" + type + R"(": )" + fields + "}}")
            ->FindComponent<EffectBase>();
    }
    // The defaults are neutral: level 0 adds nothing, and a charge and power of 1 leave an amount
    // as it is. The owner refers to no actor.
    ImpactSourceRef Source(int level = 0, float charge = 1, float power = 1) const {
        return MakeShared<ImpactSource>(ImpactDataId::Environment, MakeShared<ImpactOwner>(nullptr),
                                        ImpactSourceType::Spell, level, charge, power);
    }
    Ref<ProbeEffect> Add(const Ref<EffectBase>& effectTemplate, const ImpactSourceRef& source) {
        return receiver->AddEffectFromPrefab(effectTemplate, source).As<ProbeEffect>();
    }
    // A new fixture is built for each test, but static counters outlive it, so without this reset
    // a test would start with the counts of the one before.
    EffectCycle() { ProbeEffect::activations = ProbeEffect::deactivations = 0; }
    void Run(float seconds) {
        // Float subtraction may leave a tiny remainder and cost one more step, so the tests keep a
        // margin of several steps around the moments they check.
        for (; seconds > 0; seconds -= 0.02f) game.Step(0.02f);
    }

    // Members are initialized in the order of declaration: the game must exist before it can spawn
    // the actor, and the actor before its receiver can be found.
    TestGame game;
    Ref<SceneObject> actor = game.Spawn(R"({"components": {"ActorEntity": {}, "EffectReceiver": {}}})");
    Ref<EffectReceiver> receiver = actor->FindComponent<EffectReceiver>();
};

TEST_F(EffectCycle, AnEffectActivatesAfterItsDelayAndEndsAfterItsDuration) {
    // The start is due at 0.5 s and the end at 2.5 s, as the duration counts from the activation.
    // The checks fall at about 0.4, 0.6, 2.4 and 2.7 s; a duration counted from the adding would
    // end at 2 s and fail the third.
    const Ref<ProbeEffect> effect = Add(Template(R"({"delay": 0.5, "duration": 2})"), Source());
    Run(0.4f);
    EXPECT_EQ(effect->activations, 0);
    Run(0.2f);
    EXPECT_EQ(effect->activations, 1);
    Run(1.8f);
    EXPECT_THAT(receiver->Effects(), testing::SizeIs(1));
    Run(0.3f);
    EXPECT_TRUE(receiver->Effects().empty());
    EXPECT_EQ(ProbeEffect::deactivations, 1);
}

TEST_F(EffectCycle, DurationIsScaledByChargeAndReplacedByTheSourcesParameter) {
    // A charge of 0.5 halves the 4 seconds to 2.
    const Ref<ProbeEffect> charged =
        Add(Template(R"({"duration": 4, "durationDependsFromCharge": true})"), Source(0, 0.5f));
    EXPECT_FLOAT_EQ(charged->LeveledDuration(), 2);
    // Here the template's 9 seconds give way to the 3 carried by the source, which must have the
    // parameter before the effect is added.
    const ImpactSourceRef source = Source();
    source->AddOrUpdateParameter(ImpactSourceParameter::Duration, 3.f);
    EXPECT_FLOAT_EQ(Add(Template(R"({"duration": 9})"), source)->LeveledDuration(), 3);
}

TEST_F(EffectCycle, AnEffectOfNoDurationActivatesAndEndsInOneFrame) {
    Add(Template("{}"), Source());
    game.Step(0.02f);
    EXPECT_TRUE(receiver->Effects().empty());
    EXPECT_EQ(ProbeEffect::activations, 1);
    EXPECT_EQ(ProbeEffect::deactivations, 1);
}

// The same template is added twice from the same source, and running is the number of effects
// expected on the receiver afterwards.
TEST_F(EffectCycle, SameEffectsMergeRunBesideOrAreDiscarded) {
    struct Case {
        const char* fields;
        size_t running;
    };
    for (const Case& c : {Case{R"({"duration": 5, "canMerge": true})", 1},
                          Case{R"({"duration": 5, "canApplySameEffects": false})", 1}, Case{R"({"duration": 5})", 2}}) {
        const Ref<EffectBase> effectTemplate = Template(c.fields);
        const ImpactSourceRef source = Source();
        const Ref<ProbeEffect> first = Add(effectTemplate, source);
        // One of the five seconds passes first, so a reported duration of 5 can come from a
        // restart but not from a clock that simply ran on.
        Run(1);
        float updated = -1;
        first->CurrentDurationUpdated.Add([&](Ref<EffectBase>, float value) { updated = value; });
        // Drops the first effect's activation, so the count below belongs to the second one: 1 if
        // it runs beside the first, 0 if it was merged or discarded.
        ProbeEffect::activations = 0;
        Add(effectTemplate, source);
        game.Step(0.02f);
        EXPECT_EQ(receiver->Effects().size(), c.running) << c.fields;
        EXPECT_EQ(ProbeEffect::activations, c.running == 2 ? 1 : 0) << c.fields;
        if (first->canMerge) {
            EXPECT_FLOAT_EQ(updated, 5) << "the merge restarts the running one";
        }
        // Empties the receiver for the next case. The lambda above also holds a reference to
        // updated, which lives no longer than this pass.
        receiver->RemoveAllEffects();
        game.Step(0.02f);
    }
}

TEST_F(EffectCycle, AnEffectRemovedBeforeItsStartNeverActivatesNorUndoes) {
    const Ref<ProbeEffect> early = Add(Template(R"({"duration": 5})"), Source());
    const Ref<ProbeEffect> delayed = Add(Template(R"({"delay": 1, "duration": 5})"), Source());
    // No frame has run yet, so even the effect without a delay has not started. Of the two
    // matching effects, the one added last is ended.
    receiver->RemoveEffect<ProbeEffect>(false);
    EXPECT_TRUE(delayed->IsEnded() && !early->IsEnded()) << "the newest goes first";
    early->DestroyEffect();
    // A repeated call must change nothing: no deactivation may be counted for it either.
    early->DestroyEffect();
    // Runs well past the one second delay, so a removed effect that still started would be
    // counted.
    Run(2);
    EXPECT_EQ(ProbeEffect::activations, 0);
    EXPECT_EQ(ProbeEffect::deactivations, 0);
    EXPECT_TRUE(receiver->Effects().empty());
}

TEST_F(EffectCycle, TheImpactScalesTheBaseByPowerAndAllByCharge) {
    // The medkit's record has levels to give; the environment's has none.
    const struct {
        ImpactDataId id;
        int level;
        // The amount is (impact * power + levelImpact * level) * charge. Level 0 gives (-20 * 1.5)
        // * 0.5 = -15, and level 2 gives (-30 - 10) * 0.5 = -20; power does not touch the share of
        // the level.
        float expected;
    } cases[] = {{ImpactDataId::Environment, 0, -15}, {ImpactDataId::Medkit, 2, -20}};
    for (const auto& c : cases) {
        const auto source = MakeShared<ImpactSource>(c.id, MakeShared<ImpactOwner>(nullptr), ImpactSourceType::Spell,
                                                     c.level, 0.5f, 1.5f);
        const Ref<ImpactEffect> hit =
            receiver
                ->AddEffectFromPrefab(Template(R"({"impact": -20, "levelImpact": -5})", "Hit", "ImpactEffect"), source)
                .As<ImpactEffect>();
        // No step is needed before reading, because the amount is ready as soon as the effect is
        // added.
        EXPECT_FLOAT_EQ(hit->impact.PureValue(), c.expected) << c.level;
        // The source was handed over with the type Spell. The effect's own reads Effect, and the
        // impact must point to that very one.
        EXPECT_EQ(hit->impact.impactSource, hit->impactSource);
        EXPECT_EQ(hit->impactSource->type, ImpactSourceType::Effect);
    }
}

// Another peer's copy of the actor reads the owner's immunity from its stream.
TEST_F(EffectCycle, TheStreamedImmunityHoldsUntilTheOwnerSaysOtherwiseAndAnEmptyValueMeansNone) {
    Wire wire;
    // The value under key 0 carries the immunity, and a byte of 1 turns it on.
    receiver->SetRegularData(&wire.Of({{0, {1}}}));
    EXPECT_TRUE(receiver->IsImmunity());
    // Key 1 holds a zero that would clear the immunity if it were mistaken for key 0. A null
    // stream must leave the state alone too.
    receiver->SetRegularData(&wire.Of({{1, {0}}}));
    receiver->SetRegularData(nullptr);
    EXPECT_TRUE(receiver->IsImmunity()) << "no news keeps the last word";
    receiver->SetRegularData(&wire.Of({{0, {}}}));
    EXPECT_FALSE(receiver->IsImmunity());
}

TEST_F(EffectCycle, TheLibraryFindsTemplatesByNameAndNamesWhatItLacks) {
    EXPECT_TRUE(EffectLibrary::Find("HitEffect"));
    // A missing key gives an empty reference and a logged error, which is announced here before
    // the lookup that causes it.
    ExpectError("[EffectLibrary] Not found effect key Nothing");
    EXPECT_FALSE(EffectLibrary::Find("Nothing"));
}

} // namespace
} // namespace Torvane
