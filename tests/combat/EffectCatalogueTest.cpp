/*
 * Puts shipped effects on a shipped player and checks what they do to movement, casting and
 * health, and that they give back what they took. The fixture takes a snapshot of the untouched
 * actor, and tests compare a later one with it after effects have ended. Effects act over game
 * steps, so a test adds an effect, runs for a while, checks, and calls Settle before it measures
 * anything new. Most effects are looked up by name in the library; the slow test builds its own
 * from a template.
 */
#include "actors/aim/AimControllers.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectLibrary.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "net/replication/values/DataHelper.h"
#include "shell/BattleManager.h"
#include "spells/controller/SpellController.h"
#include "support/LogGuard.h"
#include "support/NetworkParts.h"
#include "support/TestGame.h"
#include "visuals/ik/FootIKSmooth.h"

#include <gmock/gmock.h>

#include <cmath>

namespace Torvane {
namespace {

// What an effect may change on the actor and must give back when it ends.
struct Traces {
    // The lists are compared by their size, so an effect that adds a modifier or a blocker and
    // forgets to remove it shows as one too many.
    size_t speedModifiers, jumpModifiers, moveBlockers, jumpBlockers, addForceBlockers, forceBlockers,
        interactionBlockers, castBlockers;
    float maximum;
    bool modifiesImpacts;

    // The defaulted comparison takes in any field added later, but PrintTo does not: a new field
    // must be added there too, or a failure may print two snapshots that look alike.
    bool operator==(const Traces&) const = default;
    friend void PrintTo(const Traces& t, std::ostream* out) {
        *out << "speed " << t.speedModifiers << ", jump " << t.jumpModifiers << ", move blockers " << t.moveBlockers
             << ", jump blockers " << t.jumpBlockers << ", add-force blockers " << t.addForceBlockers
             << ", force blockers " << t.forceBlockers << ", interaction blockers " << t.interactionBlockers
             << ", cast blockers " << t.castBlockers << ", maximum " << t.maximum
             << (t.modifiesImpacts ? ", modifies impacts" : "");
    }
};

// The shipped player on the proving ground, a copy that this peer does not own but moves here.
class Catalogue : public testing::Test {
protected:
    // The hub is instantiated before the player. The snapshot comes last, after a second of game
    // time, so that the fall onto the ground is not part of it.
    Catalogue() {
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        player = PlaceShippedPlayer();
        game.Step(1);
        receiver = player->effectReceiver;
        movement = player->movementController;
        before = Now();
    }

    Traces Now() const {
        // The slow of a take-off is the walk's own, and ends on landing, which a dead body may never do.
        const size_t takeOff = std::ranges::count(movement->ActorMoveForce()->SpeedModifiers, "DirectionSpeedModifier",
                                                  &SpeedModifier::name);
        // The take-off slow is subtracted: with two modifiers of which one is
        // "DirectionSpeedModifier", the count is 1. The health maximum is rounded to hundredths,
        // so that the float error left by raising and lowering it does not count as a trace.
        return {movement->ActorMoveForce()->SpeedModifiers.size() - takeOff,
                movement->jumpSpeedModifiers.size(),
                movement->actorMoveBlockers.size(),
                movement->jumpBlockers.size(),
                movement->movement->moveAddForceBlockers.size(),
                movement->movement->moveForceBlockers.size(),
                player->FindComponent<InteractionHandler>()->interactionBlockers.size(),
                player->FindComponent<SpellController>()->ActiveSpellBlockers().size(),
                std::round(player->health->healthBar.MaxHealthPoints() * 100) / 100,
                !player->health->ModifyImpact.IsEmpty()};
    }
    // Builds a source without an owner. Delay and duration are set only when given; without them
    // an effect keeps to the times of its own prefab.
    static ImpactSourceRef Source(std::optional<float> delay = {}, std::optional<float> duration = {}) {
        const auto source = MakeShared<ImpactSource>(ImpactDataId::Environment, MakeShared<ImpactOwner>(nullptr),
                                                     ImpactSourceType::Spell);
        if (delay) source->AddOrUpdateParameter(ImpactSourceParameter::Delay, *delay);
        if (duration) source->AddOrUpdateParameter(ImpactSourceParameter::Duration, *duration);
        return source;
    }
    // Steps one fixed step at a time, as effects and forces advance by it. Zero seconds makes no
    // step at all, which the "before its start" case relies on, and a remainder shorter than a
    // step still takes a whole one.
    void Run(float seconds) {
        for (; seconds > 0; seconds -= Time::FixedStep) game.Step(Time::FixedStep);
    }
    // Back on the ground where it stood, once the pushes that outlast their effects have run out.
    void Settle() {
        // The player is put back first and then stepped until it is grounded with no pushes left,
        // or for three seconds at most. A dead body may never count as grounded, so the limit is
        // what ends the loop for it.
        player->GetTransform()->SetPosition(Vector3(0, 0.5f, 0));
        for (float t = 0; t < 3; t += Time::FixedStep) {
            game.Step(Time::FixedStep);
            if (movement->IsGrounded() && movement->movement->FindForces<AntiGravityMoveForce>().empty() &&
                movement->movement->FindForces<TemporaryMoveForce>().empty())
                break;
        }
    }
    // How far the player walks in a second.
    float Walk() {
        // Only the ground distance counts, so a rise or fall on the way adds nothing. The call
        // itself takes a second of game time, which runs off the duration of any effect that is
        // on.
        const Vector3 start = player->GetTransform()->Position();
        for (float t = 0; t < 1; t += Time::FixedStep) {
            movement->MoveForward();
            game.Step(Time::FixedStep);
        }
        const Vector3 end = player->GetTransform()->Position();
        return Distance(Vector2(start.x, start.z), Vector2(end.x, end.z));
    }

