/*
 * Runs projectiles, spawned objects and summons in rooms of one to three scripted peers, and
 * checks what each of them sees. Typically one peer owns the target and counts the effects and
 * health it takes, while another owns the caster and does the spawning. The scripts meet through
 * the scenario's signals, which carry net ids as text and hold a peer back until the others are
 * ready. A peer that spawns first goes through ReadyProjectiles, directly or by way of
 * PlaceCaster. A last signal, such as "done", keeps the spawning peer in the room until the
 * counting is over.
 */
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/core/Strings.h"
#include "projectiles/projectiles/ImpactApplier.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileLibrary.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "projectiles/spawnables/MarkAoE.h"
#include "projectiles/spawnables/NetworkSpawner.h"
#include "projectiles/spawnables/SpellObjects.h"
#include "projectiles/summons/Summons.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The net id under which each peer looks for the projectiles' view; ReadyProjectiles waits for it.
constexpr int ProjectilesNetId = 30;
const ScenarioClient::Setup ShotRange{.scene = {"vfx/hub", "shell/battle_hub", "projectiles/range"}};

// Waits for the view to exist and then to be initialized, since the first can be true before the
// second. Call it before using the manager or the spawner.
Ref<ProjectileManager> ReadyProjectiles(ScenarioClient& client) {
    client.Until([&] {
        return client.View(ProjectilesNetId) && client.View(ProjectilesNetId)->IsStaticNetworkObjectInitialized();
    });
    return BattleManager::instance->projectileManager;
}

// The id is the library's own number for a projectile, not a net id: the tests here use 1 for the
// fireball and 5 for the boulder.
Ref<Projectile> ProjectileTemplate(int libraryId) {
    return GameData::Current()->projectileLibrary->FindProjectilePrefab(libraryId);
}

// What a peer aims at: a dummy of that kind, known to the room.
Ref<NetworkView> PlaceTarget(ScenarioClient& client, const std::string& dummy, Vector3 at) {
    // Callers signal the target's net id as soon as this returns, so it does not return before the
    // id is above 0.
    ReadyProjectiles(client);
    const Ref<NetworkView> target = client.Spawn("net/objects/" + dummy, at);
    client.Until([&] { return target->NetId() > 0; });
    return target;
}

// A fighter of this peer, ready to shoot at the other peer's target.
Caster PlaceCaster(InstanceScenario& scenario, ScenarioClient& client, Vector3 at, const std::string& told = "target") {
    // The last argument names the signal that brings the target's net id. Another peer must send
    // it, or this never gets its target; the reflection test passes "caster", because there the
    // target is the first shooter.
    ReadyProjectiles(client);
    return SpawnCaster(scenario, client, at, told);
}

TEST(ProjectileScenario, AShotFliesOnBothPeersHitsOnceAndVanishesOnBoth) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<ProjectileManager> manager = ReadyProjectiles(a);
        const Ref<NetworkView> target = PlaceTarget(a, "dummy", {0, 1, 12});
        int seen = 0;
        // Added before the signal lets B shoot, so the shot cannot appear unseen.
        manager->ProjectileSpawned.Add(a.Listener(), [&](Ref<Projectile>) { ++seen; });
        scenario.Signal("target", std::to_string(target->NetId()));
        const Ref<Health> health = target->FindComponent<Health>();
        int hits = 0;
        // Counted by name, because the fireball also sets its target burning, and that effect must
        // not count as a second hit.
        target->FindComponent<EffectReceiver>()->OnEffectAdded.Add(
            [&](Ref<EffectBase> effect) { hits += effect->Name() == "HitEffect"; });
        // The list is empty before the shot arrives as well as after it has gone, so its arrival
        // has to be awaited first. Without this line the next wait could end at once.
        a.Until([&] { return seen == 1; });
        a.Until([&] { return manager->projectiles.empty(); });
        a.Until([&] { return health->CurrentHealthPoints() < 100; });
        // A second more, so that a hit dealt twice would still be counted.
        a.Frames(1);
        EXPECT_EQ(hits, 1) << "the fireball's blow, beside its burning";
        scenario.Signal("done");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const Ref<ProjectileManager> manager = ReadyProjectiles(b);
        const Caster caster = PlaceCaster(scenario, b, {0, 1, 0});
        const Ref<Projectile> shot =
            manager->SpawnProjectile(ProjectileTemplate(1), {0, 1, 0.5f}, Quaternion(), Vector3(1),
                                     CasterSource(caster.view), {0, 0, 1}, nullptr);
        ASSERT_TRUE(shot);
        // No frame has run since the spawn: the caster's own copy is listed as soon as the call
        // returns.
        EXPECT_EQ(manager->projectiles.size(), 1u);
        b.Until([&] { return manager->projectiles.empty(); });
        // The shot began at z 0.5 and flew towards a target at z 12, so a z of 0 shows that it was
        // put back and not merely stopped.
        EXPECT_NEAR(shot->GetTransform()->Position().z, 0, 0.01f) << "back in its pool";
        scenario.Await("done");
    });
    scenario.Run();
}

