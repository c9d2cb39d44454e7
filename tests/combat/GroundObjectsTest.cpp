/*
 * Puts a player on the ground of a scenario client and spawns a geyser, a trampoline and a vortex
 * there, one after another. For each object it watches frame by frame for the named effect and for
 * the expected movement, then waits until the player stands free of effects and the object has
 * left the scenes. After that the move blockers, speed modifiers and spell blockers must be back
 * where they were. The same player serves all the cases, so anything left over would spoil the
 * next one.
 */
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "spells/controller/SpellController.h"
#include "support/InstanceScenario.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

namespace Torvane {
namespace {

const ScenarioClient::Setup Ground{.scene = {"vfx/hub", "shell/battle_hub", "maps/AutoTestMap/land"}};

// Each ground object throws the shipped player its own way, and once the throw is over the player stands as before
// and the object is gone.
TEST(GroundObjects, AGeyserLiftsATrampolineLaunchesAndAVortexDrawsInLeavingNothingBehind) {
    const struct {
        const char* object;
        // Added to the point where the player stands. The vortex sits 1.5 to the side, so being
        // drawn in shows as a gain in x of more than 0.5.
        Vector3 offset;
        const char* effect;
        std::function<bool(Vector3 from, Vector3 to)> moved;
    } cases[] = {
        {"geyser", {0, -0.5f, 0}, "GeyserLift", [](Vector3 from, Vector3 to) { return to.y > from.y + 1; }},
        {"trampoline", {0, 0, 0}, "TrampolineLaunch", [](Vector3 from, Vector3 to) { return to.y > from.y + 1; }},
        {"nether_vortex",
         {1.5f, -0.5f, 0},
         "VortexDash",
         [](Vector3 from, Vector3 to) { return to.x > from.x + 0.5f; }},
    };
    InstanceScenario scenario;
    scenario.Client("A", Ground, [&](ScenarioClient& a) {
        const Ref<PlayerController> player =
            a.Spawn("actors/player", Vector3(0, 0.5f, 0))->FindComponent<PlayerController>();
        // The player starts half a unit up and has to land first, and the test goes on only when
        // it also has a network id.
        a.Until([&] { return player->NetId() > 0 && player->movementController->IsGrounded(); });
        const Ref<MovementController> movement = player->movementController;
        // The slow of a take-off is the walk's own, and ends on landing.
        const auto slows = [&] {
            return std::ranges::count_if(movement->ActorMoveForce()->SpeedModifiers,
                                         [](const SpeedModifier& m) { return m.name != "DirectionSpeedModifier"; });
        };
        // The player may carry modifiers of its own from the start, so every case must return to
        // this count and not to zero.
        const long slowsBefore = slows();
        for (const auto& c : cases) {
            // The last throw may have left the player elsewhere, so each case starts again from
            // the same spot.
            player->GetTransform()->SetPosition(Vector3(0, 0.5f, 0));
            a.Until([&] { return movement->IsGrounded(); });
            // Read after landing, so both the offset and the movement are measured from where the
            // player really stands.
            const Vector3 from = player->GetTransform()->Position();
            a.Spawn(std::string("spawnables/") + c.object, from + c.offset);
            bool applied = false, moved = false;
            // Both flags stay set once seen, because the effect and the movement need not show in
            // the same frame. The loop stops early when it has both, and gives up after 1.5 s.
            for (double t = 0; t < 1.5 && !(applied && moved); t += 0.02) {
                a.Frames(0.02);
                for (const Ref<EffectBase>& effect : player->effectReceiver->Effects())
                    applied = applied || effect->Name() == c.effect;
                moved = moved || c.moved(from, player->GetTransform()->Position());
            }
            EXPECT_TRUE(applied) << c.object << " gives " << c.effect;
            EXPECT_TRUE(moved) << c.object << " moves the player from " << ToString(from);
            a.Until(
                [&] {
                    // The conditions must hold together in one frame: a player in mid-air may
                    // already be free of effects, and an object may outlast its effect.
                    return player->effectReceiver->Effects().empty() && movement->IsGrounded() &&
                           SceneObject::FindAllInScenes<SpawnableObject>().empty();
                },
                12);
            EXPECT_TRUE(movement->actorMoveBlockers.empty()) << c.object;
            EXPECT_TRUE(movement->movement->moveForceBlockers.empty()) << c.object;
            EXPECT_TRUE(movement->movement->moveAddForceBlockers.empty()) << c.object;
            EXPECT_EQ(slows(), slowsBefore) << c.object;
            EXPECT_TRUE(player->GetActorComponent<SpellController>()->ActiveSpellBlockers().empty()) << c.object;
        }
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
