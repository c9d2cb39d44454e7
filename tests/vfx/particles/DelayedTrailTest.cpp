/*
 * Checks when the trail of a fireball starts to emit: at once for another player's shot, after a
 * delay for one's own. The first test feeds spawn records to the projectile manager, the second
 * spawns through a listen host that owns its shots. Both fly several times, because the copies
 * come from a pool and must not carry over the trail's state from the flight before.
 */
#include "vfx/particles/DelayedTrail.h"
#include "ai/ListenMatch.h"
#include "combat/impacts/Impact.h"
#include "engine/particles/ParticleEmitter.h"
#include "match/MatchFixture.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileInitiationData.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "shell/data/GameData.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

Ref<Projectile> Fireball() { return GameData::Current()->projectileLibrary->FindProjectilePrefab(1); }

bool TrailEmits(const Ref<Projectile>& shot) {
    return shot->Host()->Child("Trail")->FindComponent<ParticleEmitter>()->IsEmitting();
}

// Without a room this peer owns nobody's shots: every trail is another player's.
TEST(DelayedTrail, AnotherPlayersShotShowsItsTrailFromItsSpawnOnEachFlight) {
    MatchFixture match;
    const Ref<PlayerController> shooter = match.AddPlayer();
    const Ref<ProjectileManager> manager = BattleManager::instance->projectileManager;
    for (int flight = 1; flight <= 3; ++flight) {
        ProjectileInitiationData record;
        record.impactSource =
            MakeShared<ImpactSource>(ImpactDataId::Environment, shooter->Actor(), ImpactSourceType::Spell);
        record.direction = {0, 0, 1};
        // The id under which HandleDestroyProjectile finds this shot again below.
        record.instantiationId = flight;
        record.position = {0, 50, 0};
        const Ref<Projectile> shot = manager->HandleSpawnProjectile(Fireball(), record);
        ASSERT_TRUE(shot);
        // Checked before any step, so the trail has to start within the spawn itself.
        EXPECT_TRUE(TrailEmits(shot)) << flight;
        manager->HandleDestroyProjectile(flight, {});
        match.game.Step(Time::FixedStep);
    }
}

// The listen host owns its own shots: their trails wait, on every flight of the pooled copy.
TEST(DelayedTrail, OnesOwnShotStartsItsTrailAfterTheDelayOnEachFlight) {
    ListenMatch match(0);
    ASSERT_TRUE(match.ready);
    const Ref<ProjectileManager> manager = BattleManager::instance->projectileManager;
    // Taken from the prefab, so that the waits below follow the delay set there.
    const float delay = Fireball()->Host()->Child("Trail")->FindComponent<DelayedTrail>()->delayTime;
    std::vector<Ref<Projectile>> flown;
    bool reused = false;
    // More flights than the pool holds copies at the start, so that some copy flies twice.
    for (int flight = 0; flight < 8; ++flight) {
        const Ref<Projectile> shot = manager->SpawnProjectile(
            Fireball(), Vector3(0, 80, 0), Quaternion(), Vector3(1),
            MakeShared<ImpactSource>(ImpactDataId::Environment, ListenMatch::Host()->Actor(), ImpactSourceType::Spell),
            Vector3(0, 1, 0), nullptr);
        ASSERT_TRUE(shot);
        // Without this permission the shot would count as another player's and its trail would not
        // wait.
        ASSERT_TRUE(shot->HasExecutionPermission());
        const bool again = std::find(flown.begin(), flown.end(), shot) != flown.end();
        reused = reused || again;
        flown.push_back(shot);
        EXPECT_FALSE(TrailEmits(shot)) << flight << (again ? ", a copy that flew before" : "");
        match.Run(delay / 2);
        EXPECT_FALSE(TrailEmits(shot)) << flight;
        // One and a half delays since the spawn, so the trail must have started by now.
        match.Run(delay);
        EXPECT_TRUE(TrailEmits(shot)) << flight;
        manager->DestroyProjectile(shot, shot->GetTransform()->Position());
        match.Run(Time::FixedStep);
    }
    // Fails if the pool kept handing out new copies, since then no second flight was tested.
    EXPECT_TRUE(reused);
}

} // namespace
} // namespace Torvane