TEST(ProjectileScenario, AWallStopsAShotHoweverThinTheWallAndFastTheShot) {
    InstanceScenario scenario;
    scenario.Client("A", ShotRange, [&](ScenarioClient& a) {
        const Ref<ProjectileManager> manager = ReadyProjectiles(a);
        const Ref<NetworkView> caster = a.Spawn("net/objects/fighter", {0, 1, 0});
        a.Until([&] { return caster->NetId() > 0; });
        // Any of the fireballs in the scene may be the one that flies, so each of them gets the
        // speed.
        for (const Ref<Projectile>& copy : SceneObject::FindAllInScenes<Projectile>())
            if (copy->Name() == "Fireball") copy->speed.OverrideValue(900);
        float farthest = 0;
        Vector3 end{0};
        // The position is read inside the event, because a shot back in its pool no longer stands
        // where it ended.
        manager->ProjectileDestroyed.Add(a.Listener(),
                                         [&](Ref<Projectile> gone) { end = gone->GetTransform()->Position(); });
        manager->ProjectileSpawned.Add(a.Listener(), [&](Ref<Projectile> shot) {
            shot->UpdatePosition.Add(a.Listener(), [&](Vector3 at) { farthest = std::max(farthest, at.z); });
        });
        // At 900 a second, a step of 0.02 seconds covers 18 units: from -40 to -22, to -4, to 14.
        // The third step would jump the wall at 10 whole, so looking only at where each step ends
        // would miss it.
        ASSERT_TRUE(manager->SpawnProjectile(ProjectileTemplate(1), {0, 1, -40}, Quaternion(), Vector3(1),
                                             CasterSource(caster), {0, 0, 1}, nullptr));
        a.Until([&] { return manager->projectiles.empty(); });
        EXPECT_NEAR(end.z, 10, 0.05f) << "destroyed at the wall";
        // The limit is 10 + 18 = 28. A reported position may pass the wall, but by less than one
        // step.
        EXPECT_LT(farthest, 10 + 900 * 0.02f) << "never a whole step beyond it";
    });
    scenario.Run();
}

// Objects of that name can be in the scene without being spawned, so the flag decides and not the
// mere presence.
int LiveObjects(const std::string& name) {
    int live = 0;
    for (const Ref<SpawnableObject>& object : SceneObject::FindAllInScenes<SpawnableObject>())
        live += object->Name() == name && object->isSpawnableObjectSpawned;
    return live;
}

// Until the object of that name has come and gone, and a moment more for what it did to arrive.
void WatchComeAndGo(ScenarioClient& client, const std::string& name, double seconds = 30) {
    // Waits for one before waiting for none, since the count is also 0 before the object arrives.
    // The wait needs exactly one: with two alive together it would not end.
    client.Until([&] { return LiveObjects(name) == 1; });
    client.Until([&] { return LiveObjects(name) == 0; }, seconds);
    client.Frames(0.3);
}

TEST(ProjectileScenario, ARainShowsOnEveryPeerDealsItsImpactInEqualTicksAndGoesAtItsEnd) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> target = PlaceTarget(a, "sturdy_dummy", {0, 1, 1});
        int hits = 0;
        target->FindComponent<EffectReceiver>()->OnEffectAdded.Add(
            [&](Ref<EffectBase> effect) { hits += effect->Name() == "FireArrowHit"; });
        scenario.Signal("target", std::to_string(target->NetId()));
        const Ref<Health> health = target->FindComponent<Health>();
        // The handler above was added before the signal, so the count covers the rain from its
        // first tick.
        WatchComeAndGo(a, "FireArrowRain", 10);
        EXPECT_EQ(hits, 6);
        // Six ticks of 20 take the sturdy dummy from 500 to 380. Together with the count this
        // shows that no tick was lost, doubled or of another strength.
        EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), 500 - 6 * 20);
        scenario.Signal("done");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const Caster caster = PlaceCaster(scenario, b, {0, 1, -6});
        const Ref<SpawnableObject> rain = BattleManager::instance->networkSpawner->SpawnObject(
            Load<SceneObject>("spawnables/fire_arrow_rain")->FindComponent<SpawnableObject>(),
            CasterSource(caster.view), {0, 0, 0}, Vector3(0), Vector3(1));
        ASSERT_TRUE(rain);
        scenario.Await("done");
    });
    scenario.Run();
}

