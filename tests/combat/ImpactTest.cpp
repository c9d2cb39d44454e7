/*
 * Checks the data behind an impact: the source that says what caused it, and the records in which
 * source and impact travel between peers. The first tests build sources directly and look at
 * level, shared parameters and equality. The others turn an impact or a record into its network
 * form and back, comparing what comes out, and make sure that a list of the wrong length is
 * refused with a ProtocolError.
 */
#include "combat/impacts/Impact.h"
#include "net/transport/protocol/ProtocolError.h"
#include "shell/BattleManager.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(ImpactSources, ALevelIsClampedToTheRecordAndAnIdWithoutOneKeepsZero) {
    TestGame game;
    const auto owner = MakeShared<ImpactOwner>(Ref<ActorEntity>());
    // The medkit's levels end at 3, so 7 becomes 3 and -2 becomes 0. The id 9999 has no record,
    // and its level of 2 is dropped to 0.
    const struct {
        ImpactDataId id;
        int level, stored;
    } cases[] = {{ImpactDataId::Medkit, 7, 3},
                 {ImpactDataId::Medkit, -2, 0},
                 {ImpactDataId::Medkit, 2, 2},
                 {ImpactDataId(9999), 2, 0}};
    for (const auto& c : cases) {
        // The unknown id is expected to log an error, so it is allowed for that case alone and
        // would still count against the others.
        if (c.id == ImpactDataId(9999)) AllowError("Impact data with id");
        ImpactSource source(c.id, owner, ImpactSourceType::Item, c.level);
        EXPECT_EQ(source.Level(), c.stored) << c.level;
        // The copy under another type must take over the stored level, not the one first asked
        // for.
        EXPECT_EQ(ImpactSource(source, ImpactSourceType::Effect).Level(), c.stored);
    }
}

TEST(ImpactSources, CopiesShareTheirParametersAndEqualityIgnoresLevelAndCharge) {
    const auto owner = MakeShared<ImpactOwner>(Ref<ActorEntity>());
    ImpactSource spell(ImpactDataId::Environment, owner, ImpactSourceType::Spell, 0, 0.5f);
    ImpactSource projectile(spell, ImpactSourceType::Projetile);
    // Written through the copy and read through the original, which shows that both use one set of
    // parameters.
    projectile.AddOrUpdateParameter(ImpactSourceParameter::Power, 2.5f);
    EXPECT_FLOAT_EQ(spell.GetParameter<float>(ImpactSourceParameter::Power), 2.5f);
    // A parameter that was never set reads as zero.
    EXPECT_EQ(spell.GetParameter<int>(ImpactSourceParameter::Level), 0);

    ImpactSource charged(ImpactDataId::Environment, owner, ImpactSourceType::Spell, 0, 1);
    // Equal in spite of the different charge, and although spell now has a Power parameter that
    // charged lacks. Against projectile the type alone makes the difference.
    EXPECT_TRUE(spell == charged);
    EXPECT_FALSE(spell == projectile);
}

TEST(ImpactSources, AnImpactFromACauserWhoIsGoneReadsAsTheEnvironmentWithItsValues) {
    const auto stranger = MakeShared<ImpactSource>(ImpactDataId::Freeze, MakeShared<ImpactOwner>(Ref<ActorEntity>()),
                                                   ImpactSourceType::Spell);
    Impact impact(stranger, -40);
    // Set apart from the pure value of -40, so the round trip has to carry both numbers and cannot
    // fill one from the other.
    impact.SetCurrentValue(-30);
    impact.impactLevel = ImpactLevel::BaseHealth;
    impact.contactPoint = {1, 2, 3};
    const Impact read = Impact::FromNetData(impact.ToNetData());
    // The owner refers to no actor, so the reader cannot find the causer again and falls back to
    // the environment's shared source. The amounts, level and contact point survive.
    EXPECT_EQ(read.impactSource, BattleManager::EnvironmentImpactSource());
    EXPECT_FLOAT_EQ(read.PureValue(), -40);
    EXPECT_FLOAT_EQ(read.CurrentValue(), -30);
    EXPECT_EQ(read.impactLevel, ImpactLevel::BaseHealth);
    EXPECT_EQ(read.contactPoint, Vector3(1, 2, 3));
}

// Peers of other builds read the records by position, so the order of the elements is the contract.
TEST(ImpactSources, TheWireRecordsKeepTheirOrderAndAMisshapenOneIsRefused) {
    ImpactSourceNetData source{52, 1007, int(ImpactSourceType::Item), 2, 0.5f, 1.5f};
    source.parameters.Set(ByteKey(ImpactSourceParameter::Duration), 3.f);
    const TaggedList packed = source.ToNetData().As<TaggedList>();
    // Six plain values followed by the parameters.
    ASSERT_EQ(packed.size(), 7u);
    EXPECT_EQ(packed[0].To<int>(), 52);
    EXPECT_EQ(packed[1].To<int>(), 1007);
    EXPECT_EQ(packed[3].To<int>(), 2);
    EXPECT_FLOAT_EQ(packed[4].As<float>(), 0.5f);
    EXPECT_FLOAT_EQ(packed[5].As<float>(), 1.5f);
    const ImpactNetData impact{source, uint8_t(ImpactLevel::ExtraHealth), -40, -30, {1, 2, 3}};
    const ImpactNetData read = ImpactNetData::FromNetData(impact.ToNetData());
    EXPECT_EQ(read.source.ownerNetId, 1007);
    EXPECT_FLOAT_EQ(read.source.parameters.Get<float>(ByteKey(ImpactSourceParameter::Duration)), 3);
    EXPECT_EQ(read.impactLevel, uint8_t(ImpactLevel::ExtraHealth));
    EXPECT_FLOAT_EQ(read.currentValue, -30);
    TaggedList shortened = packed;
    // One element short, the record must be refused as a whole and not read with a default for the
    // missing part.
    shortened.pop_back();
    EXPECT_THROW(ImpactSourceNetData::FromNetData(shortened), NetworkBase::ProtocolError);
    // An impact that carries the shortened source is refused too.
    EXPECT_THROW(ImpactNetData::FromNetData(TaggedList{shortened, uint8_t(0), 1.f, 1.f, TaggedList{}}),
                 NetworkBase::ProtocolError);
}

} // namespace
} // namespace Torvane