    TestGame game;
    Traces before;
    Ref<PlayerController> player;
    Ref<EffectReceiver> receiver;
    Ref<MovementController> movement;
};

TEST_F(Catalogue, EveryShippedEffectEndedAtAnyMomentLeavesTheActorAsItWas) {
    AllowError("[Effect Receiver]");
    struct Moment {
        const char* name;
        std::optional<float> delay, duration;
        float runFor;
    };
    // Run times are chosen against the times given: 0 seconds ends the effect before a single
    // step, 0.5 falls within a delay of 1, and 0.5 without a delay is halfway through a duration
    // of 1.
    const Moment moments[] = {{"before its start", {}, 1, 0}, {"in its delay", 1, 1, 0.5f}, {"midway", {}, 1, 0.5f}};
    for (const Ref<EffectBase>& effect : game.Hub().gameData->effectLibrary->effectPrefabs) {
        for (const Moment& moment : moments) {
            const Ref<EffectBase> instance =
                receiver->AddEffectFromPrefab(effect, Source(moment.delay, moment.duration));
            Run(moment.runFor);
            // The effect may have ended by itself during the run, which leaves the reference
            // empty. The call after it clears whatever else is still on the receiver.
            if (instance) instance->DestroyEffect();
            receiver->RemoveAllEffects();
            Settle();
            EXPECT_EQ(Now(), before) << effect->Name() << " ended " << moment.name;
        }
    }
    // Now the whole library acts at once. The effects are given 4 seconds and the actor dies after
    // 1, so it is death that ends those still running and not their time.
    for (const Ref<EffectBase>& effect : game.Hub().gameData->effectLibrary->effectPrefabs)
        receiver->AddEffectFromPrefab(effect, Source({}, 4));
    Run(1);
    player->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    Settle();
    EXPECT_TRUE(receiver->Effects().empty()) << "death ends them all";
    EXPECT_EQ(Now(), before) << "and each gave back what it took";
}

TEST_F(Catalogue, TwoQuarterSlowsLeaveNineSixteenthsOfTheSpeed) {
    // The free walk is measured first, as the slows last five seconds once they are on.
    const float free = Walk();
    const Ref<EffectBase> slow = game.Template(R"({"name": "Slow", "components": {"MoveDeceleration":
        {"duration": 5, "deceleration": 0.25}}})")
                                     ->FindComponent<EffectBase>();
    receiver->AddEffectFromPrefab(slow, Source());
    receiver->AddEffectFromPrefab(slow, Source());
    game.Step(Time::FixedStep);
    // Slows multiply: 0.75 times 0.75 is 0.5625. Slows that added up would leave 0.5, which is
    // outside the tolerance of 0.03.
    EXPECT_NEAR(Walk() / free, 0.5625f, 0.03f);
}

