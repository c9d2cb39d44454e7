#include "ui/hud/feedback/ImpactFeedback.h"
#include "combat/health/Health.h"
#include "engine/scene/World.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchFixture.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/health/HitNumber.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped HUD of the first of three players, who are no one's allies.
struct ImpactFeedback : MatchFixture, testing::Test {
    ImpactFeedback() {
        for (int i = 0; i < 3; ++i) AddPlayer();
        for (const Ref<PlayerController>& player : players) {
            // As the network does for all the parts of a view.
            player->FindComponent<ImpactDrawing>()->OnNetworkObjectInitialize();
            player->health->healthBar.OverrideMaxHealthPoints(100);
            player->health->healthBar.SetCurrentHealthPoints(100);
        }
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(players[0]);
        Registry()->onLocalPlayerSpawned.InvokeEvent(players[0]);
        game.Step(Time::FixedStep);
    }

    // `by` hits `target` for `value`, of which the bars took `applied`; unless `onBars` is false, they show it.
    void Hit(const Ref<PlayerController>& by, const Ref<PlayerController>& target, float value, float applied,
             bool onBars = true) {
        const auto source =
            by ? MakeShared<ImpactSource>(ImpactDataId::EmberTouch, by->Actor(), ImpactSourceType::Spell)
               : ImpactSource::Environment(nullptr);
        const Ref<Health> health = target->health;
        if (onBars && applied < 0)
            health->healthBar.SetCurrentHealthPoints(health->healthBar.CurrentHealthPoints() + applied);
        health->ImpactReceived(health, Impact(source, value), applied);
    }

    std::vector<Ref<HitNumber>> Numbers() const { return hud->Child("Dynamic")->FindAllInChildren<HitNumber>(); }
    Ref<ImpactUIController> Directions() const {
        return hud->Child("Feedback/Directions")->FindComponent<ImpactUIController>();
    }
    Ref<Image> Mask() const { return hud->Child("HitMask")->FindComponent<Image>(); }

    Ref<SceneObject> hud;
};

// Whatever can be hurt tells the HUD of its hits, so that the local player sees a number on everything he hits.
TEST(ImpactFeedbackContent, EverythingThatCanBeHurtRelaysItsImpacts) {
    World world;
    int hurtable = 0;
    for (const std::string& id : world.GetContent().List("")) {
        const Ref<SceneObject> object = Load<Object>(id).As<SceneObject>();
        if (!object) continue;
        for (const Ref<Health>& health : object->FindAllInChildren<Health>(Inactive::Include)) {
            ++hurtable;
            EXPECT_TRUE(health->FindComponent<ImpactDrawing>()) << id << ": " << health->Host()->Name();
        }
    }
    EXPECT_GE(hurtable, 8) << "the player, the creatures, the dummies and the ward";
}

TEST_F(ImpactFeedback, NumbersShowTheDamageThePlayerDealsAndTheHealsOfThePlayerAlone) {
    const struct {
        int by, target;
        float value, applied;
        bool shown;
    } cases[] = {
        {0, 1, -30, -30, true}, {1, 0, -30, -30, false}, {1, 2, -30, -30, false},
        {0, 0, 20, 20, true},   {1, 1, 20, 20, false},   {0, 1, 15, 0, true},
    };
    for (const auto& hit : cases) {
        for (const Ref<HitNumber>& number : Numbers()) number->Host()->DestroyNow();
        Hit(players[hit.by], players[hit.target], hit.value, hit.applied);
        EXPECT_EQ(Numbers().size(), hit.shown ? 1u : 0u) << hit.by << " on " << hit.target << " for " << hit.value;
    }
}

TEST_F(ImpactFeedback, ADamageNumberReddensWithTheShareOfHealthThatTheTargetHasLost) {
    // Left with half of both bars together.
    players[1]->health->extraHealthBar.OverrideMaxHealthPoints(100);
    players[1]->health->extraHealthBar.SetCurrentHealthPoints(100);
    Hit(players[0], players[1], -100, -100);
    ASSERT_EQ(Numbers().size(), 1u);
    // Halfway along the template's curve from its near white to its red.
    const Ref<Label> text = Numbers()[0]->Host()->Child("Text")->FindComponent<Label>();
    EXPECT_EQ(text->Text(), "<color=#FF9782>100</color>");
}

