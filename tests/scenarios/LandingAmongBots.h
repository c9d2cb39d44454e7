#pragma once

#include "ai/bots/AiPlayerController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameMode.h"
#include "scenarios/MatchPlay.h"

#include <gtest/gtest.h>

#include <string>

namespace Torvane {

// The bots of this peer's match that fight: the master client's word, which every copy hears.
inline std::string BotsInPlay() {
    std::string names;
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players)
            if (const Ref<AiPlayerController> brain = player ? player->FindComponent<AiPlayerController>() : nullptr;
                brain && brain->IsEnabled())
                names += player->nickName + " ";
    return names;
}

// How one landing went, for the director to tell.
struct LandingOutcome {
    float healthBefore = 0, healthAfter = 0;
    double seconds = 0;

    std::string ToText() const {
        return fmt::format("{} of {} health, {} s after the map opened", FormatNumber(healthAfter),
                           FormatNumber(healthBefore), FormatNumber(float(seconds)));
    }
};

// One player in a match of the preset on a dedicated instance with bots, from the landing map's opening until he
// stands on the ground: he taps the zone's centre at once, as the map does with a tap, or lets the countdown drop
// him. While his landing holds his input no bot comes into play and nothing touches him, the zone neither; once he
// stands, the ambushes find him.
inline LandingOutcome LandAmongBots(Player& player, int preset, bool taps) {
    LandingOutcome outcome;
    player.PlayPreset(preset);
    player.Until([] { return MatchStarted() && LocalPlayer(); }, 120);
    const Ref<LandingController> landing = MatchModes()->gameMode->FindComponent<LandingController>();
    EXPECT_TRUE(landing);
    if (!landing) return outcome;
    player.Until([&] { return landing->IsLandingQueryPending(); }, 30);
    const Ref<PlayerController> me = LocalPlayer();
    const double opened = Clock::Seconds();
    outcome.healthBefore = me->health->CurrentHealthPoints();
    std::string blows, early;
    bool landed = false;
    me->health->ImpactReceived.Add(landing, [&](Ref<Health>, const Impact& hit, float applied) {
        if (landed) return;
        blows += fmt::format("{} from {} while he {}; ", FormatNumber(applied),
                             hit.impactSource ? EnumName(hit.impactSource->impactDataId) : "nothing",
                             landing->IsFalling() ? "fell" : "chose");
    });
    landing->Landed.Add(landing, [&] { landed = true; });
    if (taps) {
        landing->StopLandingTimeoutTimer();
        landing->StartLanding(landing->CurrentLandingQuery().zoneCenter);
    }
    player.Until(
        [&] {
            if (early.empty() && !landed) early = BotsInPlay();
            return landed;
        },
        150);
    outcome.seconds = Clock::Seconds() - opened;
    outcome.healthAfter = me->health->CurrentHealthPoints();
    EXPECT_EQ(early, "") << "came into play while he landed";
    EXPECT_EQ(blows, "") << "blows while he landed";
    EXPECT_EQ(outcome.healthAfter, outcome.healthBefore) << "he stands with his full health";
    // The bots come in waves of five to fifteen seconds; one that meets nobody goes back to wait.
    player.Until([] { return !BotsInPlay().empty(); }, 60);
    landing->Landed.RemoveAll(landing.Get());
    me->health->ImpactReceived.RemoveAll(landing.Get());
    return outcome;
}

} // namespace Torvane