TEST_F(Catalogue, TheThirdMergedChillEndsItselfAndARootHoldsTheActor) {
    AllowError("[Effect Receiver]");
    // A step after each hit lets the effect start before the next one arrives to be merged with
    // it.
    for (int hit = 0; hit < 2; ++hit) {
        receiver->AddEffectFromPrefab(EffectLibrary::Find("Chill"), Source());
        game.Step(Time::FixedStep);
    }
    EXPECT_THAT(receiver->Effects(), testing::SizeIs(1)) << "the second merged into the first";
    receiver->AddEffectFromPrefab(EffectLibrary::Find("Chill"), Source());
    game.Step(Time::FixedStep);
    EXPECT_TRUE(receiver->Effects().empty()) << "the third froze the actor and ended the slow";

    receiver->AddEffectFromPrefab(EffectLibrary::Find("Root"), Source());
    game.Step(Time::FixedStep);
    EXPECT_LT(Walk(), 0.05f) << "a root refuses move input";
    // The walk above has already used a second of the root, and these 1.5 seconds outlast the rest
    // of it.
    Run(1.5f);
    EXPECT_GT(Walk(), 5);
}

TEST_F(Catalogue, AChargingDashStopsAtAWallWithinHalfAUnitAndRunsOnInTheOpen) {
    // Gives whether the dash is still in force a tenth of a second after it was added. A dash that
    // ended and was destroyed leaves an empty reference, which counts as stopped.
    const auto dash = [&] {
        const Ref<EffectBase> instance = receiver->AddEffectFromPrefab(EffectLibrary::Find("ChargingDash"), Source());
        Run(0.1f);
        return instance && !instance->IsEnded();
    };
    EXPECT_TRUE(dash()) << "nothing ahead";
    // The first dash has moved the player, so it is ended and the player set back before the wall
    // is placed relative to the body.
    receiver->RemoveAllEffects();
    Settle();
    const Ref<SceneObject> wall = game.Spawn(R"({"layer": "Environment", "components": {
        "BoxCollider": {"size": [4, 4, 0.2]}}})");
    const Ref<Transform> body = player->GetTransform();
    // Raised by 1, the wall of height 4 reaches from 1 below the actor's position to 3 above it,
    // so it stands across the dash at any height of the body.
    wall->GetTransform()->SetPosition(body->Position() + body->Forward() * 0.45f + Vector3(0, 1, 0));
    game.Step(Time::FixedStep);
    EXPECT_FALSE(dash()) << "a wall 0.45 ahead";
    // Nothing was removed by hand here: the dash has to clear its own traces when the wall stops
    // it.
    EXPECT_EQ(Now(), before) << "and it let go at once";
}

TEST_F(Catalogue, ARootTakesAwayALiftingTossAndATornadoCarriesTheActorUpThirteen) {
    AllowError("[Effect Receiver]");
    receiver->AddEffectFromPrefab(EffectLibrary::Find("Uplift"), Source());
    Run(0.1f);
    // The height is kept while the toss still pushes. After the root the actor must be below it,
    // which shows that the push is gone and gravity acts again.
    const float lifted = player->GetTransform()->Position().y;
    EXPECT_FALSE(movement->movement->FindForces<AntiGravityMoveForce>().empty());
    receiver->AddEffectFromPrefab(EffectLibrary::Find("Root"), Source());
    game.Step(Time::FixedStep);
    EXPECT_TRUE(movement->movement->FindForces<AntiGravityMoveForce>().empty()) << "the root took the push away";
    Run(0.2f);
    EXPECT_LT(player->GetTransform()->Position().y, lifted) << "and the actor falls";
    receiver->RemoveAllEffects();
    Settle();

    // Measured anew after settling, so the thirteen units of the tornado are counted from the
    // ground and not from the toss before it.
    const float ground = player->GetTransform()->Position().y;
    receiver->AddEffectFromPrefab(EffectLibrary::Find("Tornado"), Source());
    Run(2);
    EXPECT_NEAR(player->GetTransform()->Position().y - ground, 13, 0.6f);
    EXPECT_FALSE(movement->movement->moveForceBlockers.empty()) << "no force or gravity while carried";
}

