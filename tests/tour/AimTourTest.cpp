#include "actors/aim/PlayerAutoRotateAndShoot.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "shell/BattleManager.h"
#include "support/HamletPair.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The mage in the hamlet with an enemy a few strides ahead: the red ring under the enemy marks whom a quick tap turns
// to.
TEST(AimTour, TheQuickFireTargetStandsOnARedRing) {
    TestGame game;
    const HamletPair hamlet(game, {0, 5, -50}, Euler(0, 200, 0));
    ASSERT_TRUE(hamlet.ready);
    const Ref<PlayerController> mine = hamlet.mine, other = hamlet.other;
    const Ref<PlayerAutoRotateAndShoot> quickFire = mine->FindComponent<PlayerAutoRotateAndShoot>();
    quickFire->SetEnabled(true);
    ASSERT_TRUE(game.StepUntil([&] { return quickFire->HasTarget(); }, 3));
    EXPECT_EQ(quickFire->CurrentTarget(), other->FindComponent<EffectReceiver>());
    game.Step(0.5f);
    const Ref<Transform> view = mine->cameraSnapGroup->CurrentSnapPoint()->GetTransform();
    hamlet.camera->GetTransform()->SetPose(view->Position(), view->Rotation());
    game.Step(0.1f);
    Screenshot().Save("tour_quick_fire_target");
}

} // namespace
} // namespace Torvane
