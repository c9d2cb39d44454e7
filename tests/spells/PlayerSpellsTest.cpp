/*
 * Checks across peers in one room that a player's spells sit in slots on its owner, while the
 * other peers learn their ids through Runeweave. Each test registers a body for each client and
 * then runs them together. The bodies keep in step by signals: the owner sends its player's
 * network id once its spells are ready, and the other peer answers when it has looked. The owner
 * waits for that answer, so its player is still in the room during the checks.
 */
#include "actors/aim/TargetDetection.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/crafting/Runeweave.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// A missing slot and an empty one both read as Environment, so a failed load shows up as a wrong
// id instead of a null access.
ImpactDataId Held(const Shared<SpellSlot>& slot) {
    return slot && slot->HasSpell() ? slot->spell->impactDataId : ImpactDataId::Environment;
}

// The shipped player joins a room: its character's spells are in their slots on its own peer only.
TEST(PlayerSpells, TheCharactersSpellsLoadOnTheOwnerOnly) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        // The crafting is announced to the peers there are: B must be in before the player spawns.
        scenario.Meet("both in");
        const Ref<NetworkView> view = a.Spawn("actors/player");
        a.Until([&] { return view->NetId() > 0; });
        const Ref<PlayerSpellController> spells = view->FindComponent<PlayerSpellController>();
        // Only the auto attack slot is waited for. The other slots are read straight after it, so
        // they must be filled by the same moment.
        a.Until([&] { return spells->autoAttackSpellSlot->HasSpell(); });
        EXPECT_EQ(Held(spells->autoAttackSpellSlot), ImpactDataId::FrostShard);
        EXPECT_EQ(Held(spells->hunterSpellSlot), ImpactDataId::RimeVolley);
        EXPECT_EQ(Held(spells->ultimateSpellSlot), ImpactDataId::WinterPack);
        EXPECT_EQ(Held(spells->dashSpellSlot), ImpactDataId::Dash);
        // The list holds one id more than the four slots read above: SecondWind is checked only
        // here.
        a.Until([&] { return view->FindComponent<Runeweave>()->activeSpells.size() == 5; }, 5);
        EXPECT_THAT(view->FindComponent<Runeweave>()->activeSpells,
                    testing::UnorderedElementsAre(ImpactDataId::FrostShard, ImpactDataId::RimeVolley,
                                                  ImpactDataId::WinterPack, ImpactDataId::SecondWind,
                                                  ImpactDataId::Dash));
        scenario.Signal("player", std::to_string(view->NetId()));
        scenario.Await("seen");
    });
    scenario.Client("B", BattleHubs, [&](ScenarioClient& b) {
        scenario.Meet("both in");
        const int playerId = std::stoi(scenario.Await("player"));
        b.Until([&] { return b.View(playerId) != nullptr; });
        const Ref<PlayerSpellController> remote = b.Find<PlayerSpellController>(playerId);
        // A signals after its own five spells are in, so empty slots here do not just mean that B
        // looked too early.
        for (const Shared<SpellSlot>& slot : remote->spellSlots) EXPECT_FALSE(slot->HasSpell());

        scenario.Signal("seen");
    });
    scenario.Run();
}

// A player who joins after the spells were crafted, and one of them replaced, learns the very ids the actor holds.
TEST(PlayerSpells, ALateJoinerLearnsWhichSpellsTheActorHolds) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("actors/player");
        a.Until([&] { return view->NetId() > 0; });
        const Ref<PlayerSpellController> spells = view->FindComponent<PlayerSpellController>();
        const Ref<Runeweave> runeweave = view->FindComponent<Runeweave>();
        a.Until([&] { return runeweave->activeSpells.size() == 5; });
        // The hunter slot still holds RimeVolley at this point, so the craft has to replace a
        // spell and not fill an empty slot.
        ASSERT_TRUE(runeweave->CraftSpell(*spells->hunterSpellSlot, ImpactDataId::KindledFlame, 0));
        // The size is five before and after the replacement, so the wait is for the old id to go.
        a.Until([&] { return std::ranges::count(runeweave->activeSpells, ImpactDataId::RimeVolley) == 0; }, 5);
        scenario.Signal("player", std::to_string(view->NetId()));
        scenario.Await("seen");
    });
    // With joins off, C's body connects and enters the room itself, and does so only after the
    // signal. It therefore cannot have witnessed the crafting.
    const ScenarioClient::Setup late{.scene = BattleHubs.scene, .joins = false};
    scenario.Client("C", late, [&](ScenarioClient& c) {
        const int playerId = std::stoi(scenario.Await("player"));
        c.Connect();
        c.EnterRoom();
        c.Until([&] { return c.View(playerId) != nullptr; });
        const Ref<Runeweave> remote = c.Find<Runeweave>(playerId);
        // The view can be there before its list is filled. Five ids alone would also fit the list
        // from before the replacement, so the exact ids are compared next.
        c.Until([&] { return remote->activeSpells.size() == 5; }, 5);
        EXPECT_THAT(remote->activeSpells, testing::UnorderedElementsAre(
                                              ImpactDataId::FrostShard, ImpactDataId::KindledFlame,
                                              ImpactDataId::WinterPack, ImpactDataId::SecondWind, ImpactDataId::Dash));
        scenario.Signal("seen");
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