// Ground for what walks or marks the ground: a slab whose top is at height 0.
const ScenarioClient::Setup Field{.scene = {"vfx/hub", "shell/battle_hub", "projectiles/field"}};

// Finds only what lies under "spawnables/". Tests that use an object from "net/objects/" load it
// by its full path.
Ref<SpawnableObject> SpawnableTemplate(const std::string& name) {
    return Load<SceneObject>("spawnables/" + name)->FindComponent<SpawnableObject>();
}

// Counts the effects of one name that a receiver takes.
struct EffectCount {
    // The handler adds to this very object through its address, so keep a count where it was
    // built: a copy would stay at the number it was copied with. The name is captured by value
    // because the parameter ends with the constructor.
    EffectCount(const Ref<NetworkView>& actor, std::string name) {
        actor->FindComponent<EffectReceiver>()->OnEffectAdded.Add(
            [this, name](Ref<EffectBase> effect) { taken += effect->Name() == name; });
    }
    int taken = 0;
};

TEST(ProjectileScenario, AnExplosionHasFullPowerAtItsCentreAndLessFurtherOut) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        ReadyProjectiles(a);
        std::vector<float> powers;
        std::string ids;
        // One target stands at the centre of the coming burst, the other 1.5 to its side at the
        // same height and depth.
        for (const float x : {0.f, 1.5f}) {
            const Ref<NetworkView> target = a.Spawn("net/objects/sturdy_dummy", {x, 1, 20});
            a.Until([&] { return target->NetId() > 0; });
            target->FindComponent<EffectReceiver>()->OnEffectAdded.Add(
                a.Listener(), [&powers, x](Ref<EffectBase> effect) {
                    // Each effect adds two entries, the target's x and then the power it took. The
                    // two targets may be hit in either order, and the x beside each power tells
                    // them apart.
                    powers.push_back(x);
                    powers.push_back(effect->GetImpactSource()->GetParameter<float>(ImpactSourceParameter::Power));
                });
            ids += std::to_string(target->NetId()) + " ";
        }
        scenario.Signal("targets", ids);
        // Two targets with one effect each make four entries.
        a.Until([&] { return powers.size() == 4; });
        // Steps from pair to pair: x 0 must come with a power of 1, and x 1.5 with 0.75.
        for (size_t i = 0; i < powers.size(); i += 2)
            EXPECT_NEAR(powers[i + 1], powers[i] == 0 ? 1 : 0.75f, 0.01f) << "at " << powers[i];
        scenario.Signal("done");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const Ref<ProjectileManager> manager = ReadyProjectiles(b);
        const Ref<NetworkView> caster = b.Spawn("net/objects/fighter", {0, 1, 0});
        // The list ends in a space, but only its first two pieces are used, so whatever the split
        // makes of the end does not matter.
        const std::vector<std::string> ids = Strings::Split(scenario.Await("targets"), ' ');
        // Both targets must be known on this peer before the burst, which happens here.
        b.Until([&] { return caster->NetId() > 0 && b.View(std::stoi(ids[0])) && b.View(std::stoi(ids[1])); });
        // A boulder that has not landed yet bursts where it is told to, as its landing would have it.
        const Ref<Projectile> boulder =
            manager->SpawnProjectile(ProjectileTemplate(5), {0, 30, 0}, Quaternion(), Vector3(1), CasterSource(caster),
                                     {0, 0, 1}, {0, 30, 40}, nullptr);
        ASSERT_TRUE(boulder);
        // The boulder still hangs at height 30, far from the targets, so the effects come from
        // this call and from the point given in it.
        boulder->impactApplier->ApplyImpact({0, 1, 20}, nullptr);
        scenario.Await("done");
    });
    scenario.Run();
}

