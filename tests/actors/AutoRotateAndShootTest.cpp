/*
 * Plays a match with one shooter and hand-placed enemies, and checks the choice of a target, the
 * ring beneath it, the quick shot and the aim assist. The fixture gives the shooter a spell slot
 * and counts its presses, so a shot shows in `presses`. `Run` moves time in small steps, which the
 * components need to notice an enemy that was placed, moved or removed. An accepted `TryShoot`
 * starts a sequence over several frames: turn, press the slot once facing, let go when the spell
 * ends.
 */
#include "actors/aim/AimControllers.h"
#include "actors/aim/PlayerAutoRotateAndShoot.h"
#include "actors/input/InputManager.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/render/components/Renderer.h"
#include "match/MatchFixture.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "support/LogGuard.h"
#include "support/PhysicsRig.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A shooter at the origin facing +z, with one spell in one slot, among enemies that the test places.
struct AutoRotateAndShoot : testing::Test {
    AutoRotateAndShoot() {
        AllowError("is not Initiated in network");
        InputManager::SwitchLayer(InputLayerId::Battle);
        PlaceFloor();
        shooter = match.AddPlayer();
        shooter->GetTransform()->SetPosition(Vector3());
        autoShoot = shooter->FindComponent<PlayerAutoRotateAndShoot>();
        aim = shooter->GetPlayerAimController();
        aim->SetEnabled(true);
        controller = shooter->Host()->AddComponent<SpellController>();
        slot = MakeShared<SpellSlot>();
        controller->spellSlots.push_back(slot);
        // No preparation and 0.3 seconds of execution: the waits in the tests below are chosen to
        // outlast this spell.
        const Ref<Spell> spell = match.game
                                     .Spawn(R"({"components": {"Spell": {}, "Readiness": {},
            "Preparation": {"preparationDuration": 0}, "Execution": {"executionDuration": 0.3},
            "Reload": {"cooldown": 0.1}}})")
                                     ->FindComponent<Spell>();
        spell->Init(MakeShared<ImpactOwner>(shooter->FindComponent<ActorEntity>()));
        slot->InsertSpell(spell);
        controller->OnSlotPressed.Add([this](SpellSlot&) { ++presses; });
        autoShoot->spellController = controller;
        autoShoot->SetEnabled(true);
        // Gives the new components time to start before a test places its enemies.
        Run(0.5f);
    }

    Ref<PlayerController> Enemy(Vector3 position) {
        const Ref<PlayerController> enemy = match.AddPlayer();
        enemy->GetTransform()->SetPosition(position);
        return enemy;
    }
    void Run(float seconds) {
        // Repeated subtraction of 0.02 leaves a rounding rest, and the small bound keeps that from
        // costing an extra step. A time that is no multiple is rounded up: 0.05 runs three steps.
        for (; seconds > 0.0001f; seconds -= 0.02f) match.game.Step(0.02f);
    }
    static Ref<EffectReceiver> Receiver(const Ref<PlayerController>& player) {
        return player ? player->FindComponent<EffectReceiver>() : nullptr;
    }

    MatchFixture match;
    Ref<PlayerController> shooter;
    Ref<PlayerAutoRotateAndShoot> autoShoot;
    Ref<PlayerAimController> aim;
    Ref<SpellController> controller;
    Shared<SpellSlot> slot;
    int presses = 0;
};

TEST_F(AutoRotateAndShoot, ChoosesTheNearestVisibleEnemyInFrontWithinItsReach) {
    const struct {
        Vector3 position;
        // In order: straight ahead; almost 89 degrees to the side, which still counts as in front;
        // behind; beyond the reach; and ahead but invisible.
        bool visible, chosen;
    } cases[] = {
        {{0, 0, 5}, true, true},   {{5, 0, 0.1f}, true, true}, {{0, 0, -5}, true, false},
        {{0, 0, 12}, true, false}, {{0, 0, 5}, false, false},
    };
    for (const auto& c : cases) {
        const Ref<PlayerController> enemy = Enemy(c.position);
        enemy->isVisible = c.visible;
        Run(0.02f);
        EXPECT_EQ(autoShoot->FindTarget() == Receiver(enemy), c.chosen) << c.position.x << " " << c.position.z;
        enemy->Host()->Destroy();
        // Lets the removal take effect, so that the next case has its enemy alone.
        Run(0.02f);
    }
    Enemy({1, 0, 8});
    // About 4.5 away, against 8.1 for the other one.
    const Ref<PlayerController> near = Enemy({-2, 0, 4});
    Run(0.2f);
    EXPECT_EQ(autoShoot->FindTarget(), Receiver(near));
    EXPECT_EQ(autoShoot->CurrentTarget(), Receiver(near));
}

// The red ring marks the target only: never the shooter's own feet while nobody stands in front.
TEST_F(AutoRotateAndShoot, TheTargetRingShowsOnlyUnderATarget) {
    ASSERT_TRUE(autoShoot->currentTargetTelegraph);
    const Ref<SceneObject> ring = autoShoot->currentTargetTelegraph->Host();
    EXPECT_FALSE(ring->IsActive()) << "no target yet";
    const Ref<PlayerController> enemy = Enemy({1, 0, 6});
    Run(0.2f);
    ASSERT_TRUE(ring->IsActive());
    EXPECT_LT(Distance(ring->GetTransform()->Position(), enemy->GetTransform()->Position()), 0.01f);
    enemy->GetTransform()->SetPosition({2, 0, 7});
    // A single step must do here, as the ring follows a target it already has. Finding or losing
    // one is given 0.2 seconds.
    Run(0.02f);
    EXPECT_LT(Distance(ring->GetTransform()->Position(), Vector3(2, 0, 7)), 0.01f) << "it follows the target";
    enemy->GetTransform()->SetPosition({0, 0, -6});
    Run(0.2f);
    EXPECT_FALSE(ring->IsActive()) << "the target went behind";
}

