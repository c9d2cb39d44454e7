#include "match/MatchFixture.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileInitiationData.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "shell/data/GameData.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Three players in a row along x, three metres apart, of whom the first two share a squad.
struct SquadShots : MatchFixture, testing::Test {
    SquadShots() {
        for (int i = 0; i < 3; ++i) AddPlayer();
        const Ref<Squad> squad = BattleManager::instance->squadManager->InternalCreateSquad(true);
        squad->AddMember(players[0]->squadMember);
        squad->AddMember(players[1]->squadMember);
        game.Step(Time::FixedStep);
    }

    // Whether a fireball of the shooter's, whose first sweep reaches the target, touches it.
    bool Touches(int shooter, int target) {
        ProjectileInitiationData record;
        record.impactSource = MakeShared<ImpactSource>(ImpactDataId::Environment, players[size_t(shooter)]->Actor(),
                                                       ImpactSourceType::Spell);
        record.direction = {0, 0, 1};
        record.instantiationId = ++lastId;
        record.position = {0, 50, 0};
        const Ref<ProjectileManager> manager = BattleManager::instance->projectileManager;
        const Ref<Projectile> shot =
            manager->HandleSpawnProjectile(GameData::Current()->projectileLibrary->FindProjectilePrefab(1), record);
        EXPECT_TRUE(shot);
        bool touched = false;
        shot->Contacted.Add([&](Vector3, Ref<Collider>) { touched = true; });
        // Its first sweep again, now from just in front of the target.
        shot->GetTransform()->SetPosition(players[size_t(target)]->GetTransform()->Position() + Vector3(0, 1, -0.8f));
        shot->Init(record.instantiationId, record);
        manager->HandleDestroyProjectile(record.instantiationId, {});
        return touched;
    }

    int lastId = 0;
};

TEST_F(SquadShots, AShotPassesASquadMateAndTouchesAnyoneElse) {
    const struct {
        int shooter, target;
        bool touches;
    } cases[] = {{0, 1, false}, {1, 0, false}, {0, 2, true}, {2, 1, true}, {2, 0, true}};
    for (const auto& c : cases) EXPECT_EQ(Touches(c.shooter, c.target), c.touches) << c.shooter << " at " << c.target;
}

} // namespace
} // namespace Torvane
