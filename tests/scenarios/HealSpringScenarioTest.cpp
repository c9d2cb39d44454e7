/*
 * Plays one match with two players and follows the spring whose id is 0 from full, through
 * drained, to refilling. Both players run the same body and part only in the middle: A is hurt,
 * heals in the spring, steps out and signals the label it reads, while B waits for that signal.
 * The runner then waits until both have reached the last meeting before it looks at the instance's
 * output.
 */
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/core/Clock.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "projectiles/spawnables/HealSpots.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Null while there is no player manager yet, so the first wait can poll this from the moment the
// player starts.
Ref<PlayerController> SpringVisitor() {
    const Ref<PlayerManager> players = MatchPlayers();
    return players ? players->LocalPlayer() : nullptr;
}

// Chosen by id and not by search order, so that both peers watch the same spring; null until it is
// in a scene.
Ref<HealSpot> FirstSpring() {
    for (const Ref<HealSpot>& spring : SceneObject::FindAllInScenes<HealSpot>())
        if (spring->healSpotId == 0) return spring;
    return nullptr;
}

// The instance's own client keeps the pools: the players only see them, and one of them stands in a spring.
TEST(HealSpringScenario, OnADedicatedInstanceASpringHealsDrainsAndRefillsAndEveryPeerShowsOneValue) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        player.Until([] { return MatchModes() && MatchModes()->IsGameStarted() && SpringVisitor() && FirstSpring(); },
                     30);
        const Ref<HealSpot> spring = FirstSpring();
        player.Until([&] { return spring->IsActive() && spring->CurrentHealPointValue() == 1000; }, 8);
        EXPECT_NE(spring->LabelText().find("1000 HP"), std::string::npos) << spring->LabelText();
        match.Meet("full");
        if (name == "A") {
            const Ref<PlayerController> me = SpringVisitor();
            // The countdown's shield goes as the match begins; the blow is sent to the owner and lands a frame on.
            player.Until([&] { return me->effectReceiver->Effects().empty(); });
            me->health->ReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -60));
            player.Until([&] { return !me->health->IsFullHp(); });
            // Read only after the blow has landed. Taken earlier it would be the full value, and
            // no healing could ever exceed it.
            const float hurt = me->health->CurrentHealthPoints();
            me->GetTransform()->SetPosition(spring->GetTransform()->Position() + Vector3(0, 0.1f, 0));
            player.Until([&] { return me->health->CurrentHealthPoints() > hurt; });
            player.Until([&] { return spring->CurrentHealPointValue() < 1000; });
            me->GetTransform()->SetPosition(spring->GetTransform()->Position() + Vector3(0, 0.1f, 12));
            // Out of the spring again: what it has left is what everybody sees.
            const double settled = Clock::Seconds() + 0.3;
            player.Until([&] { return Clock::Seconds() >= settled; });
            match.Signal("drained", spring->LabelText());
        } else {
            const std::string drained = match.Await("drained");
            player.Until([&] { return spring->LabelText() == drained || spring->CurrentHealPointValue() == 1000; });
        }
        // Each peer takes its own low mark, so the refill is proved on each by any later value
        // above it.
        const float low = spring->CurrentHealPointValue();
        EXPECT_LT(low, 1000);
        player.Until([&] { return spring->CurrentHealPointValue() > low; });
        match.Meet("refilling");
    };
    match.Script("A", [&] { play("A"); });
    match.Script("B", [&] { play("B"); });
    match.Run([&] {
        match.StartServices(match.Configure(30, QuickDebugStart));
        match.Start("A");
        match.Start("B");
        match.Await("A at refilling");
        match.Await("B at refilling");
        // Stops here when no instance was started, since the next line takes the first one.
        ASSERT_FALSE(match.Instances().empty());
        const std::string output = match.OutputOf(match.Instances()[0]);
        EXPECT_EQ(output.find(" error "), std::string::npos) << output;
    });
}

} // namespace
} // namespace Torvane
