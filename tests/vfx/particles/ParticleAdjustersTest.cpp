/*
 * Tests components that fit particles to the object they belong to: squad rims that tell ally from
 * enemy, a scaler that sizes a projectile's glow by its sweep, and a controller that restarts
 * emitters for a given duration. The squad tests share a fixture in which players 0 and 1 form a
 * squad and player 2 stands outside it. The other two spawn a small object, make one call and read
 * the emitter's settings.
 */
#include "combat/impacts/Impact.h"
#include "engine/particles/ParticleEmitter.h"
#include "match/MatchFixture.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileCaster.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "shell/pools/ObjectsPoolManager.h"
#include "vfx/particles/ParticleSystemDurationController.h"
#include "vfx/particles/ProjectileVfxScaler.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The local player, a squad mate of his and a stranger, as registered players.
struct SquadVariants : MatchFixture, testing::Test {
    SquadVariants() {
        for (int i = 0; i < 3; ++i) AddPlayer();
        MakeLocal(players[0]);
        const Ref<Squad> squad = BattleManager::instance->squadManager->InternalCreateSquad(true);
        squad->AddMember(players[0]->squadMember);
        squad->AddMember(players[1]->squadMember);
        game.Step(Time::FixedStep);
    }

    // The rim of a patch that the given player made, lent from its pool.
    Ref<SceneObject> RimOf(const Ref<PlayerController>& owner) {
        const Ref<SceneObject> patch = game.Spawn(R"({"components": {"SpawnableObject": {"lifeTime": 0}}})");
        // Set before the rim is taken, because the rim picks its side by the patch's owner as it
        // is lent; the tests check it without a step in between.
        patch->FindComponent<SpawnableObject>()->impactSource =
            MakeShared<ImpactSource>(ImpactDataId::Environment, owner->Actor(), ImpactSourceType::SpawnableObject);
        const Ref<PoolableObject> rim = BattleManager::instance->objectsPoolManager->InstantiateObject(
            Load<PoolableObject>("vfx/squad/poison_rim"), Vector3(), Quaternion(), patch);
        EXPECT_TRUE(rim);
        return rim->Host();
    }

    static bool Emits(const Ref<SceneObject>& rim, const char* child) {
        return rim->Child(child)->FindComponent<ParticleEmitter>()->IsEmitting();
    }
};

TEST_F(SquadVariants, OnesOwnAndTheSquadsShowTheAllyRimAndAStrangersTheEnemyRim) {
    for (const auto& [owner, ally] : {std::pair(0, true), {1, true}, {2, false}}) {
        const Ref<SceneObject> rim = RimOf(players[size_t(owner)]);
        EXPECT_EQ(Emits(rim, "Ally"), ally) << owner;
        EXPECT_EQ(Emits(rim, "Enemy"), !ally) << owner;
        // Given back each turn, so that the next owner may get the same rim and must not see the
        // last one's side.
        BattleManager::instance->objectsPoolManager->StoreObject(rim->FindComponent<PoolableObject>());
        EXPECT_FALSE(Emits(rim, "Ally") || Emits(rim, "Enemy")) << "stored, it shows neither";
    }
}

// Unregistered, the local player has no squad membership to tell allies by.
TEST_F(SquadVariants, ALocalPlayerWithoutMembershipSeesNeitherRimOfAStranger) {
    Registry()->UnRegisterPlayer(players[0]->Actor());
    // He is still the local player, so the missing membership alone accounts for the result.
    ASSERT_TRUE(Registry()->LocalPlayer());
    const Ref<SceneObject> rim = RimOf(players[2]);
    EXPECT_FALSE(Emits(rim, "Ally"));
    EXPECT_FALSE(Emits(rim, "Enemy"));
}

TEST(ProjectileVfxScaler, SizesItsParticlesByTheSweepRadiusTimesTheMultiplier) {
    TestGame game;
    const Ref<SceneObject> shot = game.Spawn(R"({"components": {
        "Projectile": {"impactCaster": ":SphereCaster"}, "SphereCaster": {"radius": 0.5},
        "ProjectileVfxScaler": {"particleSystem": ["Glow:ParticleEmitter"]}},
        "children": {"Glow": {"components": {"ParticleEmitter": {"size": 0.2}}}}})");
    // Set before UpdateScale and the step, so that the new multiplier is in place when the size is
    // worked out.
    shot->FindComponent<ProjectileVfxScaler>()->particleSizeMultiplier.OverrideValue(2);
    shot->FindComponent<Projectile>()->UpdateScale(Vector3(1));
    game.Step(0.05f);
    const RandomRange size = shot->Child("Glow")->FindComponent<ParticleEmitter>()->settings.size;
    // 0.5 times 2 gives 1 at both ends, in place of the emitter's own 0.2.
    EXPECT_FLOAT_EQ(size.min, 1);
    EXPECT_FLOAT_EQ(size.max, 1);
}

// A reflector hands its shield's life to the dome's particles, which start over for it, and with the lifetime
// switch each particle lives as long as the shield.
TEST(ParticleSystemDurationController, StartsItsParticlesOverForTheDurationItIsGiven) {
    for (const bool setLifetime : {false, true}) {
        TestGame game;
        // fmt reads doubled braces as single ones, which leaves one {} for the switch, printed as
        // true or false.
        const Ref<SceneObject> dome = game.Spawn(fmt::format(R"({{"components": {{"ParticleSystemDurationController":
            {{"particleSystems": ["Look"], "setLifetime": {}}}}}, "children": {{"Look": {{"components":
            {{"ParticleEmitter": {{"looping": true, "rate": 40, "lifetime": [0.6, 1]}}}}}}}}}})",
                                                             setLifetime));
        const Ref<ParticleEmitter> look = dome->Child("Look")->FindComponent<ParticleEmitter>();
        // At 40 a second about 12 particles are born, and with lives of at least 0.6 s none has
        // died yet, so an empty list below can come from the restart alone.
        game.Step(0.3f);
        ASSERT_FALSE(look->Particles().empty());

        dome->FindComponent<ParticleSystemDurationController>()->SetDuration(4.5f);
        EXPECT_EQ(look->settings.duration, 4.5f);
        const RandomRange lives = look->settings.lifetime;
        EXPECT_EQ(std::pair(lives.min, lives.max), setLifetime ? std::pair(4.5f, 4.5f) : std::pair(0.6f, 1.f));
        // Read before the next step, while the restarted emitter has not yet had time to emit.
        EXPECT_TRUE(look->Particles().empty()) << "the old round is cleared";
        EXPECT_TRUE(look->IsEmitting());
    }
}

} // namespace
} // namespace Torvane
