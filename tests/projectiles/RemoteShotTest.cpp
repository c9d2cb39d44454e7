/*
 * Plays the part of another peer by calling the projectile manager's Rpc methods directly, with
 * good and bad data. Record builds a well-formed spawn message, which the tests send as it is or
 * after changing one or two elements. The manager's projectiles map, keyed by instantiation id,
 * then shows whether a shot was created, kept or removed. Errors that a call should log are
 * announced before it.
 */
#include "match/MatchFixture.h"
#include "projectiles/projectiles/Aimer.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileInitiationData.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "shell/data/GameData.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <limits>

namespace Torvane {
namespace {

constexpr float Infinite = std::numeric_limits<float>::infinity();

// What other peers tell this one about their shots, well formed or not.
struct RemoteShots : MatchFixture, testing::Test {
    RemoteShots() {
        AddPlayer();
        game.Step(Time::FixedStep);
    }

    // Element 8 is the library id and element 3 the end point, which the tests below overwrite by
    // index; a change in the order that ToNetData writes would break them.
    TaggedList Record(int id) const {
        ProjectileInitiationData record;
        record.impactSource =
            MakeShared<ImpactSource>(ImpactDataId::Environment, players[0]->Actor(), ImpactSourceType::Spell);
        record.position = {0, 40, 0};
        record.direction = {0, 0, 1};
        record.instantiationId = id;
        record.projectileLibraryId = 1;
        return record.ToNetData().To<TaggedList>();
    }

    Ref<ProjectileManager> Manager() const { return BattleManager::instance->projectileManager; }
};

TEST_F(RemoteShots, ARecordThatIsShortMistypedNotFiniteOrOfAnUnknownKindCreatesNothing) {
    const TaggedValue inf = TaggedList{TaggedValue(0.f), TaggedValue(Infinite), TaggedValue(0.f)};
    const struct {
        // An index of -1 stands for dropping the last element, which leaves 8 of the 9; other
        // indexes name the element to replace.
        int element;
        TaggedValue value;
        const char* error;
    } cases[] = {{-1, {}, "9 expected"},
                 {7, "seven", "Unreadable projectile record"},
                 {4, 12, "Unreadable projectile record"},
                 {0, inf, "expected finite numbers"},
                 {5, inf, "expected finite numbers"},
                 {8, 9999, "isn't founded"}};
    for (const auto& c : cases) {
        TaggedList record = Record(7);
        if (c.element < 0)
            record.pop_back();
        else
            record[size_t(c.element)] = c.value;
        ExpectError(c.error);
        Manager()->RpcSpawnProjectile(record);
        EXPECT_TRUE(Manager()->projectiles.empty()) << c.error;
    }
    // The refused records all carried id 7, so this also shows that a refusal leaves nothing
    // behind that would block the id.
    Manager()->RpcSpawnProjectile(Record(7));
    EXPECT_EQ(Manager()->projectiles.size(), 1u) << "the same id, well formed, is taken";
}

TEST_F(RemoteShots, ATurnOrDestroyWhoseVectorIsNotFiniteLeavesTheShotAsItWas) {
    Manager()->RpcSpawnProjectile(Record(11));
    // Holding the reference here lets the test ask whether the shot is live after the manager has
    // let go of it.
    const Ref<Projectile> shot = Manager()->projectiles.at(11);
    ExpectError("direction is not finite");
    Manager()->RpcChangeDirection(11, {Infinite, 0, 0}, TaggedValue());
    EXPECT_EQ(shot->aimer->direction, Vector3(0, 0, 1));
    ExpectError("point is not finite");
    Manager()->RpcDestroyProjectile(11, {0, std::nanf(""), 0});
    EXPECT_TRUE(Manager()->projectiles.contains(11));
    Manager()->RpcDestroyProjectile(11, {1, 2, 3});
    EXPECT_FALSE(Manager()->projectiles.contains(11));
    EXPECT_FALSE(shot->IsLive());
}

TEST_F(RemoteShots, ADestroyThatCameFirstSkipsItsSpawnOnceAndAShotWithoutSourceBelongsToTheEnvironment) {
    // The destroy finds no shot, yet the manager remembers its id. The first spawn of 5 uses that
    // up and creates nothing; the second goes through.
    Manager()->RpcDestroyProjectile(5, {});
    Manager()->RpcSpawnProjectile(Record(5));
    EXPECT_TRUE(Manager()->projectiles.empty());
    Manager()->RpcSpawnProjectile(Record(5));
    EXPECT_EQ(Manager()->projectiles.size(), 1u);

    const Ref<Projectile> unowned =
        Manager()->SpawnProjectile(GameData::Current()->projectileLibrary->FindProjectilePrefab(1), {0, 60, 0},
                                   Quaternion(), Vector3(1), nullptr, {1, 0, 0}, nullptr);
    ASSERT_TRUE(unowned);
    EXPECT_EQ(unowned->impactSource->impactDataId, ImpactDataId::Environment);
}

TEST_F(RemoteShots, AnArcWithoutAFlightTimeSaysSoOnceAndFliesStraight) {
    TaggedList record = Record(21);
    record[8] = 5;
    // The end point lies along x while the record's direction is along z, so the axis on which the
    // boulder moves tells an arc from straight flight.
    record[3] = TaggedList{TaggedValue(8.f), TaggedValue(40.f), TaggedValue(0.f)};
    Manager()->RpcSpawnProjectile(record);
    const Ref<Projectile> boulder = Manager()->projectiles.at(21);
    // The spawn has already run Init with the shipped flight time. The time is therefore set to 0,
    // the boulder put back at its start, and Init run again with the same id and record.
    boulder->lifeTime.OverrideValue(0);
    boulder->GetTransform()->SetPosition({0, 40, 0});
    ExpectError("an arc needs it above 0");
    boulder->Init(21, *ProjectileInitiationData::FromNetData(record));
    for (int step = 0; step < 10; ++step) game.Step(Time::FixedStep);
    // One message for the Init and all ten steps: the complaint must not be repeated with each
    // step.
    EXPECT_EQ(CountLogged("an arc needs it above 0"), 1);
    const Vector3 moved = boulder->GetTransform()->Position() - Vector3(0, 40, 0);
    EXPECT_NEAR(moved.x, 0, 0.001f);
    EXPECT_NEAR(moved.y, 0, 0.001f);
    EXPECT_GT(moved.z, 1) << "along its direction";
}

} // namespace
} // namespace Torvane
