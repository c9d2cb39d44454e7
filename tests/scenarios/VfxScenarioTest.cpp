/*
 * Runs several game clients against one instance server to check that effects and chests look the
 * same on peers that did not create them. Each client's body is a lambda, and the bodies keep in
 * step through named signals: Signal publishes a name with an optional text, and Await blocks
 * until it has come and returns that text, which is how instance ids pass between peers. The order
 * of signals and of the Start calls in Run decides who is present when something spawns. Shown,
 * Pooled and Dimmed read the local scene, so each checks the peer that calls it.
 */
#include "combat/effects/EffectReceiver.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/platform/Setting.h"
#include "engine/render/components/Light.h"
#include "items/chests/Chest.h"
#include "net/transport/serialization/TaggedValue.h"
#include "shell/BattleManager.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/effects/VfxInitiationData.h"
#include "vfx/effects/VfxManager.h"

#include <gtest/gtest.h>
#include <sstream>

namespace Torvane {
namespace {

constexpr int ManagerNetId = 10;
// Waits until the manager's view exists on this client and has been initialized as a static
// object. The null check comes first because the view may be missing in the early frames.
Ref<VfxManager> ReadyManager(ScenarioClient& client) {
    client.Until(
        [&] { return client.View(ManagerNetId) && client.View(ManagerNetId)->IsStaticNetworkObjectInitialized(); });
    return BattleManager::instance->vfxManager;
}

// The instances of that effect that are out of the pool.
int Shown(const std::string& name) {
    int shown = 0;
    // The comparison yields a bool, so each match adds one; a disabled instance counts as being
    // back in the pool.
    for (const Ref<VfxEffect>& effect : SceneObject::FindAllInScenes<VfxEffect>())
        shown += effect->Name() == name && effect->IsEnabled();
    return shown;
}

TEST(VfxScenario, AReplicatedEffectLivesItsLifetimeOnEveryPeerThatSawItSpawn) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<VfxManager> manager = ReadyManager(a);
        // B must be in before the spawn, since a peer that comes later is not told of it, as C
        // shows.
        scenario.Await("B ready");
        VfxPreset preset;
        preset.vfxPrefab = manager->GetVfxLibrary()->FindVfxPrefab(102);
        preset.isNetwork = true;
        preset.parametersToRead = VfxParameterType::Lifetime;
        const VfxParameter lifetime[] = {VfxParameter::Lifetime(3)};
        const Ref<VfxEffect> effect = manager->SpawnVfx(preset, {5, 0, 5}, {}, Vector3(1), nullptr, lifetime);
        scenario.Signal("spawned", std::to_string(effect->instanceId));
        EXPECT_EQ(Shown("FrostImpact"), 1);
        // The lifetime is 3 seconds: at 2.8 the effect must still show, and 0.4 later, at 3.2, it
        // must be gone.
        a.Frames(2.8);
        EXPECT_EQ(Shown("FrostImpact"), 1);
        a.Frames(0.4);
        EXPECT_EQ(Shown("FrostImpact"), 0);

        // A destroy that overtakes its spawn, and a payload that is not one.
        manager->Rpc("RpcDestroyVfx", RpcTargets::Others, 77);
        // Reuses id 77, whose destroy was sent just before, so B has to refuse this spawn. The
        // next one, 78, has a malformed payload.
        manager->Rpc("RpcSpawnVfx", RpcTargets::Others, 112, 77, VfxInitiationData().ToNetData());
        const TaggedList three{TaggedList{TaggedList{}, TaggedList{}}, TaggedValue(), TaggedValue()};
        manager->Rpc("RpcSpawnVfx", RpcTargets::Others, 112, 78, TaggedValue(three));
        scenario.Signal("tricks");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        ExpectError("RpcSpawnVfx");
        const Ref<VfxManager> manager = ReadyManager(b);
        scenario.Signal("B ready");
        const int id = std::stoi(scenario.Await("spawned"));
        b.Until([&] { return manager->Find(id) != nullptr; }, 2);
        // Keeps its own reference, so that the instance can still be examined once the manager no
        // longer finds its id.
        const Ref<VfxEffect> copy = manager->Find(id);
        EXPECT_EQ(copy->GetTransform()->Position(), Vector3(5, 0, 5));
        EXPECT_EQ(Shown("FrostImpact"), 1);
        b.Until([&] { return !manager->Find(id); }, 4);
        EXPECT_FALSE(copy->IsEnabled());
        EXPECT_EQ(Shown("FrostImpact"), 0);

