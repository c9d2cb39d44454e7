/*
 * Throws the shipped fire grenade in several directions and checks that it travels along the
 * horizontal part of its heading. Thrown spawns it through the match's projectile manager, runs 25
 * fixed steps and returns how far it moved from its start.
 */
#include "match/MatchFixture.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileInitiationData.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "shell/data/GameData.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct Grenades : MatchFixture, testing::Test {
    Grenades() {
        AddPlayer();
        game.Step(Time::FixedStep);
    }

    // Where the shipped fire grenade is after a short flight, thrown from high in the air along `direction`.
    Vector3 Thrown(Vector3 direction) {
        ProjectileInitiationData record;
        record.impactSource =
            MakeShared<ImpactSource>(ImpactDataId::Environment, players[0]->Actor(), ImpactSourceType::Spell);
        record.direction = direction;
        record.instantiationId = ++lastId;
        record.position = {0, 80, 0};
        const Ref<Projectile> grenade = BattleManager::instance->projectileManager->HandleSpawnProjectile(
            GameData::Current()->projectileLibrary->FindProjectilePrefab(7), record);
        // An ASSERT cannot be used in a function that returns a value. The zero vector returned
        // for a missing grenade then fails the caller's check for more than 3 ahead.
        EXPECT_TRUE(grenade);
        if (!grenade) return {};
        for (int step = 0; step < 25; ++step) game.Step(Time::FixedStep);
        return grenade->GetTransform()->Position() - record.position;
    }

    int lastId = 0;
};

TEST_F(Grenades, AGrenadeFliesAheadAlongTheHeadingItIsThrownAt) {
    for (const Vector3& heading : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(0.6f, 0.3f, 0.8f)}) {
        const Vector3 moved = Thrown(heading);
        const Vector3 flat = Normalized(Vector3(heading.x, 0, heading.z));
        EXPECT_GT(Dot(moved, flat), 3) << heading.x << ", " << heading.z;
        // Taking away the forward part and the fall leaves the sideways drift. For the heading
        // (0.6, 0.3, 0.8), flat is (0.6, 0, 0.8).
        EXPECT_NEAR(Magnitude(moved - flat * Dot(moved, flat) - Vector3(0, moved.y, 0)), 0, 0.05f);
    }
}

} // namespace
} // namespace Torvane
