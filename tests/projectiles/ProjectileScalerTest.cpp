#include "match/MatchFixture.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileInitiationData.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "projectiles/projectiles/ProjectileModifiers.h"
#include "shell/data/GameData.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct ProjectileScalers : MatchFixture, testing::Test {
    ProjectileScalers() { AddPlayer(); }

    // A growing flame of the player's, fired high over the map at that level.
    Ref<Projectile> Fire(int level) {
        ProjectileInitiationData record;
        record.impactSource =
            MakeShared<ImpactSource>(ImpactDataId::KindledFlame, players[0]->Actor(), ImpactSourceType::Spell);
        record.impactSource->SetLevel(level);
        record.direction = {0, 0, 1};
        record.instantiationId = ++lastId;
        record.position = {0, 50, 0};
        return BattleManager::instance->projectileManager->HandleSpawnProjectile(
            GameData::Current()->projectileLibrary->FindProjectilePrefab(GrowingFlame), record);
    }

    static constexpr int GrowingFlame = 11;
    int lastId = 0;
};

// The pool hands a copy out before its new flight's source is known: the growth is that of the new flight's level,
// not of the last one's.
TEST_F(ProjectileScalers, AGrowingShotGrowsByTheStepOfItsOwnFlightsLevel) {
    // Every copy that the pool holds flies once at level 0 and goes back.
    std::vector<Ref<Projectile>> copies;
    for (int i = 0; i < 40; ++i) copies.push_back(Fire(0));
    for (const Ref<Projectile>& copy : copies) {
        ASSERT_TRUE(copy);
        const Ref<ProjectileScaler> scaler = copy->FindComponent<ProjectileScaler>();
        ASSERT_TRUE(scaler);
        EXPECT_FLOAT_EQ(scaler->leveledScaleStep.x, scaler->scaleUpdateStep.baseValue);
        scaler->scaleUpdateStep.valuePerLevel.OverrideValue(0.5f);
        BattleManager::instance->projectileManager->HandleDestroyProjectile(copy->instanceId, {});
    }
    const Ref<Projectile> again = Fire(2);
    ASSERT_NE(std::find(copies.begin(), copies.end(), again), copies.end()) << "a copy back from its pool";
    const Ref<ProjectileScaler> scaler = again->FindComponent<ProjectileScaler>();
    EXPECT_FLOAT_EQ(scaler->leveledScaleStep.x, scaler->scaleUpdateStep.baseValue + 2 * 0.5f);
}

} // namespace
} // namespace Torvane
