#include "actors/player/PlayerController.h"
#include "combat/points/PickPoint.h"
#include "engine/core/Clock.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/scene/Scene.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "scenarios/MatchPlay.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The ultimate's meter: the second of the hand spells.
Ref<Charge> UltimateCharge() {
    const Ref<PlayerController> player = LocalPlayer();
    if (!player || !player->spellController || player->spellController->spellSlots.size() < 3) return nullptr;
    const Shared<SpellSlot> slot = player->spellController->spellSlots[2];
    return slot->HasSpell() ? slot->spell->FindComponent<Charge>() : nullptr;
}

// Two mages of the debug match, both with an empty ultimate, step into the proving ground's charge point together.
// A pick fills a quarter at once; the meter also fills a little every frame by itself.
TEST(PickPointScenario, TwoPlayersStepIntoAChargePointThatChargesEachOncePerPickAndReturns) {
    Match match;
    const auto play = [&](float side) {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        player.Until([] { return MatchModes() && MatchModes()->IsGameStarted() && UltimateCharge(); }, 60);
        Ref<PickPoint> point;
        for (const Ref<ChargePoint>& found : SceneObject::FindAllInScenes<ChargePoint>()) point = found;
        ASSERT_TRUE(point);
        const Vector3 at = point->GetTransform()->Position();
        LocalPlayer()->GetTransform()->SetPosition(at + Vector3(side * 5, 0.1f, 0));
        const Ref<Charge> charge = UltimateCharge();
        charge->SetChargeValue(0);
        int picks = 0;
        float before = 0;
        Object listener;
        charge->OnChargeChanged.Add(&listener, [&] {
            if (charge->CurrentChargeCount() - before > 20) ++picks;
            before = charge->CurrentChargeCount();
        });
        match.Meet("beside");
        EXPECT_EQ(picks, 0) << "nothing from afar";
        // One walks in, the other is set down inside.
        if (side > 0)
            LocalPlayer()->characterController->Move(Vector3(-4.6f, 0, 0));
        else
            LocalPlayer()->GetTransform()->SetPosition(at + Vector3(-0.4f, 0.1f, 0));
        player.Until([&] { return !point->IsActive(); }, 10);
        player.Until([&] { return picks > 0; }, 10);
        // A second into the point's three seconds away, one pick has charged both. The point that returns is taken
        // again at once by those inside it, too soon to be seen back between two frames.
        const double later = Clock::Seconds() + 1;
        player.Until([&] { return Clock::Seconds() >= later; }, 5);
        EXPECT_EQ(picks, 1) << "both asked, and the master let one take it for both";
        // Still not full, both take it again as it returns.
        player.Until([&] { return picks == 2; }, 10);
        match.Meet("charged");
    };
    match.Script("A", [&] { play(1); });
    match.Script("B", [&] { play(-1); });
    match.Run([&] {
        match.StartServices(match.Configure(30, R"(, {"name": "preset_debug", "data": [
            {"name": "game_start_time", "value": 2}]}, {"name": "charge_point", "data": [
            {"name": "recovery", "value": 3}]})"));
        match.Start("A");
        match.Start("B");
        match.AwaitExit("A");
        match.AwaitExit("B");
    });
}

} // namespace
} // namespace Torvane