        scenario.Await("tricks");
        b.Until([&] { return CountLogged("Vfx [instantiationId: 77] already has been destroyed in past!") == 1; }, 5);
        // The early destroy is remembered only until its spawn arrives; after that the id is no
        // longer held as missed.
        EXPECT_FALSE(manager->IsMissed(77));
        // Gives the malformed spawn time to arrive, because an absence proves nothing before then.
        b.Frames(0.5);
        EXPECT_FALSE(manager->Find(77) || manager->Find(78));
        EXPECT_EQ(Shown("FireImpact"), 0);
    });
    scenario.Client("C", BattleHubs, [&](ScenarioClient& c) {
        // Allowed rather than expected: C may or may not have joined by the time A sends the
        // malformed spawn.
        AllowError("RpcSpawnVfx");
        const Ref<VfxManager> manager = ReadyManager(c);
        const int id = std::stoi(scenario.Await("spawned"));
        c.Frames(0.5);
        EXPECT_FALSE(manager->Find(id));
        EXPECT_EQ(Shown("FrostImpact"), 0);
    });
    scenario.Run([&] {
        scenario.Start(InstanceScenario::InstanceName);
        scenario.Start("A");
        scenario.Start("B");
        // C starts only after the spawn, which makes it the peer that never saw it.
        scenario.Await("spawned");
        scenario.Start("C");
    });
}

// The instances of that effect that wait in the pool.
int Pooled(const std::string& name) {
    int pooled = 0;
    // The name is compared first, so the component is looked up only on children of that name;
    // others under this parent need not have a VfxEffect.
    for (const Ref<SceneObject>& child : SceneObject::Find("PoolableObjectsParent")->Children())
        pooled += child->Name() == name && !child->FindComponent<VfxEffect>()->IsEnabled();
    return pooled;
}

TEST(VfxScenario, AnEffectOnAnotherPeersFighterHangsBelowItOrStandsBesideItAsItsPresetSays) {
    Settings::Set("settings.built_in", "true");
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<VfxManager> manager = ReadyManager(a);
        const Ref<NetworkView> fighter = a.Spawn("net/objects/fighter", {3, 0, 0});
        // The net id is not positive until the server has answered, and B needs the real one to
        // find the fighter.
        a.Until([&] { return fighter->NetId() > 0; });
        scenario.Signal("fighter", std::to_string(fighter->NetId()));
        // The effects refer to the fighter, so B must hold its copy before they are spawned.
        scenario.Await("B knows it");

        VfxPreset below;
        below.vfxPrefab = manager->GetVfxLibrary()->FindVfxPrefab(102);
        below.isNetwork = below.setParent = true;
        below.parametersToRead = VfxParameterType::Lifetime;
        // Copies the prefab, the network flag and the lifetime, so the two presets differ only in
        // how they use the target.
        VfxPreset beside = below;
        beside.setParent = false;
        beside.useParentPosition = true;
        const VfxParameter lifetime[] = {VfxParameter::Lifetime(1)};
        ISnapable* const target = fighter->FindComponent<EffectReceiver>().Get();
        const Ref<VfxEffect> hanging = manager->SpawnVfx(below, {}, {}, Vector3(1), target, lifetime);
        const Ref<VfxEffect> standing = manager->SpawnVfx(beside, {}, {}, Vector3(1), target, lifetime);
        scenario.Signal("spawned", fmt::format("{} {}", hanging->instanceId, standing->instanceId));
        scenario.Await("B saw them end");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const Ref<VfxManager> manager = ReadyManager(b);
        const int fighterId = std::stoi(scenario.Await("fighter"));
        b.Until([&] { return b.View(fighterId) != nullptr; });
        const Ref<Transform> fighter = b.View(fighterId)->GetTransform();
        // Only B's copy is scaled, while A spawns with a scale of 1, so a 2 on the hanging effect
        // can only come from the fighter on this peer.
        fighter->SetLocalScale(Vector3(2));
        // Counted before the signal, since A spawns as soon as it hears it and that would change
        // the count.
        const int pooled = Pooled("FrostImpact");
        scenario.Signal("B knows it");

        std::istringstream ids(scenario.Await("spawned"));
        int hangingId = 0, standingId = 0;
        ids >> hangingId >> standingId;
        // Both live for one second only, so the checks down to the pool count follow without any
        // further wait.
        b.Until([&] { return manager->Find(hangingId) && manager->Find(standingId); }, 5);
        const Ref<Transform> hanging = manager->Find(hangingId)->GetTransform();
        EXPECT_EQ(hanging->Parent(), fighter);
        EXPECT_EQ(hanging->LocalScale(), Vector3(2)) << "the fighter's scale and a zero offset";
        const Ref<Transform> standing = manager->Find(standingId)->GetTransform();
        EXPECT_EQ(standing->Parent(), nullptr);
        EXPECT_EQ(standing->Position(), Vector3(3, 0, 0));
        EXPECT_EQ(Pooled("FrostImpact"), pooled - 1) << "the one beside the fighter is made outside the pool";

        b.Until([&] { return !manager->Find(hangingId) && !manager->Find(standingId); }, 5);
        // With 5 waiting at first, the hanging effect leaves 4 while it shows; when both end, it
        // returns and the one made outside the pool joins it, which gives 6.
        EXPECT_EQ(Pooled("FrostImpact"), pooled + 1) << "both are filed with their template's instances";
        scenario.Signal("B saw them end");
    });
    scenario.Run([&] {
        scenario.Start(InstanceScenario::InstanceName);
        scenario.Start("A");
        scenario.Start("B");
        scenario.Await("B saw them end");
    });
}

