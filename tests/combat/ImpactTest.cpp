#include "combat/impacts/Impact.h"
#include "shell/BattleManager.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(ImpactSources, ALevelIsClampedToTheRecordAndAnIdWithoutOneKeepsZero) {
    TestGame game;
    const auto owner = MakeShared<ImpactOwner>(Ref<ActorEntity>());
    const struct {
        ImpactDataId id;
        int level, stored;
    } cases[] = {{ImpactDataId::Medkit, 7, 3},
                 {ImpactDataId::Medkit, -2, 0},
                 {ImpactDataId::Medkit, 2, 2},
                 {ImpactDataId(9999), 2, 0}};
    for (const auto& c : cases) {
        if (c.id == ImpactDataId(9999)) AllowError("Impact data with id");
        ImpactSource source(c.id, owner, ImpactSourceType::Item, c.level);
        EXPECT_EQ(source.Level(), c.stored) << c.level;
        EXPECT_EQ(ImpactSource(source, ImpactSourceType::Effect).Level(), c.stored);
    }
}

TEST(ImpactSources, CopiesShareTheirParametersAndEqualityIgnoresLevelAndCharge) {
    const auto owner = MakeShared<ImpactOwner>(Ref<ActorEntity>());
    ImpactSource spell(ImpactDataId::Environment, owner, ImpactSourceType::Spell, 0, 0.5f);
    ImpactSource projectile(spell, ImpactSourceType::Projetile);
    projectile.AddOrUpdateParameter(ImpactSourceParameter::Power, 2.5f);
    EXPECT_FLOAT_EQ(spell.GetParameter<float>(ImpactSourceParameter::Power), 2.5f);
    EXPECT_EQ(spell.GetParameter<int>(ImpactSourceParameter::Level), 0);

    ImpactSource charged(ImpactDataId::Environment, owner, ImpactSourceType::Spell, 0, 1);
    EXPECT_TRUE(spell == charged);
    EXPECT_FALSE(spell == projectile);
}

TEST(ImpactSources, AnImpactFromACauserWhoIsGoneReadsAsTheEnvironmentWithItsValues) {
    const auto stranger = MakeShared<ImpactSource>(ImpactDataId::Freeze, MakeShared<ImpactOwner>(Ref<ActorEntity>()),
                                                   ImpactSourceType::Spell);
    Impact impact(stranger, -40);
    impact.SetCurrentValue(-30);
    impact.impactLevel = ImpactLevel::BaseHealth;
    impact.contactPoint = {1, 2, 3};
    const Impact read = Impact::FromNetData(impact.ToNetData());
    EXPECT_EQ(read.impactSource, BattleManager::EnvironmentImpactSource());
    EXPECT_FLOAT_EQ(read.PureValue(), -40);
    EXPECT_FLOAT_EQ(read.CurrentValue(), -30);
    EXPECT_EQ(read.impactLevel, ImpactLevel::BaseHealth);
    EXPECT_EQ(read.contactPoint, Vector3(1, 2, 3));
}

} // namespace
} // namespace Torvane