TEST(ProjectileScenario, AReflectedShotChangesOwnerAndHurtsItsFirstCaster) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<ProjectileManager> manager = ReadyProjectiles(a);
        // This dummy is both the shooter and the one to be hurt, so it needs the sturdy kind's 500
        // points and an id that B can wait for.
        const Ref<NetworkView> caster = PlaceTarget(a, "sturdy_dummy", {0, 1, 0});
        const EffectCount hits(caster, "HitEffect");
        scenario.Signal("caster", std::to_string(caster->NetId()));
        scenario.Await("field");
        // The signal can overtake the field itself, and a shot fired before the field stands here
        // could pass through unturned.
        a.Until([&] { return LiveObjects("StillWindField") == 1; });
        const Ref<Projectile> shot = manager->SpawnProjectile(ProjectileTemplate(1), {0, 1.5f, 1}, Quaternion(),
                                                              Vector3(1), CasterSource(caster), {0, 0, 1}, nullptr);
        ASSERT_TRUE(shot);
        const Ref<Health> health = caster->FindComponent<Health>();
        a.Until([&] { return hits.taken == 1 && health->CurrentHealthPoints() < 500; });
        a.Frames(0.3);
        EXPECT_EQ(hits.taken, 1);
        // At most 480 and not exactly that: the blow takes 20, and the burning goes on taking more
        // while the test waits.
        EXPECT_LE(health->CurrentHealthPoints(), 500 - 20) << "its own fireball's blow, and then its burning";
        scenario.Signal("done");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const Ref<ProjectileManager> manager = ReadyProjectiles(b);
        const Ref<NetworkView> guard = PlaceCaster(scenario, b, {0, 1, 14}, "caster").view;
        const Ref<SpawnableObject> field = BattleManager::instance->networkSpawner->SpawnObject(
            Load<SceneObject>("net/objects/still_wind_field")->FindComponent<SpawnableObject>(), CasterSource(guard),
            {0, 0, 8}, Vector3(0), Vector3(1));
        ASSERT_TRUE(field);
        b.Until([&] { return field->isSpawnableObjectSpawned; });
        int turned = 0;
        manager->ProjectileSpawned.Add(b.Listener(), [&](Ref<Projectile> shot) {
            // The owner is read when the shot is destroyed, because at its spawn it still belongs
            // to A's dummy. Only a shot that ends as the guard's counts as turned.
            shot->Destroyed.Add(b.Listener(), [&, shot](Ref<Projectile>) {
                turned += shot->GetImpactOwner() && shot->GetImpactOwner()->NetId() == guard->NetId();
            });
        });
        // Sent after the listener is in place, so that A's shot cannot come before B is watching.
        scenario.Signal("field");
        b.Until([&] { return turned == 1; });
        scenario.Await("done");
    });
    scenario.Run();
}

TEST(SpellObjectScenario, WithThreePeersAMarkHitsOnlyOnceASecond) {
    InstanceScenario scenario;
    scenario.Client("A", Field, [&](ScenarioClient& a) {
        const Ref<NetworkView> target = PlaceTarget(a, "sturdy_dummy", {0.5f, 0.6f, 0});
        const EffectCount stings(target, "PoisonMarkHit");
        scenario.Signal("target", std::to_string(target->NetId()));
        WatchComeAndGo(a, "PoisonMark", 15);
        // A life of six seconds with a sting every second.
        EXPECT_GE(stings.taken, 5);
        // Timing may cost the last sting, hence five or six. If each of the three peers dealt its
        // own, there would be about three times as many.
        EXPECT_LE(stings.taken, 6);
        // Reckoned from the stings counted, at 10 each: five leave 450 and six leave 440.
        EXPECT_FLOAT_EQ(target->FindComponent<Health>()->CurrentHealthPoints(), 500 - 10.f * float(stings.taken));
        scenario.Signal("done");
    });
    scenario.Client("B", Field, [&](ScenarioClient& b) {
        const Caster caster = PlaceCaster(scenario, b, {0, 1, -6});
        // C must be in the room and see the target before the mark appears, or the test would not
        // run with three peers.
        scenario.Await("C ready");
        ASSERT_TRUE(BattleManager::instance->networkSpawner->SpawnObject(
            SpawnableTemplate("poison_mark"), CasterSource(caster.view), {0, 0, 0}, Vector3(0), Vector3(1)));
        scenario.Await("done");
    });
    scenario.Client("C", Field, [&](ScenarioClient& c) {
        ReadyProjectiles(c);
        const int targetId = std::stoi(scenario.Await("target"));
        c.Until([&] { return c.View(targetId) != nullptr; });
        scenario.Signal("C ready");
        c.Until([&] { return LiveObjects("PoisonMark") == 1; });
        const Ref<MarkAoE> mark = SceneObject::FindAllInScenes<MarkAoE>().at(0);
        // C owns neither the target nor the caster, so a well-filled patch here shows that the
        // mark also spreads on a peer that only looks on.
        EXPECT_GT(mark->waveGenerator.DrawFrontier().size(), 100u) << "the same patch on every peer";
        c.Until([&] { return LiveObjects("PoisonMark") == 0; }, 15);
        scenario.Await("done");
    });
    scenario.Run();
}