constexpr int ChestsNetId = 34;

// Whether the chest's lamp has gone out and its sparkles have stopped on this peer.
bool Dimmed(const Ref<Chest>& chest) {
    // A missing chest or a missing shine gives false, so false alone does not prove that the chest
    // is lit.
    const Ref<SceneObject> shine = chest ? chest->Host()->Child("Shine") : nullptr;
    return shine && shine->FindInChildren<Light>()->intensity == 0 &&
           !shine->Child("Sparkles")->FindComponent<ParticleEmitter>()->IsEmitting();
}

TEST(VfxScenario, AChestOpenedByOnePlayerDimsOnTheOtherPlayersClientToo) {
    InstanceScenario scenario;
    // Waits as ReadyManager does, but for the chest manager's view.
    const auto chests = [](ScenarioClient& client) {
        client.Until(
            [&] { return client.View(ChestsNetId) && client.View(ChestsNetId)->IsStaticNetworkObjectInitialized(); });
        return BattleManager::instance->chestManager;
    };
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<ChestManager> manager = chests(a);
        scenario.Await("B ready");
        const Ref<Chest> chest = manager->SpawnChest(Load<Chest>("items/chests/epic_chest"), {4, 0, 4}, {});
        scenario.Signal("spawned", std::to_string(chest->instanceId));
        // Opening the chest any sooner could dim it before B has checked that it was lit.
        scenario.Await("B sees it lit");
        manager->OpenChest(chest);
        a.Until([&] { return Dimmed(chest); }, 5);
        scenario.Await("B saw it dim");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const Ref<ChestManager> manager = chests(b);
        scenario.Signal("B ready");
        const int id = std::stoi(scenario.Await("spawned"));
        b.Until([&] { return manager->Find(id) != nullptr; }, 5);
        const Ref<Chest> chest = manager->Find(id);
        b.Frames(0.2);
        EXPECT_FALSE(Dimmed(chest));
        // Rules out the other reasons for which Dimmed returns false: the lamp is there and
        // shines.
        EXPECT_GT(chest->Host()->Child("Shine")->FindInChildren<Light>()->intensity, 0);
        scenario.Signal("B sees it lit");
        // The chest turns inactive first; lamp and sparkles may take longer, so they get a wait of
        // their own.
        b.Until([&] { return !chest->isActive; }, 5);
        b.Until([&] { return Dimmed(chest); }, 5);
        scenario.Signal("B saw it dim");
    });
    scenario.Run([&] {
        scenario.Start(InstanceScenario::InstanceName);
        scenario.Start("A");
        scenario.Start("B");
        // B signals last, so the run does not end before its checks are through.
        scenario.Await("B saw it dim");
    });
}

} // namespace
} // namespace Torvane
