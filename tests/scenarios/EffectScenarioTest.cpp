/*
 * Checks, with two connected clients, where an effect is made when one peer casts it at a fighter
 * that another peer owns. A spawns the target and announces its net id, while B spawns a caster,
 * finds its own copy of the target by that id and sends effects through it. Health and effect
 * lists are then read on the side that owns them. Named signals order the steps, since the scripts
 * run side by side and a check must not overtake the hit it measures.
 */
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectLibrary.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "shell/BattleManager.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <source_location>

namespace Torvane {
namespace {

// A fighter of this client, named to the other client's caster once the room knows it.
Ref<NetworkView> SpawnTarget(InstanceScenario& scenario, ScenarioClient& client) {
    // The id is not positive until the network has assigned it, and B looks the target up by this
    // number, so it is signalled only after the wait.
    const Ref<NetworkView> target = client.Spawn("net/objects/fighter");
    client.Until([&] { return target->NetId() > 0; });
    scenario.Signal("target", std::to_string(target->NetId()));
    return target;
}

// Follows one target's health on its owner through a single hit, five stacking hits, and a hit and
// a heal under immunity: 100, 80, 36, 56.
TEST(EffectScenario, ARemoteCastersEffectsActOnTheTargetsOwner) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> target = SpawnTarget(scenario, a);
        const Ref<Health> health = target->FindComponent<Health>();
        a.Until([&] { return health->CurrentHealthPoints() < 100; });
        // A little more time after the first drop lets a hit that was applied twice show itself
        // before the exact value is read.
        a.Frames(0.2);
        EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), 80);
        scenario.Signal("hit");
        // The bound is passed only by the fifth stack: four of them leave 80 - 34 = 46, five leave
        // 36, which is below 37.
        a.Until([&] { return health->CurrentHealthPoints() < 80 - 43; }, 10);
        a.Frames(0.2);
        EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), 80 - 7 - 8 - 9 - 10 - 10);
        EXPECT_EQ(target->FindComponent<EffectReceiver>()->Effects().size(), 1u) << "the stacks merged into one";
        const Ref<EffectReceiver> receiver = target->FindComponent<EffectReceiver>();
        receiver->AddEffectFromPrefab(EffectLibrary::Find("Immunity"), BattleManager::EnvironmentImpactSource());
        a.Until([&] { return receiver->IsImmunity(); }, 2);
        scenario.Signal("stacked");
        scenario.Await("sent");
        // Had the hit of 20 landed too, the heal of 20 would only bring 36 back to 36, and this
        // wait would run out instead of ending at 56.
        a.Until([&] { return health->CurrentHealthPoints() > 36; }, 5);
        a.Frames(0.3);
        EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), 56) << "the heal passed, the hit did not";
        scenario.Signal("checked");
        scenario.Await("done");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const Caster caster = SpawnCaster(scenario, b);
        const Ref<EffectReceiver> target = b.Find<EffectReceiver>(caster.targetId);
        const ImpactSourceRef source = CasterSource(caster.view);
        target->ReceiveEffect(EffectLibrary::Find("HitEffect"), source);
        scenario.Await("hit");
        for (int hit = 0; hit < 5; ++hit) {
            // The stack's damage grows with each call, 7, 8, 9 and 10, and stays at 10 for the
            // fifth.
            target->ReceiveEffect(EffectLibrary::Find("StackDamage"), source);
            b.Frames(0.3);
        }
        scenario.Await("stacked");
        EXPECT_TRUE(target->Effects().empty()) << "an effect lives only on its target's owner";
        // The immunity was added on A, so B waits until its own copy of the target reports it
        // before sending anything more.
        b.Until([&] { return target->IsImmunity(); }, 2);
        // The hit goes out as a direct remote call, so that the target's owner has to turn it
        // away.
        target->Rpc("RpcReceiveEffect", RpcTargets::All, std::string("HitEffect"), source->ToNetData());
        target->ReceiveEffect(EffectLibrary::Find("HealEffect"), source);
        scenario.Signal("sent");
        scenario.Await("checked");
        scenario.Signal("done");
    });
    scenario.Run();
}