TEST(SpellObjectScenario, AWolfRunsDownItsTargetOnItsOwnersPeerAndBurstsOnce) {
    InstanceScenario scenario;
    scenario.Client("A", Field, [&](ScenarioClient& a) {
        const Ref<NetworkView> target = PlaceTarget(a, "sturdy_dummy", {0, 1, 7});
        const EffectCount blasts(target, "WolfBlast");
        scenario.Signal("target", std::to_string(target->NetId()));
        a.Until([&] { return LiveObjects("SummonWolf") == 1; });
        const Ref<SceneObject> wolf = SceneObject::FindAllInScenes<WolfController>().at(0)->Host();
        const Vector3 start = wolf->GetTransform()->Position();
        // A does not own the wolf, so movement seen here has come over from B. The target is 7
        // away from where the wolf starts, which leaves room for 2 before the burst.
        a.Until([&] { return Distance(wolf->GetTransform()->Position(), start) > 2; });
        a.Until([&] { return blasts.taken == 1; });
        a.Until([&] { return LiveObjects("SummonWolf") == 0; });
        // Time for a second blast to arrive, if there were one, before the count is checked.
        a.Frames(0.3);
        EXPECT_EQ(blasts.taken, 1);
        // One blast of 35 leaves 465.
        EXPECT_FLOAT_EQ(target->FindComponent<Health>()->CurrentHealthPoints(), 500 - 35);
        scenario.Signal("done");
    });
    scenario.Client("B", Field, [&](ScenarioClient& b) {
        const Caster caster = PlaceCaster(scenario, b, {0, 1, -3});
        // The last argument is the prey, given as the effect receiver on B's own view of A's
        // dummy. The spawn height of 0.05 puts the wolf just above the slab's top.
        const Ref<SummonedObject> wolf = BattleManager::instance->networkSpawner->SpawnSummon(
            SpawnableTemplate("wolf").As<SummonedObject>(), CasterSource(caster.view), {0, 0.05f, 0}, Vector3(0),
            Vector3(1), b.View(caster.targetId)->FindComponent<EffectReceiver>().Get());
        ASSERT_TRUE(wolf);
        EXPECT_TRUE(wolf->target) << "known only here, before the server has confirmed it";
        scenario.Await("done");
    });
    scenario.Run();
}

TEST(SpellObjectScenario, AnObjectShowsOnALateJoinerTooAndGoesEverywhereAfterItsLifetime) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        ReadyProjectiles(a);
        const Ref<NetworkView> caster = a.Spawn("net/objects/fighter", {0, 1, -3});
        a.Until([&] { return caster->NetId() > 0; });
        ASSERT_TRUE(BattleManager::instance->networkSpawner->SpawnObject(
            SpawnableTemplate("wind_field"), CasterSource(caster), {0, 0, 0}, Vector3(0), Vector3(1)));
        a.Until([&] { return LiveObjects("WindField") == 1; });
        scenario.Signal("spawned");
        a.Until([&] { return LiveObjects("WindField") == 0; }, 10);
        // A stays in the room until B has seen the field go, so that A's leaving cannot be what
        // ended it there.
        scenario.Await("gone");
    });
    ScenarioClient::Setup late = BattleHubs;
    // B's script starts outside the room and joins by itself once the field stands, so the field
    // can reach it only as something already there. The field must outlast the joining, or the
    // wait for it on B fails.
    late.joins = false;
    scenario.Client("B", late, [&](ScenarioClient& b) {
        scenario.Await("spawned");
        b.Connect();
        b.EnterRoom();
        b.Until([&] { return LiveObjects("WindField") == 1; });
        b.Until([&] { return LiveObjects("WindField") == 0; }, 10);
        scenario.Signal("gone");
    });
    scenario.Run();
}

