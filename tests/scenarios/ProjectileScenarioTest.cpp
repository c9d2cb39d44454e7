#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/platform/Setting.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "projectiles/spawnables/NetworkSpawner.h"
#include "projectiles/spawnables/SpellObjects.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

constexpr int ProjectilesNetId = 30;
const ScenarioClient::Setup ShotBattle{.scene = {"vfx/hub", "shell/battle_hub"}};
const ScenarioClient::Setup ShotRange{.scene = {"vfx/hub", "shell/battle_hub", "projectiles/range"}};

Ref<ProjectileManager> ReadyProjectiles(ScenarioClient& client) {
    client.Until([&] {
        return client.View(ProjectilesNetId) && client.View(ProjectilesNetId)->IsStaticNetworkObjectInitialized();
    });
    return BattleManager::instance->projectileManager;
}

Ref<Projectile> ProjectileTemplate(int libraryId) {
    return GameData::Current()->projectileLibrary->FindProjectilePrefab(libraryId);
}

ImpactSourceRef CasterSource(const Ref<NetworkView>& caster) {
    return MakeShared<ImpactSource>(ImpactDataId::Environment, caster->FindComponent<ActorEntity>(),
                                    ImpactSourceType::Spell);
}

TEST(ProjectileScenario, AShotFliesOnBothPeersHitsOnceAndVanishesOnBoth) {
    Settings::Set("settings.built_in", "true");
    InstanceScenario scenario;
    scenario.Client("A", ShotBattle, [&](ScenarioClient& a) {
        const Ref<ProjectileManager> manager = ReadyProjectiles(a);
        const Ref<NetworkView> target = a.Spawn("net/objects/dummy", {0, 1, 12});
        a.Until([&] { return target->NetId() > 0; });
        int seen = 0;
        manager->ProjectileSpawned.Add([&](Ref<Projectile>) { ++seen; });
        scenario.Signal("target", std::to_string(target->NetId()));
        const Ref<Health> health = target->FindComponent<Health>();
        int hits = 0;
        target->FindComponent<EffectReceiver>()->OnEffectAdded.Add(
            [&](Ref<EffectBase> effect) { hits += effect->Name() == "HitEffect"; });
        a.Until([&] { return seen == 1; });
        a.Until([&] { return manager->projectiles.empty(); });
        a.Until([&] { return health->CurrentHealthPoints() < 100; });
        a.Frames(1);
        EXPECT_EQ(hits, 1) << "the fireball's blow, beside its burning";
        scenario.Signal("done");
    });
    scenario.Client("B", ShotBattle, [&](ScenarioClient& b) {
        const Ref<ProjectileManager> manager = ReadyProjectiles(b);
        const Ref<NetworkView> caster = b.Spawn("net/objects/fighter", {0, 1, 0});
        const int targetId = std::stoi(scenario.Await("target"));
        b.Until([&] { return caster->NetId() > 0 && b.View(targetId); });
        const Ref<Projectile> shot = manager->SpawnProjectile(ProjectileTemplate(1), {0, 1, 0.5f}, Quaternion(),
                                                              Vector3(1), CasterSource(caster), {0, 0, 1}, nullptr);
        ASSERT_TRUE(shot);
        EXPECT_EQ(manager->projectiles.size(), 1u);
        b.Until([&] { return manager->projectiles.empty(); });
        EXPECT_NEAR(shot->GetTransform()->Position().z, 0, 0.01f) << "back in its pool";
        scenario.Await("done");
    });
    scenario.Run();
}

TEST(ProjectileScenario, AWallStopsAShotHoweverThinTheWallAndFastTheShot) {
    Settings::Set("settings.built_in", "true");
    InstanceScenario scenario;
    scenario.Client("A", ShotRange, [&](ScenarioClient& a) {
        const Ref<ProjectileManager> manager = ReadyProjectiles(a);
        const Ref<NetworkView> caster = a.Spawn("net/objects/fighter", {0, 1, 0});
        a.Until([&] { return caster->NetId() > 0; });
        for (const Ref<Projectile>& copy : SceneObject::FindAllInScenes<Projectile>())
            if (copy->Name() == "Fireball") copy->speed.OverrideValue(900);
        float farthest = 0;
        Vector3 end{0};
        manager->ProjectileDestroyed.Add([&](Ref<Projectile> gone) { end = gone->GetTransform()->Position(); });
        manager->ProjectileSpawned.Add([&](Ref<Projectile> shot) {
            shot->UpdatePosition.Add([&](Vector3 at) { farthest = std::max(farthest, at.z); });
        });
        ASSERT_TRUE(manager->SpawnProjectile(ProjectileTemplate(1), {0, 1, -40}, Quaternion(), Vector3(1),
                                             CasterSource(caster), {0, 0, 1}, nullptr));
        a.Until([&] { return manager->projectiles.empty(); });
        EXPECT_NEAR(end.z, 10, 0.05f) << "destroyed at the wall";
        EXPECT_LT(farthest, 10 + 900 * 0.02f) << "never a whole step beyond it";
    });
    scenario.Run();
}

int LiveObjects(const std::string& name) {
    int live = 0;
    for (const Ref<SpawnableObject>& object : SceneObject::FindAllInScenes<SpawnableObject>())
        live += object->Name() == name && object->isSpawnableObjectSpawned;
    return live;
}

TEST(ProjectileScenario, ARainShowsOnEveryPeerDealsItsImpactInEqualTicksAndGoesAtItsEnd) {
    Settings::Set("settings.built_in", "true");
    InstanceScenario scenario;
    scenario.Client("A", ShotBattle, [&](ScenarioClient& a) {
        ReadyProjectiles(a);
        const Ref<NetworkView> target = a.Spawn("net/objects/sturdy_dummy", {0, 1, 1});
        a.Until([&] { return target->NetId() > 0; });
        int hits = 0;
        target->FindComponent<EffectReceiver>()->OnEffectAdded.Add(
            [&](Ref<EffectBase> effect) { hits += effect->Name() == "FireArrowHit"; });
        scenario.Signal("target", std::to_string(target->NetId()));
        const Ref<Health> health = target->FindComponent<Health>();
        a.Until([&] { return LiveObjects("FireArrowRain") == 1; });
        a.Until([&] { return LiveObjects("FireArrowRain") == 0; }, 10);
        a.Frames(0.3);
        EXPECT_EQ(hits, 6);
        EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), 500 - 6 * 20);
        scenario.Signal("done");
    });
    scenario.Client("B", ShotBattle, [&](ScenarioClient& b) {
        ReadyProjectiles(b);
        const Ref<NetworkView> caster = b.Spawn("net/objects/fighter", {0, 1, -6});
        const int targetId = std::stoi(scenario.Await("target"));
        b.Until([&] { return caster->NetId() > 0 && b.View(targetId); });
        const Ref<SpawnableObject> rain = BattleManager::instance->networkSpawner->SpawnObject(
            Load<SceneObject>("spawnables/fire_arrow_rain")->FindComponent<SpawnableObject>(), CasterSource(caster),
            {0, 0, 0}, Vector3(0), Vector3(1));
        ASSERT_TRUE(rain);
        scenario.Await("done");
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
