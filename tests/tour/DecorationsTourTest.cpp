#include "combat/fatality/Fatality.h"
#include "engine/render/components/Light.h"
#include "items/chests/Chest.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "shell/BattleManager.h"
#include "support/HamletPair.h"
#include "vfx/decorations/LaternControl.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/effects/VfxManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The hamlet's south gate as its own mage sees it: the other mage gathers a finishing move with power in both
// hands, a shining chest and an opened one stand by the road, and a mage who has just come back stands in a ring of
// flames; then a scroll's lightning runs round him. The lanterns by the gate burn; those across the map are out.
TEST(DecorationsTour, TheGateWithItsLanternsChestsAndTheMagicOfHandsScrollsAndReturns) {
    TestGame game;
    const HamletPair hamlet(game, {0.5f, 5, -49}, Euler(0, 200, 0));
    ASSERT_TRUE(hamlet.ready);
    MatchPlayers()->UnRegisterPlayer(hamlet.mine->Actor());
    MatchPlayers()->RegisterLocalPlayer(hamlet.mine);
    const Ref<VfxManager> effects = BattleManager::instance->vfxManager;
    const Ref<ChestManager> chests = BattleManager::instance->chestManager;

    const Vector3 road = hamlet.other->GetTransform()->Position();
    chests->SpawnChest(Load<Chest>("items/chests/epic_chest"), road + Vector3(-6.5f, 0, 2), {0, 160, 0});
    const Ref<Chest> opened =
        chests->SpawnChest(Load<Chest>("items/chests/rare_chest"), road + Vector3(6, 0, 3), {0, 210, 0});
    hamlet.other->FindComponent<FatalityHandler>()->OnStartPrepareFatality(3);
    const auto spawn = [&](const std::string& id, Vector3 at) {
        VfxPreset preset;
        preset.vfxPrefab = Load<VfxEffect>(id);
        return effects->SpawnVfx(preset, at, {}, Vector3(1), nullptr, {});
    };
    spawn("vfx/common/respawn", road + Vector3(3.2f, 0, -2.5f));
    game.Step(0.5f);
    opened->HandleOpening();
    game.Step(1.6f);
    const Ref<Transform> view = hamlet.mine->cameraSnapGroup->CurrentSnapPoint()->GetTransform();
    hamlet.camera->GetTransform()->SetPose(view->Position(), view->Rotation());
    game.Step(0.05f);
    Screenshot().Save("tour_decorations");
    hamlet.other->FindComponent<FatalityHandler>()->OnInterruptPrepareFatality();
    spawn("vfx/lightning/scroll_impact", road + Vector3(0, 1, 0));
    game.Step(0.3f);
    Screenshot().Save("tour_scroll_lightning");

    const Vector3 me = hamlet.mine->GetTransform()->Position();
    int lit = 0, out = 0;
    for (const Ref<LaternControl>& lantern : SceneObject::FindAllInScenes<LaternControl>()) {
        const float sqrDistance = SqrMagnitude(lantern->GetTransform()->Position() - me);
        const bool on = lantern->Host()->FindInChildren<Light>(Inactive::Include)->IsEnabled();
        EXPECT_EQ(on, sqrDistance <= lantern->sqrCullRange) << ToString(lantern->GetTransform()->Position());
        (on ? lit : out) += 1;
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(out, 0);
    EXPECT_EQ(opened->Host()->Child("Shine")->FindInChildren<Light>()->intensity, 0);
}

} // namespace
} // namespace Torvane