// The feet stop following the ground while a dash that says so carries the player, and only then.
TEST_F(Catalogue, ADashThatSwitchesFootPlacementOffHoldsItOffUntilItEnds) {
    const Ref<FootIKSmooth> feet = player->FindInChildren<FootIKSmooth>();
    ASSERT_TRUE(feet);
    receiver->AddEffectFromPrefab(EffectLibrary::Find("Uplift"), Source());
    game.Step(Time::FixedStep);
    EXPECT_TRUE(feet->FootIkList().empty()) << "a toss leaves the feet alone";
    const Ref<EffectBase> dash = receiver->AddEffectFromPrefab(EffectLibrary::Find("Dash"), Source());
    game.Step(Time::FixedStep);
    // The list holds the effect itself, so what switched the feet off can be told apart from
    // another dash, and its end takes out its own entry only.
    EXPECT_THAT(feet->FootIkList(), testing::ElementsAre(dash));
    receiver->RemoveAllEffects();
    game.Step(Time::FixedStep);
    EXPECT_TRUE(feet->FootIkList().empty());
}

// Where the player has gone on the ground since `from`.
Vector3 GroundMove(Vector3 to, Vector3 from) { return {to.x - from.x, 0, to.z - from.z}; }

TEST_F(Catalogue, AShiftDashWithoutInputGoesStraightBackAndAVortexDashReachesItsPointInTheEffectsTime) {
    const Ref<Transform> body = player->GetTransform();
    // Not const, as the second dash starts from where the player has settled and is measured from
    // there.
    Vector3 start = body->Position();
    receiver->AddEffectFromPrefab(EffectLibrary::Find("ShiftDash"), Source());
    Run(0.3f);
    const Vector3 moved = GroundMove(body->Position(), start);
    EXPECT_GT(Magnitude(moved), 2);
    // Both directions have length one, so their dot product is the cosine of the angle between
    // them: above 0.99 is within about eight degrees of straight back.
    EXPECT_GT(Dot(Normalized(moved), -body->Forward()), 0.99f) << "straight back, still facing ahead";
    Settle();

    // Four units ahead of the centre, with an effect of 0.2 s against the dash's own 0.3 s.
    start = body->Position();
    const ImpactSourceRef vortex = Source({}, 0.2f);
    // The point is set out from the receiver's target position, not from the body's own.
    // GroundMove leaves height out, so a difference in height between the two does not disturb the
    // distances below.
    const Vector3 point = receiver->GetTargetPosition() + body->Forward() * 4.f;
    vortex->AddOrUpdateParameter(ImpactSourceParameter::Position, DataHelper::ToArray(point));
    receiver->AddEffectFromPrefab(EffectLibrary::Find("VortexDash"), vortex);
    Run(0.1f);
    // Four units in 0.2 seconds makes 2 after 0.1. At the dash's own 0.3 seconds it would be about
    // 1.33, which the tolerance of 0.4 rules out.
    EXPECT_NEAR(Magnitude(GroundMove(body->Position(), start)), 2, 0.4f) << "halfway in half the time";
    // In total 0.4 seconds, twice the effect's time: the player must have stopped at the point and
    // not flown on past it.
    Run(0.3f);
    EXPECT_NEAR(Magnitude(GroundMove(body->Position(), start)), 4, 0.5f) << "and there when the effect ends";
}

