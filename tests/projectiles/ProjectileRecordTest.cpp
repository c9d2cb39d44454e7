/*
 * Checks the data behind a projectile: the record that describes a shot on the wire, the library
 * that finds a template by its id, and the curve of an arc. Records are turned into a tagged list
 * by ToNetData and read back by FromNetData, and the tests alter single elements in between to see
 * what the reader accepts. The library tests use the shipped content, while the arc is a plain
 * calculation that needs no running game.
 */
#include "net/replication/values/DataHelper.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileInitiationData.h"
#include "projectiles/projectiles/ProjectileKinds.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "shell/data/GameData.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

class ProjectileRecord : public testing::Test {
protected:
    TestGame game;
};

TEST_F(ProjectileRecord, VectorsNearTheirDefaultsTravelAsNullAndComeBackAsTheDefaults) {
    ProjectileInitiationData record;
    record.position = {0, 0, 0.009f};
    record.scale = {1, 1, 1.5f};
    record.endPosition = {3, 0, 0};
    record.impactSource =
        MakeShared<ImpactSource>(ImpactDataId::Environment, MakeShared<ImpactOwner>(nullptr), ImpactSourceType::Spell);
    record.direction = {0, 0, 1};
    record.targetNetId = 17;
    record.instantiationId = -123456;
    record.projectileLibraryId = 5;
    const TaggedList sent = record.ToNetData().To<TaggedList>();
    ASSERT_EQ(sent.size(), 9u);
    EXPECT_TRUE(sent[0].IsNull()) << "0.009 squared lies within the tolerance";
    EXPECT_TRUE(sent[1].IsNull());
    EXPECT_FALSE(sent[2].IsNull());
    EXPECT_FALSE(sent[3].IsNull());

    const Shared<ProjectileInitiationData> back = ProjectileInitiationData::FromNetData(TaggedValue(sent));
    ASSERT_TRUE(back);
    // The trip loses the small offset: z left as 0.009 and comes back as exactly 0, because null
    // stands for the default.
    EXPECT_EQ(back->position, Vector3(0));
    EXPECT_EQ(back->scale, Vector3(1, 1, 1.5f));
    EXPECT_EQ(back->endPosition, Vector3(3, 0, 0));
    EXPECT_EQ(back->direction, Vector3(0, 0, 1));
    EXPECT_EQ(back->targetNetId, 17);
    EXPECT_EQ(back->instantiationId, -123456);
    EXPECT_EQ(back->projectileLibraryId, 5);
}

TEST_F(ProjectileRecord, AMissingSourceReadsAsTheEnvironmentAndABrokenRecordAsNothing) {
    TaggedList sent = ProjectileInitiationData().ToNetData().To<TaggedList>();
    // Element 4 holds the impact source. A null there is accepted and replaced, unlike the short
    // or mistyped lists below, for which FromNetData returns null.
    sent[4] = nullptr;
    const Shared<ProjectileInitiationData> back = ProjectileInitiationData::FromNetData(TaggedValue(sent));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->impactSource->type, ImpactSourceType::Environment);

    // Each expected error is announced before the call that logs it. This list has the first 8 of
    // its 9 elements.
    ExpectError("9 expected");
    EXPECT_FALSE(ProjectileInitiationData::FromNetData(TaggedValue(TaggedList(sent.begin(), sent.begin() + 8))));
    ExpectError("Unreadable projectile record");
    sent[8] = "five";
    EXPECT_FALSE(ProjectileInitiationData::FromNetData(TaggedValue(sent)));
    ExpectError("Unreadable projectile record");
    // The library id is mended first, so that the infinity in element 0 is what the reader rejects
    // this time. The null source stays, since it was read without trouble above.
    sent[8] = 5;
    sent[0] = TaggedList{TaggedValue(1.f), TaggedValue(std::numeric_limits<float>::infinity()), TaggedValue(0.f)};
    EXPECT_FALSE(ProjectileInitiationData::FromNetData(TaggedValue(sent)));
}

TEST_F(ProjectileRecord, TheLibraryKeepsTheFirstTemplateOfAnIdAndNamesWhatItLacks) {
    const Ref<ProjectileLibrary> library = GameData::Current()->projectileLibrary;
    ASSERT_TRUE(library);
    const Ref<Projectile> fireball = library->FindProjectilePrefab(1);
    ASSERT_TRUE(fireball);
    ProjectileLibrary twice;
    // Id 1 stands in the list twice, around id 2. Init has to cope with the duplicate, and a
    // lookup of 1 must still give the fireball.
    twice.projectilePrefabs = {fireball, library->FindProjectilePrefab(2), fireball};
    twice.Init();
    EXPECT_EQ(twice.FindProjectilePrefab(1), fireball);
    ExpectError("Projectile prefab [libraryId: 99] isn't founded!");
    EXPECT_FALSE(twice.FindProjectilePrefab(99));
}

TEST_F(ProjectileRecord, EveryShippedProjectileHasItsPartsAndAnArcHasAFlightTime) {
    const Ref<ProjectileLibrary> library = GameData::Current()->projectileLibrary;
    for (const Ref<Projectile>& projectile : library->projectilePrefabs) {
        ASSERT_TRUE(projectile);
        EXPECT_TRUE(projectile->aimer && projectile->impactApplier && projectile->impactCaster &&
                    projectile->environmentCaster)
            << projectile->Name();
        // These two kinds are the ones held to a lifeTime above 0. A missing part or time fails
        // its own projectile by name and the loop goes on, whereas a null entry ends the test.
        if (projectile.As<ParabolicTrajectoryProjectile>() || projectile.As<CurveMovingProjectile>()) {
            EXPECT_GT(projectile->lifeTime, 0) << projectile->Name();
        }
    }
}

// The expected points lie on the straight line from start to end, raised by 5 * sin(pi * t). At t
// = 0.25 that is 5 * 0.7071 = 3.5355, where a parabola of the same height would give 3.75. In the
// last case the line is at y = 5 halfway down, and the full 5 on top makes 10.
TEST(ProjectileArc, AThrowFromTheOriginToEightPeaksAtFourFiveZero) {
    const struct {
        Vector3 from, to;
        float t;
        Vector3 at;
    } cases[] = {{{0, 0, 0}, {8, 0, 0}, 0.25f, {2, 3.5355f, 0}},
                 {{0, 0, 0}, {8, 0, 0}, 0.5f, {4, 5, 0}},
                 {{0, 10, 0}, {10, 0, 0}, 0.5f, {5, 10, 0}}};
    for (const auto& c : cases) {
        const Vector3 at = ParabolicTrajectoryProjectile::ParabolaTrajectory(c.from, c.to, 5, c.t);
        EXPECT_NEAR(Distance(at, c.at), 0, 0.001f) << c.t << " to " << c.to.x << "," << c.to.y;
    }
}

} // namespace
} // namespace Torvane
