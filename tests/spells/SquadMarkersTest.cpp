/*
 * Runs three clients against each other to check who sees the marker of a spell being aimed: A
 * casts, B joins A's squad, and C stays outside it. The clients share no objects; they pass net
 * ids and progress through named signals, and each waits for the other's signal before it goes on.
 * A holds the spell until B has seen the marker and its replacement, then lets go, and B and C
 * check what is left.
 */
#include "actors/aim/TargetDetection.h"
#include "combat/effects/EffectReceiver.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/library/SpellLibrary.h"
#include "spells/projectors/ProjectorController.h"
#include "spells/projectors/SpellProjector.h"
#include "spells/projectors/SquadProjectors.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

const ScenarioClient::Setup Squads{
    .scene = {"vfx/hub", "shell/battle_hub", "combat/players", "spells/squads", "spells/arena"}};

// While a player aims a spell, its squad mate sees a copy of the marker that follows it, and a foe sees none; a
// second marker replaces the first, and the copy goes when the spell is let go.
TEST(SquadMarkers, AMateSeesTheMarkerThatAPlayerAimsAndAFoeDoesNot) {
    InstanceScenario scenario;
    scenario.Client("A", Squads, [&](ScenarioClient& a) {
        const Ref<NetworkView> player = a.Spawn("actors/player");
        a.Until([&] { return player->NetId() > 0; });
        const Ref<SquadMember> member = player->FindComponent<SquadMember>();
        member->CreateSquad();
        a.Until([&] { return member->IsInSquad(); });
        scenario.Signal("caster", std::to_string(player->NetId()));
        const int mateId = std::stoi(scenario.Await("mate"));
        // B's join has to arrive here before the aiming starts, since the marker is meant for
        // those whom A's squad counts as members.
        a.Until([&] { return a.View(mateId) && member->GetSquad()->IsSquadMember(mateId); });

        const Ref<PlayerSpellController> controller = player->FindComponent<PlayerSpellController>();
        // The slot is first filled without this test's doing; waiting for that makes sure the
        // spell removed next is the one that arrived.
        a.Until([&] { return controller->hunterSpellSlot->HasSpell(); });
        const Shared<SpellSlot> slot = controller->hunterSpellSlot;
        slot->RemoveSpell(true);
        const Ref<Spell> spell = SpellLibrary::SpawnSpell(
            player->GetTransform(), MakeShared<ImpactOwner>(player->FindComponent<ActorEntity>()),
            SpellLibrary::Current()->FindSpellPrefab(ImpactDataId::KindledFlame));
        slot->InsertSpell(spell);
        slot->SkipSpellCooldown();
        a.Until([&] { return spell->IsReady(); }, 5);
        spell->SendControlSignal(SpellControlSignal::KeyDown);
        const Ref<ProjectorController> projector = spell->FindComponent<ProjectorController>();
        scenario.Signal("aiming");
        // The hold signal is repeated on every poll, so the spell stays aimed for as long as B
        // needs to find the marker.
        a.Until([&] {
            spell->SendControlSignal(SpellControlSignal::KeyHold);
            return scenario.IsSignalled("seen");
        });
        // A second marker for the mate replaces the first one there.
        player->FindComponent<PlayerSpellProjectorController>()->Rpc("RpcSpawnProjector", a.View(mateId)->Owner(), 1,
                                                                     Vector3(0, 0, 5), Quaternion());
        scenario.Signal("again");
        a.Until([&] {
            spell->SendControlSignal(SpellControlSignal::KeyHold);
            return scenario.IsSignalled("replaced");
        });
        spell->SendControlSignal(SpellControlSignal::KeyUp);
        a.Until([&] { return !spell->IsCasting(); }, 5);
        EXPECT_FALSE(projector->spawnedSpellProjector);
        scenario.Signal("released");
        // A stays until the others are finished, because the objects they look at belong to its
        // player.
        scenario.Await("done");
    });
    scenario.Client("B", Squads, [&](ScenarioClient& b) {
        const Ref<NetworkView> player = b.Spawn("actors/player", {3, 0, 0});
        const int casterId = std::stoi(scenario.Await("caster"));
        b.Until([&] { return player->NetId() > 0 && b.View(casterId); });
        const Ref<SquadMember> caster = b.Find<SquadMember>(casterId);
        // The squad that B joins is read from its copy of A's member, so that copy must know its
        // squad first.
        b.Until([&] { return caster->IsInSquad(); });
        player->FindComponent<SquadMember>()->JoinToSquad(caster->GetSquad());
        scenario.Signal("mate", std::to_string(player->NetId()));
        scenario.Await("aiming");
        const Ref<PlayerSpellProjectorController> shared = b.Find<PlayerSpellProjectorController>(casterId);
        b.Until([&] { return shared->spellProjector != nullptr; }, 10);
        EXPECT_EQ(shared->spellProjector->Host()->Name(), "RPC Spawned telegraph");
        // It follows the caster's marker, which starts at the caster and runs ahead of him.
        b.Until([&] { return Distance(shared->spellProjector->telegraphOrigin->Position(), Vector3(0)) < 1; }, 5);
        // Holds on to the first marker, so that the wait below can tell a replacement from the
        // same marker still standing: the old reference must be empty and a new one set.
        const Ref<SpellProjector> first = shared->spellProjector;
        scenario.Signal("seen");
        scenario.Await("again");
        b.Until([&] { return !first && shared->spellProjector; }, 5);
        scenario.Signal("replaced");
        scenario.Await("released");
        b.Until([&] { return !shared->spellProjector; }, 5);
        // C passes this on as the final signal, so A is released only after both B and C have made
        // their checks.
        scenario.Signal("mate done");
    });
    // C never joins the squad, so its copy of the caster's controller must hold no marker.
    scenario.Client("C", Squads, [&](ScenarioClient& c) {
        const Ref<NetworkView> player = c.Spawn("actors/player", {-3, 0, 0});
        const int casterId = std::stoi(scenario.Await("caster"));
        c.Until([&] { return player->NetId() > 0 && c.View(casterId); });
        scenario.Await("aiming");
        const Ref<PlayerSpellProjectorController> shared = c.Find<PlayerSpellProjectorController>(casterId);
        scenario.Await("released");
        EXPECT_FALSE(shared->spellProjector);
        scenario.Await("mate done");
        scenario.Signal("done");
    });
    // The clients are described first and run together here, since each depends on signals from
    // the others.
    scenario.Run();
}

} // namespace
} // namespace Torvane