TEST_F(AutoRotateAndShoot, AQuickTapTurnsToTheTargetFiresOnceFacingAndLetsGoWhenTheSpellEnds) {
    // Nobody is there to shoot at yet, so the shot is refused.
    EXPECT_FALSE(autoShoot->TryShoot(*slot));
    // About 80 degrees to the right, too far to turn in one frame, which leaves time to see the
    // slot wait.
    const Ref<PlayerController> enemy = Enemy({6, 0, 1});
    Run(0.2f);
    ASSERT_TRUE(autoShoot->HasTarget());
    ASSERT_TRUE(autoShoot->TryShoot(*slot));
    // Refused because the first sequence is still running; a second tap does not restart it.
    EXPECT_FALSE(autoShoot->TryShoot(*slot));
    EXPECT_TRUE(aim->forcedToRotate);
    // The first frame still faces away: the slot waits.
    Run(0.02f);
    EXPECT_EQ(presses, 0);
    // A nearer enemy does not take the target while the sequence runs.
    Enemy({3, 0, 1});
    // Enough to finish the turn and press the slot, with the spell still running afterwards.
    Run(0.3f);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(autoShoot->CurrentTarget(), Receiver(enemy));
    EXPECT_GT(shooter->GetTransform()->Forward().x, 0.9f);
    // Outlasts the execution. The sequence must then end by itself, free the yaw and not press a
    // second time.
    Run(0.5f);
    EXPECT_FALSE(autoShoot->IsShoot());
    EXPECT_FALSE(aim->forcedToRotate);
    EXPECT_EQ(presses, 1);
}

TEST_F(AutoRotateAndShoot, ATargetGoneWhileThePlayerTurnsEndsTheShotUnfiredAndFreesTheYaw) {
    const Ref<PlayerController> enemy = Enemy({6, 0, 1});
    Run(0.2f);
    ASSERT_TRUE(autoShoot->TryShoot(*slot));
    Run(0.02f);
    // Removed immediately, while the turn is still under way and the slot has not been pressed.
    enemy->Host()->DestroyNow();
    Run(0.05f);
    EXPECT_FALSE(autoShoot->IsShoot());
    EXPECT_FALSE(aim->forcedToRotate);
    EXPECT_EQ(presses, 0);
}

TEST_F(AutoRotateAndShoot, NoQuickFireWhileDowned) {
    Enemy({0, 0, 4});
    Run(0.2f);
    // Proves that a target is there, so the refusal below comes from being downed.
    ASSERT_TRUE(autoShoot->HasTarget());
    const Ref<Health> health = shooter->FindComponent<Health>();
    // With this set, the deadly impact leads to the downed state that the test needs; the
    // assertion below confirms it.
    health->allowPreDeath = true;
    health->RpcReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -1000));
    ASSERT_TRUE(health->IsPreDeath());
    EXPECT_FALSE(autoShoot->TryShoot(*slot));
    EXPECT_EQ(presses, 0);
}

// The aim assist of the same shooter, whose aim ray runs from a metre above its feet along +z.
TEST_F(AutoRotateAndShoot, TheAimAssistFocusesTheEnemyNearestTheAimRayAndKeepsItWhileItStaysInSight) {
    const Ref<ConsoleAimHelper> helper = shooter->Host()->Child("AimHelper")->FindComponent<ConsoleAimHelper>();
    helper->SetEnabled(true);
    int focused = 0;
    helper->OnTargetFocused.Add([&] { ++focused; });
    // The ray runs along x = 0, so `a` is 0.2 beside it and `b` 0.4. `a` must win although `b`
    // stands closer to the shooter, at 5 against 8.
    const Ref<PlayerController> a = Enemy({0.2f, 0, 8}), b = Enemy({-0.4f, 0, 5});
    Run(0.1f);
    EXPECT_EQ(helper->Target().As<EffectReceiver>(), Receiver(a));
    // Now `b` is nearer to the ray, at 0.05, but the focus is held as long as `a` stays in sight.
    b->GetTransform()->SetPosition({0.05f, 0, 5});
    Run(0.1f);
    EXPECT_EQ(helper->Target().As<EffectReceiver>(), Receiver(a));
    // Counts changes of focus, not frames: keeping the same target raises nothing more.
    EXPECT_EQ(focused, 1);
    // Once the focus leaves the corridor, the nearest one left takes it.
    a->GetTransform()->SetPosition({3, 0, 8});
    Run(0.1f);
    EXPECT_EQ(helper->Target().As<EffectReceiver>(), Receiver(b));
    a->Host()->Destroy();
    b->Host()->Destroy();
    Run(0.1f);
    EXPECT_FALSE(helper->GotTarget());
}

} // namespace
} // namespace Torvane
