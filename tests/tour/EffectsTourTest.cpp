#include "engine/render/components/Camera.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "support/Pictures.h"
#include "support/TestGame.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/effects/VfxManager.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Each element's cast flash, impact and trail in a column, as they look a moment after they began.
TEST(EffectsTour, EachElementHasItsOwnColourAndShape) {
    TestGame game;
    OpenGraphics({1280, 560});
    game.Spawn(R"({"base": "environment/studio"})");
    game.Spawn(R"({"position": [0, 2.2, -10.5], "rotation": [6, 0, 0],
        "components": {"Camera": {"fieldOfView": 40, "farClip": 200}}})");
    const Ref<BattleManager> hub = Instantiate(Load<BattleManager>("shell/battle_hub"));
    game.Step(0.1f, 0.05f);
    const Screenshot empty;

    const char* elements[] = {"frost", "fire", "earth", "lightning", "poison", "vampiric", "arcane"};
    std::vector<Vector3> places;
    std::vector<Ref<VfxEffect>> trails;
    for (int i = 0; i < 7; ++i) {
        const float x = (float(i) - 3) * 1.8f;
        const auto spawn = [&](const char* kind, Vector3 at) {
            VfxPreset preset;
            preset.vfxPrefab = Load<VfxEffect>(std::string("vfx/") + elements[i] + "/" + kind);
            return hub->vfxManager->SpawnVfx(preset, at, {}, Vector3(1), nullptr, {});
        };
        spawn("cast", {x, 3.4f, 0});
        spawn("impact", {x, 0.6f, 0});
        trails.push_back(spawn("trail", {x - 0.6f, 2.2f, 0}));
        places.push_back({x, 0.6f, 0});
    }
    for (int step = 1; step <= 6; ++step) {
        for (const Ref<VfxEffect>& trail : trails)
            trail->GetTransform()->SetPosition(trail->GetTransform()->Position() + Vector3(0.2f, 0, 0));
        game.Step(0.04f, 0.04f);
    }
    game.Step(0.05f, 0.05f);
    const Screenshot shown;
    shown.Save("tour_effects");
    for (const Vector3& place : places) {
        int changed = 0;
        for (float dx = -0.5f; dx <= 0.5f; dx += 0.1f)
            for (float dy = 0; dy <= 3.4f; dy += 0.1f) {
                const Color a = shown.AtWorld(place + Vector3(dx, dy, 0)),
                            b = empty.AtWorld(place + Vector3(dx, dy, 0));
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f;
            }
        EXPECT_GT(changed, 35) << ToString(place);
    }
}

} // namespace
} // namespace Torvane