TEST_F(Catalogue, ASelfTossPushesAwayFromTheAimUnlessTheAimPointsUpYetActivatesEitherWay) {
    const Ref<BaseAimController> aim = player->GetActorComponent<BaseAimController>();
    // A positive pitch looks down and a negative one up. At 20 the toss pushes, at -0.5 the aim is
    // nearly level and it still does, and at -10 it does not.
    for (const auto& [pitch, pushes] : {std::pair{20.f, true}, std::pair{-0.5f, true}, std::pair{-10.f, false}}) {
        aim->SetTargetRotationValue({pitch, aim->TargetRotation().y});
        const Ref<EffectBase> recoil =
            receiver->AddEffectFromPrefab(EffectLibrary::Find("FireHandsRecoil"), Source({}, 1));
        bool activated = false;
        // Adding the listener after the effect is soon enough, because the activation is only
        // expected in the step that follows.
        recoil->Activated.Add([&] { activated = true; });
        game.Step(Time::FixedStep);
        const auto pushed = movement->movement->FindForces<AntiGravityMoveForce>();
        EXPECT_EQ(!pushed.empty(), pushes) << pitch;
        if (!pushed.empty()) {
            // The push runs against the look direction, so a player who aims down is thrown up and
            // back.
            EXPECT_GT(Dot(pushed.front()->direction, -aim->LookDirection()), 0.99f) << pitch;
        }
        EXPECT_TRUE(activated) << pitch;
        receiver->RemoveAllEffects();
        Settle();
    }
}

TEST_F(Catalogue, AGeyserLiftWithNoGeyserNearPushesNothingAndSaysNothingYetRunsItsDuration) {
    const Ref<EffectBase> lift = receiver->AddEffectFromPrefab(EffectLibrary::Find("GeyserLift"), Source());
    bool activated = false;
    lift->Activated.Add([&] { activated = true; });
    Run(0.2f);
    // Unlike the self toss above, which activates even without a push, a lift that finds no geyser
    // does not raise the event.
    EXPECT_FALSE(activated);
    EXPECT_TRUE(movement->movement->FindForces<AntiGravityMoveForce>().empty());
    EXPECT_FALSE(lift->IsEnded()) << "it lasts 0.45 s";
    // 0.6 seconds in total, past the 0.45 that the effect lasts, so it has ended by its own time.
    Run(0.4f);
    EXPECT_TRUE(receiver->Effects().empty());
}

// A storm's silence holds while its victim stays within its radius and half a unit more.
TEST_F(Catalogue, AStormsSilenceHoldsWithinHalfAUnitBeyondItsRadiusAndEndsFurther) {
    const Vector3 at = player->GetTransform()->Position();
    const ImpactSourceRef storm = Source();
    // The storm's centre is 3.4 away with a radius of 3, so the victim stands 0.4 outside, within
    // the half unit allowed.
    storm->AddOrUpdateParameter(ImpactSourceParameter::Position, DataHelper::ToArray(at + Vector3(3.4f, 0, 0)));
    storm->AddOrUpdateParameter(ImpactSourceParameter::Radius, 3.f);
    storm->AddOrUpdateParameter(ImpactSourceParameter::LifeTime, 1.5f);
    receiver->AddEffectFromPrefab(EffectLibrary::Find("LightningSilence"), storm);
    const Ref<SpellController> spells = player->FindComponent<SpellController>();
    Run(0.2f);
    EXPECT_THAT(spells->ActiveSpellBlockers(), testing::Contains(SpellBlockerId::Silence)) << "0.4 beyond";
    // Moving 0.2 away from the storm makes the distance 3.6, which is 0.6 beyond the radius.
    // Little more than 0.2 of the storm's 1.5 seconds has passed, so it is the distance that ends
    // the silence.
    player->GetTransform()->SetPosition(at - Vector3(0.2f, 0, 0));
    game.Step(Time::FixedStep);
    game.Step(Time::FixedStep);
    EXPECT_TRUE(receiver->Effects().empty()) << "0.6 beyond";
    EXPECT_EQ(Now(), before);
}

// The player's status bar shows the icon of the strongest effect on them: every effect that may be shown has one.
TEST(EffectIcons, EveryEffectThatTheStatusBarMayShowHasItsIcon) {
    TestGame game;
    // The shipped library is read directly and nothing is put on a player. Effects that are not
    // displayed or have a negative priority are passed over, as they need no icon.
    for (const Ref<EffectBase>& effect : Load<EffectLibrary>("effects/library")->effectPrefabs)
        if (effect->displayOnStatusBar && effect->indicationPriority >= 0) {
            EXPECT_TRUE(effect->effectIco) << effect->Name();
        }
}

} // namespace
} // namespace Torvane
