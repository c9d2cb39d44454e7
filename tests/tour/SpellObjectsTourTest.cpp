#include "engine/particles/ParticleEmitter.h"
#include "engine/render/components/Camera.h"
#include "projectiles/spawnables/MarkAoE.h"
#include "shell/BattleManager.h"
#include "support/Pictures.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// A poison mark on a lawn with a step up in it, and the three summoned creatures beside it, a moment after the
// mark has grown its patch. The bubbles rise from the patch itself: on the ground it covers and not beyond.
TEST(SpellObjectsTour, AMarksBubblesRiseFromItsPatchAndTheCreaturesStandBesideIt) {
    TestGame game;
    OpenGraphics({1280, 720});
    Studio(game, {0, 7, -9}, {38, 0, 0}, 50, 60);
    Instantiate(Load<BattleManager>("shell/battle_hub"));
    game.Step(0.1f, 0.05f);
    const Screenshot empty;

    const Ref<SceneObject> creatures[] = {Instantiate(Load<SceneObject>("spawnables/bat")),
                                          Instantiate(Load<SceneObject>("spawnables/wolf")),
                                          Instantiate(Load<SceneObject>("spawnables/fire_spirit"))};
    for (int i = 0; i < 3; ++i) {
        creatures[i]->GetTransform()->SetPosition({float(i) * 1.6f + 3.6f, i == 0 ? 1.2f : 0.f, 1});
        creatures[i]->GetTransform()->SetRotation(Euler(0, 200, 0));
    }
    const Ref<MarkAoE> mark = Instantiate(Load<SceneObject>("spawnables/poison_mark"))->FindComponent<MarkAoE>();
    mark->GetTransform()->SetPosition({-2, 0, 0});
    mark->Init(BattleManager::EnvironmentImpactSource());
    for (int step = 0; step < 20; ++step) game.Step(0.05f, 0.05f);
    const Screenshot shown;
    shown.Save("tour_spell_objects");

    const auto changedAround = [&](Vector3 centre) {
        int changed = 0;
        for (float dx = -0.6f; dx <= 0.6f; dx += 0.2f)
            for (float dz = -0.6f; dz <= 0.6f; dz += 0.2f)
                for (float dy = 0.2f; dy <= 0.8f; dy += 0.2f) {
                    const Color a = shown.AtWorld(centre + Vector3(dx, dy, dz)),
                                b = empty.AtWorld(centre + Vector3(dx, dy, dz));
                    changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f;
                }
        return changed;
    };
    EXPECT_GT(changedAround({-2, 0, 0}), 20) << "bubbles over the middle of the patch";
    EXPECT_GT(changedAround({-4.2f, 0, 0}), 15) << "and near its edge";
    EXPECT_LT(changedAround({-2, 0, 6.5f}), 3) << "but none far beyond it";
}

} // namespace
} // namespace Torvane
