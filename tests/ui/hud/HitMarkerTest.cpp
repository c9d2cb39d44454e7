#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/ui/graphics/Image.h"
#include "match/MatchFixture.h"
#include "statistics/BattleLog.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/parts/HudParts.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped HUD of the first of two players, as its own peer sees it, with the battle log relaying every blow.
struct HitMarker : MatchFixture, testing::Test {
    HitMarker() {
        for (int i = 0; i < 2; ++i) AddPlayer();
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(players[0]);
        MakeLocal(players[0]);
        game.Step(0.1f);
        fader = hud->Child("Feedback/HitMarker")->FindComponent<CanvasRendererColorFade>();
    }
    // A blow by `by` on `target`, as the battle log tells it.
    void Strike(int by, int target) {
        const auto source =
            MakeShared<ImpactSource>(ImpactDataId::EmberTouch, players[by]->Actor(), ImpactSourceType::Spell);
        const Ref<Health> health = players[target]->health;
        BattleManager::instance->battleLog->Damaged(health, Impact(source, -10), -10);
    }
    float Alpha() const { return hud->Child("Feedback/HitMarker")->FindComponent<Image>()->color.a; }

    Ref<SceneObject> hud;
    Ref<CanvasRendererColorFade> fader;
};

TEST_F(HitMarker, TheLocalPlayersBlowsFlashItAndOthersDoNot) {
    EXPECT_EQ(Alpha(), 0);
    Strike(1, 0);
    EXPECT_EQ(fader->State(), FadeMode::None);
    // Its own self counts too.
    for (const int target : {1, 0}) {
        Strike(0, target);
        EXPECT_EQ(fader->State(), FadeMode::FadeIn) << target;
        game.Step(0.04f);
        EXPECT_GT(Alpha(), 0.2f);
        game.Step(0.1f);
        EXPECT_EQ(fader->State(), FadeMode::FadeOut);
        game.Step(0.5f);
        EXPECT_EQ(fader->State(), FadeMode::None);
        EXPECT_EQ(Alpha(), 0);
    }
}

TEST_F(HitMarker, AHitWhileFadingInGoesOnButOneWhileFadingOutStartsAgain) {
    Strike(0, 1);
    game.Step(0.05f);
    Strike(0, 1);
    // Not restarted: the fade-in ends at its first time.
    game.Step(0.05f);
    EXPECT_EQ(fader->State(), FadeMode::FadeOut);
    Strike(0, 1);
    EXPECT_EQ(fader->State(), FadeMode::FadeIn);
}

} // namespace
} // namespace Torvane
