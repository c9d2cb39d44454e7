/*
 * Checks the shipped spawnable objects: that they load with the parts their kind needs, survive
 * unreadable spawn parameters, and scale their health with the level of the spell behind them. The
 * first test looks at the loaded objects as they are; the others instantiate one in a test game
 * and start it through OnNetworkObjectInitialize or Init. In the health tests the impact source
 * given to Init carries the level.
 */
#include "combat/health/Health.h"
#include "engine/platform/Files.h"
#include "net/replication/objects/NetworkView.h"
#include "projectiles/spawnables/RadialSpawnables.h"
#include "projectiles/spawnables/SpellObjects.h"
#include "shell/BattleManager.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <limits>

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(SpawnableContent, EveryShippedObjectLoadsWithItsParts) {
    TestGame game;
    // The folder itself is the list, so a newly added object is covered without touching the test.
    // Its name for Load is the file name without the extension.
    for (const auto& entry : std::filesystem::directory_iterator(Files::SourceFolder() / "content/spawnables")) {
        const std::string name = "spawnables/" + entry.path().stem().string();
        const Ref<SceneObject> object = Load<SceneObject>(name);
        ASSERT_TRUE(object) << name;
        const Ref<SpawnableObject> spawnable = object->FindComponent<SpawnableObject>();
        ASSERT_TRUE(spawnable) << name;
        // The cast gives null for other kinds, so each part is asked for only where the object's
        // type uses it.
        if (const Ref<EffectApplierSpawnableObject> applier = spawnable.As<EffectApplierSpawnableObject>()) {
            EXPECT_TRUE(applier->targetDetectorModule) << name;
        }
        if (const Ref<SpawnableObjectFireArrowRain> rain = spawnable.As<SpawnableObjectFireArrowRain>()) {
            EXPECT_TRUE(rain->targetDetectorModule) << name;
            EXPECT_GT(rain->tickCount.GetLeveledValue(0), 0) << name;
        }
        if (const Ref<WindFieldSpawnableObject> field = spawnable.As<WindFieldSpawnableObject>()) {
            EXPECT_TRUE(field->projectileReflector) << name;
        }
    }
}

TEST(SpawnableContent, AnObjectWhoseSpawnParametersAreMistypedTakesTheEnvironmentsSourceAndItsOwnScale) {
    TestGame game;
    Instantiate(Load<SceneObject>("shell/battle_hub"));
    const Ref<SceneObject> object = Instantiate(Load<SceneObject>("spawnables/stone_fist"));
    // Read before the parameters are applied, as the value that an unreadable scale must leave
    // alone.
    const Vector3 ownScale = object->GetTransform()->LocalScale();
    const Ref<NetworkView> view = object->FindComponent<NetworkView>();
    view->SetNetId(3001);
    const float infinite = std::numeric_limits<float>::infinity();
    // Key 0 carries the impact source and key 1 the scale. A bare 12 is no source, and one
    // infinite component is enough to spoil the scale. Both must be set before
    // OnNetworkObjectInitialize, which reads them.
    view->SetCustomParameters({{ByteKey(0), TaggedValue(12)},
                               {ByteKey(1), TaggedList{TaggedValue(infinite), TaggedValue(1.f), TaggedValue(1.f)}}});
    ExpectError("unreadable impact source");
    ExpectError("unreadable scale");
    const Ref<SpawnableObject> fist = object->FindComponent<SpawnableObject>();
    fist->OnNetworkObjectInitialize();
    // Bad parameters cost the object only those values: it still counts as spawned.
    EXPECT_TRUE(fist->isSpawnableObjectSpawned);
    ASSERT_TRUE(fist->impactSource);
    EXPECT_EQ(fist->impactSource->impactDataId, ImpactDataId::Environment);
    EXPECT_EQ(object->GetTransform()->LocalScale(), ownScale);
}

// The level of the spell that grew the totem sets its maximum; a wounded totem is not healed by it.
TEST(SpawnableContent, TheHealingWardsMaximumGrowsWithItsSpellsLevel) {
    for (const int level : {0, 2}) {
        TestGame game;
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        const Ref<SceneObject> object = Instantiate(Load<SceneObject>("spawnables/healing_ward"));
        const Ref<Health> health = object->FindComponent<Health>();
        game.Step(Time::FixedStep);
        // Wounded before Init, so that any healing by it would show: at level 2 the maximum
        // becomes 35 + 2 * 10 = 55 while the current health has to stay at 20.
        health->healthBar.SetCurrentHealthPoints(20);
        object->FindComponent<SpawnableObject>()->Init(MakeShared<ImpactSource>(
            ImpactDataId::GroveWard, MakeShared<ImpactOwner>(nullptr), ImpactSourceType::Spell, level));
        EXPECT_FLOAT_EQ(health->healthBar.MaxHealthPoints(), 35.f + 10.f * float(level)) << level;
        EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), 20) << level;
    }
}

// So does each summon's, and a summon comes whole at the level of the spell that called it.
TEST(SpawnableContent, ASummonsHealthGrowsWithItsSpellsLevel) {
    TestGame game;
    Instantiate(Load<SceneObject>("shell/battle_hub"));
    // The expected health is written out for levels 0 and 2, the two that the loop runs; another
    // level would need its own column, since the choice below only tells 0 from the rest.
    const struct {
        const char* name;
        ImpactDataId spell;
        float atLevel0, atLevel2;
    } cases[] = {{"spawnables/wolf", ImpactDataId::WinterPack, 40, 60},
                 {"spawnables/bat", ImpactDataId::BatSwarm, 30, 46}};
    for (const auto& c : cases)
        for (const int level : {0, 2}) {
            const Ref<SceneObject> object = Instantiate(Load<SceneObject>(c.name), Vector3(), Quaternion());
            const Ref<Health> health = object->FindComponent<Health>();
            object->FindComponent<SpawnableObject>()->Init(
                MakeShared<ImpactSource>(c.spell, MakeShared<ImpactOwner>(nullptr), ImpactSourceType::Spell, level));
            // Init comes before the first step here, unlike with the ward, and nothing wounds the
            // summon, so its current health has to equal the raised maximum.
            game.Step(0.05f);
            const float expected = level ? c.atLevel2 : c.atLevel0;
            EXPECT_FLOAT_EQ(health->healthBar.MaxHealthPoints(), expected) << c.name << " at " << level;
            EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), expected) << c.name << " at " << level;
            // One game serves all four rounds, and each summon appears at the same spot, so it is
            // removed at once before the next is made.
            object->DestroyNow();
        }
}

} // namespace
} // namespace Torvane