TEST_F(ImpactFeedback, ADamageNumberLivesAndGrowsWithItsAmountAndAHealStaysSmall) {
    const struct {
        float applied, lifeTime, scale;
    } cases[] = {{-20, 1, 1}, {-60, 2, 1.5f}, {-5, 1, 0.5f}};
    for (const auto& [applied, lifeTime, scale] : cases) {
        Hit(players[0], players[1], applied, applied);
        const Ref<HitNumber> number = Numbers().back();
        EXPECT_FLOAT_EQ(number->LifeTime(), lifeTime) << applied;
        EXPECT_FLOAT_EQ(number->GetTransform()->LocalScale().x, scale) << applied;
    }
    Hit(players[0], players[0], 10, 10);
    EXPECT_FLOAT_EQ(Numbers().back()->GetTransform()->LocalScale().x, HitNumber::ConstHealRectScale);
    // Each takes itself away when its clip has played.
    game.Step(2.5f);
    EXPECT_TRUE(Numbers().empty());
}

// A heal number stays over the point where it began while a damage number arcs away; a number whose point falls
// behind the camera goes at once.
TEST_F(ImpactFeedback, AHealNumberStaysPutADamageNumberArcsAndBehindTheCameraBothGo) {
    const Ref<SceneObject> camera =
        Instantiate(Load<SceneObject>("camera/battle_camera"), Vector3(3, 2, -10), Quaternion());
    game.Step(Time::FixedStep);
    Hit(players[0], players[0], 10, 10);
    Hit(players[0], players[1], -20, -20);
    const std::vector<Ref<HitNumber>> numbers = Numbers();
    ASSERT_EQ(numbers.size(), 2u);
    const Ref<HitNumber> heal =
        numbers[0]->LifeTime() == 1 && numbers[0]->GetTransform()->LocalScale().x < 0.6f ? numbers[0] : numbers[1];
    const Ref<HitNumber> damage = heal == numbers[0] ? numbers[1] : numbers[0];
    game.Step(0.02f);
    const Vector3 healAt = heal->GetTransform()->Position(), damageAt = damage->GetTransform()->Position();
    game.Step(0.3f);
    EXPECT_EQ(heal->GetTransform()->Position(), healAt);
    EXPECT_GT(damage->GetTransform()->Position().x, damageAt.x) << "off to the screen's right";
    EXPECT_GT(damage->GetTransform()->Position().y, damageAt.y) << "rising on its arc";

    camera->GetTransform()->SetPosition({3, 2, 10});
    game.Step(0.02f);
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(ImpactFeedback, EachAttackerGetsOneArrowThatRepeatedHitsKeepAlive) {
    Hit(players[1], players[0], -40, -40);
    Hit(players[2], players[0], -40, -40);
    game.Step(0.6f);
    Hit(players[1], players[0], -40, -15);
    game.Step(Time::FixedStep);
    EXPECT_EQ(Directions()->DamageDirections().size(), 2u);
    EXPECT_EQ(Directions()->Host()->ChildCount(), 2u);
    // The second attacker's arrow runs out first; the renewed one lasts a second from its last hit.
    game.Step(0.5f);
    EXPECT_EQ(Directions()->DamageDirections().size(), 1u);
    EXPECT_TRUE(Directions()->DamageDirections().contains(players[1]->NetId()));
    game.Step(0.6f);
    EXPECT_TRUE(Directions()->DamageDirections().empty());
}

TEST_F(ImpactFeedback, TheMaskStartsAtTheHealthThresholdWithAnAlphaForEachPercentBelowIt) {
    const struct {
        float applied, alpha;
        bool shown;
    } cases[] = {{-20, 0, false}, {-25, 0, true}, {-50, 0.5f, true}};
    // The mask adds what the bars took to the points that they hold when it hears of the hit.
    for (const auto& [applied, alpha, shown] : cases) {
        Hit(players[1], players[0], applied, applied, false);
        EXPECT_EQ(Mask()->IsEnabled(), shown) << applied;
        if (shown) {
            EXPECT_NEAR(Mask()->color.a, alpha, 1e-5f) << applied;
        }
    }
    // With the bars above the threshold, the mask holds for its time and then fades away.
    game.Step(2.1f);
    EXPECT_TRUE(Mask()->IsEnabled());
    game.Step(0.5f);
    EXPECT_FALSE(Mask()->IsEnabled());
}

TEST_F(ImpactFeedback, DamageFromNoOneDrawsNoArrowAndBeforeAnyAttackerTheMaskIsFull) {
    Hit(nullptr, players[0], -5, -5);
    EXPECT_TRUE(Directions()->DamageDirections().empty());
    EXPECT_TRUE(Mask()->IsEnabled());
    EXPECT_FLOAT_EQ(Mask()->color.a, 1);
}

} // namespace
} // namespace Torvane