TEST(SpellObjectScenario, AFireSpiritWhoseTimeRunsOutBurstsOnceOnItsOwnersPeer) {
    InstanceScenario scenario;
    scenario.Client("A", Field, [&](ScenarioClient& a) {
        const Ref<NetworkView> target = PlaceTarget(a, "sturdy_dummy", {0, 1, 2});
        const EffectCount blasts(target, "FireSpiritBlast");
        scenario.Signal("target", std::to_string(target->NetId()));
        WatchComeAndGo(a, "RootedFireSpirit");
        // With three peers in the room, a burst dealt by each of them would count three.
        EXPECT_EQ(blasts.taken, 1) << "out of reach of its attack, but not of its burst";
        scenario.Signal("done");
    });
    // Both peers run the same script; the name is captured by value so that each keeps its own as
    // the loop goes on.
    for (const char* name : {"B", "C"})
        scenario.Client(name, Field, [&, name](ScenarioClient& peer) {
            ReadyProjectiles(peer);
            const int targetId = std::stoi(scenario.Await("target"));
            peer.Until([&] { return peer.View(targetId) != nullptr; });
            // Made a string first, because comparing the bare pointers would not compare the text.
            if (std::string(name) == "B") {
                const Ref<NetworkView> caster = peer.Spawn("net/objects/fighter", {0, 1, -3});
                peer.Until([&] { return caster->NetId() > 0; });
                scenario.Await("C ready");
                ASSERT_TRUE(BattleManager::instance->networkSpawner->SpawnSummon(
                    Load<SceneObject>("net/objects/rooted_fire_spirit")->FindComponent<SummonedObject>(),
                    CasterSource(caster), {0, 0.05f, 0}, Vector3(0), Vector3(1),
                    peer.View(targetId)->FindComponent<EffectReceiver>().Get()));
            } else {
                scenario.Signal("C ready");
            }
            scenario.Await("done");
        });
    scenario.Run();
}

TEST(SpellObjectScenario, ABatStrikesAtEveryDelayWhileInReachAndItsCasterCannotHurtIt) {
    InstanceScenario scenario;
    scenario.Client("A", Field, [&](ScenarioClient& a) {
        const Ref<NetworkView> target = PlaceTarget(a, "sturdy_dummy", {0, 1, 1.5f});
        const EffectCount bites(target, "BatBite");
        scenario.Signal("target", std::to_string(target->NetId()));
        WatchComeAndGo(a, "BriefBat");
        // Three seconds in reach: the timer starts in the first step, and strikes at one and two seconds.
        EXPECT_GE(bites.taken, 2);
        // A third bite is allowed for, as one may still fall right at the end of the bat's time.
        EXPECT_LE(bites.taken, 3);
        scenario.Signal("done");
    });
    scenario.Client("B", Field, [&](ScenarioClient& b) {
        const Caster caster = PlaceCaster(scenario, b, {0, 1, -3});
        const Ref<SummonedObject> bat = BattleManager::instance->networkSpawner->SpawnSummon(
            Load<SceneObject>("net/objects/brief_bat")->FindComponent<SummonedObject>(), CasterSource(caster.view),
            {0, 1, 0}, Vector3(0), Vector3(1), b.View(caster.targetId)->FindComponent<EffectReceiver>().Get());
        ASSERT_TRUE(bat);
        // The blows wait until the bat counts as spawned, so that they strike an object already in
        // play.
        b.Until([&] { return bat->isSpawnableObjectSpawned; });
        // The caster's blow goes first and the environment's second, with equal strength, so the
        // health left tells how many of them counted.
        bat->health->ReceiveImpact(Impact(CasterSource(caster.view), -10));
        bat->health->ReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -10));
        b.Until([&] { return bat->health->CurrentHealthPoints() < 30; });
        b.Frames(0.3);
        // From 30, one blow of 10 leaves 20 and two would leave 10. The frames before this check
        // give the other blow time to show.
        EXPECT_FLOAT_EQ(bat->health->CurrentHealthPoints(), 20) << "the other blow; its own caster's does nothing";
        scenario.Await("done");
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
