/*
 * Runs a two-player match in which A presses a spell and both clients watch the same mage, each on
 * its own screen. One routine serves both scripts: its flag decides whether the caster is the
 * local player or the other one, and whether a slot is pressed at all. Named meetings keep the
 * clients in step before the cast and after both signs of it have been seen.
 */
#include "actors/player/PlayerController.h"
#include "engine/animation/Animator.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "scenarios/MatchPlay.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "vfx/materials/ActorMaterialController.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A casts his first spell (his mage may already be firing at B on his own); both he and B see his body glow while
// he prepares it and his animator take the spell.
TEST(CastingScenario, BothPlayersSeeTheOnesCastAndItsPreparingGlow) {
    Match match;
    const auto play = [&](bool casts) {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        player.Until([] {
            const Ref<PlayerManager> players = MatchPlayers();
            return MatchModes() && MatchModes()->IsGameStarted() && players && players->LocalPlayer() &&
                   players->LocalPlayer()->skin && OtherPlayer();
        });
        match.Meet("started");
        const Ref<PlayerController> caster = casts ? MatchPlayers()->LocalPlayer() : OtherPlayer();
        const Ref<Animator> animator = caster->skin->animator;
        // The value read before the press is the baseline, so the test depends on a change and not
        // on a particular spell number.
        const int idle = animator->GetInt("spellId");
        if (casts) {
            const Ref<SpellController> spells = caster->spellController;
            ASSERT_TRUE(spells);
            const auto slot = std::ranges::find_if(spells->spellSlots, [](const auto& s) { return s->HasSpell(); });
            // The iterator is dereferenced below, so a mage without a spell has to stop here.
            ASSERT_NE(slot, spells->spellSlots.end());
            spells->SlotPress(**slot);
            spells->SlotUnPress(**slot);
        }
        const Ref<ActorMaterialController> glow = caster->skin->actorMaterialController;
        bool glowed = false, animated = false;
        player.Until(
            [&] {
                const EmissionFadeMode state = glow->EmissionState();
                // Both flags latch, because the glow and the animator's change may come in
                // different frames and a glow that has since faded still counts.
                glowed |= state == EmissionFadeMode::FadeIn || state == EmissionFadeMode::FadeLoop;
                animated |= animator->GetInt("spellId") != idle;
                return glowed && animated;
            },
            15);
        match.Meet("seen");
    };
    match.Script("A", [&] { play(true); });
    match.Script("B", [&] { play(false); });
    match.Run([&] {
        match.StartServices(match.Configure(30, QuickDebugStart));
        match.Start("A");
        match.Start("B");
        match.Await("A at started");
        match.Await("B at started");
        match.Await("A at seen");
        match.Await("B at seen");
    });
}

} // namespace
} // namespace Torvane
