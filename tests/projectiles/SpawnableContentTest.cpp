#include "engine/platform/Files.h"
#include "projectiles/spawnables/RadialSpawnables.h"
#include "projectiles/spawnables/SpellObjects.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(SpawnableContent, EveryShippedObjectLoadsWithItsParts) {
    TestGame game;
    for (const auto& entry : std::filesystem::directory_iterator(Files::SourceFolder() / "content/spawnables")) {
        const std::string name = "spawnables/" + entry.path().stem().string();
        const Ref<SceneObject> object = Load<SceneObject>(name);
        ASSERT_TRUE(object) << name;
        const Ref<SpawnableObject> spawnable = object->FindComponent<SpawnableObject>();
        ASSERT_TRUE(spawnable) << name;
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

} // namespace
} // namespace Torvane