// What a target's effects send back to its attacker is made on the target's owner and lands on the attacker's.
TEST(EffectScenario, AStolenLifeAReflectedHitAShellsAnswerAndAReversedEffectReachTheCasterOnItsOwnPeer) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> target = SpawnTarget(scenario, a);
        const Ref<EffectReceiver> receiver = target->FindComponent<EffectReceiver>();
        const Ref<Health> health = target->FindComponent<Health>();
        for (const char* shield : {"ReflectionShield", "DurableInvulnerability"}) {
            scenario.Await(std::string("before ") + shield);
            // The former shield has to go first, so that the next answer can come from one shield
            // alone.
            receiver->RemoveAllEffects();
            receiver->AddEffectFromPrefab(EffectLibrary::Find(shield), BattleManager::EnvironmentImpactSource());
            a.Frames(0.1);
            scenario.Signal(shield);
        }
        scenario.Await("done");
        // 100 less the 15 of the vampiric hit. The reflected hit, the impact on the shell and the
        // reversed effect took nothing here.
        EXPECT_FLOAT_EQ(health->CurrentHealthPoints(), 85) << "only the stolen hit landed on the target";
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const Caster caster = SpawnCaster(scenario, b);
        const Ref<EffectReceiver> target = b.Find<EffectReceiver>(caster.targetId);
        const Ref<Health> own = caster.view->FindComponent<Health>();
        const ImpactSourceRef source = CasterSource(caster.view);
        // Waits for the caster's health to come to a value, then holds for a moment and compares
        // again, so that a second answer arriving late is caught. The defaulted location is taken
        // at the call, so a timeout can be told by the step that failed.
        const auto reaches = [&](float points, std::source_location where = std::source_location::current()) {
            b.Until([&] { return std::abs(own->CurrentHealthPoints() - points) < 0.01f; }, 5, where);
            b.Frames(0.2);
            EXPECT_FLOAT_EQ(own->CurrentHealthPoints(), points);
        };
        // The caster is wounded first, from 100 to 80, so that the stolen life has room to show.
        caster.view->FindComponent<EffectReceiver>()->ReceiveEffect(EffectLibrary::Find("HitEffect"), source);
        reaches(80);
        target->ReceiveEffect(EffectLibrary::Find("VampiricHit"), source);
        // The vampiric hit deals 15 and gives back three tenths of it, so 80 becomes 84.5; the
        // reflected hit of 20 then makes it 64.5.
        reaches(80 + 15 * 0.3f);
        scenario.Signal("before ReflectionShield");
        scenario.Await("ReflectionShield");
        target->ReceiveEffect(EffectLibrary::Find("HitEffect"), source);
        reaches(64.5f);
        scenario.Signal("before DurableInvulnerability");
        scenario.Await("DurableInvulnerability");
        b.Until([&] { return target->IsImmunity(); }, 2);
        // The shell refuses harmful effects outright, and answers an impact that comes straight at the health.
        target->ReceiveEffect(EffectLibrary::Find("HitEffect"), source);
        b.Find<Health>(caster.targetId)->ReceiveImpact(Impact(source, -20));
        // One answer of 20 takes 64.5 to 44.5. If the refused effect were answered as well, the
        // health would fall to 24.5 already here.
        reaches(44.5f);
        target->ReceiveEffect(EffectLibrary::Find("Reverse"), source);
        reaches(24.5f);
        scenario.Signal("done");
    });
    scenario.Run();
}

// Compares by name the effects made on the owner with those whose required components the fighter
// has, after the caster has sent the whole library.
TEST(EffectScenario, EveryShippedEffectSentFromAnotherPeerIsMadeOnlyOnTheTargetsOwner) {
    AllowError("[Effect Receiver]");
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> target = a.Spawn("net/objects/fighter");
        a.Until([&] { return target->NetId() > 0; });
        const Ref<EffectReceiver> receiver = target->FindComponent<EffectReceiver>();
        std::set<std::string> made, expected;
        // The listener is in place before the target's id is signalled, so no effect can arrive
        // unrecorded. Names go into a set, so an effect added more than once counts once.
        receiver->OnEffectAdded.Add(a.Listener(), [&](Ref<EffectBase> effect) { made.insert(effect->Name()); });
        for (const Ref<EffectBase>& effect : GameManager::instance->gameData->effectLibrary->effectPrefabs)
            if (std::ranges::all_of(effect->NecessaryActorComponents(), [&](const ActorComponentType* part) {
                    return receiver->ContainActorComponent(*part);
                }))
                expected.insert(effect->Name());
        // Guards the comparison below, which two nearly empty sets would also pass.
        EXPECT_GT(expected.size(), 30u);
        // The calls may arrive over several frames: no hit between them may end the fighter, and no shield or
        // immunity made in an earlier frame may refuse the effects that come after it.
        target->FindComponent<Health>()->healthBar.OverrideMaxHealthPointsAndHeal(1e6f);
        scenario.Signal("target", std::to_string(target->NetId()));
        a.Until(
            [&] {
                receiver->RemoveAllEffects();
                // Only the count ends the wait; the names are compared afterwards, so an
                // unexpected effect that fills the number still fails the test.
                return made.size() >= expected.size();
            },
            10);
        a.Frames(0.3);
        EXPECT_EQ(made, expected) << "each that the fighter can take, and nothing else";
        scenario.Signal("checked");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        const Caster caster = SpawnCaster(scenario, b);
        const Ref<EffectReceiver> target = b.Find<EffectReceiver>(caster.targetId);
        const ImpactSourceRef source = CasterSource(caster.view);
        // Sends the prefabs unfiltered, including those that A leaves out of its expected set, and
        // without a pause between the calls.
        for (const Ref<EffectBase>& effect : GameManager::instance->gameData->effectLibrary->effectPrefabs)
            target->ReceiveEffect(effect, source);
        scenario.Await("checked");
        EXPECT_TRUE(target->Effects().empty()) << "none is made on the caster's side";
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
