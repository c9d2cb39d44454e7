/*
 * Times a fight between two equal mages, each on a client of its own, that meet in one room. B
 * spawns the victim, sends its net id as a signal and stays until A is done. A waits for that
 * player to appear on its side, then casts whatever is ready until the foe dies or thirty seconds
 * pass, and checks how long it took.
 */
#include "actors/aim/TargetDetection.h"
#include "actors/characters/Character.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/core/Clock.h"
#include "shell/data/PlayerPreset.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// The parameter is the character that both mages play, so each character is measured against
// itself.
class Duel : public testing::TestWithParam<CharacterId> {};

// Two shipped mages of one character in a real room, eight metres apart. One casts his whole kit at the other as
// fast as it comes ready, the auto attack, both hand spells and the ultimate once it has charged, and the other
// falls within the five to fifteen seconds that a fight between equals lasts.
TEST_P(Duel, OneMageCastingAllHeHasAtAnEqualFellsHimInFiveToFifteenSeconds) {
    AllowError("[Effect Receiver]");
    PlayerPreset preset;
    preset.characterId = GetParam();
    // Both clients get this same setup, player parameters included, which makes the two mages
    // equals.
    const ScenarioClient::Setup range{.scene = {"vfx/hub", "shell/battle_hub", "combat/players", "spells/arena"},
                                      .player = preset.PlayerCustomParameters()};
    InstanceScenario scenario;
    scenario.Client("A", range, [&](ScenarioClient& a) {
        const Ref<PlayerController> mine = a.Spawn("actors/player")->FindComponent<PlayerController>();
        a.Until([&] { return mine->NetId() > 0; });
        const int foeId = std::stoi(scenario.Await("foe"));
        // The id can arrive before the foe's object exists on this client, so its view is awaited
        // before the controller is looked up.
        a.Until([&] { return a.View(foeId) != nullptr; });
        const Ref<PlayerController> foe = a.Find<PlayerController>(foeId);
        ASSERT_EQ(mine->GetCharacter()->characterId, GetParam());
        const Ref<PlayerSpellController> spells = mine->FindComponent<PlayerSpellController>();
        a.Until([&] { return spells->autoAttackSpellSlot->HasSpell() && foe->health->IsAlive(); });
        InputManager::SwitchLayer(InputLayerId::Battle);
        a.Frames(0.5);
        // The order is a priority: each pass starts from the ultimate and stops at the first slot
        // it can cast, so the auto attack fills the gaps that the other two leave.
        const Shared<SpellSlot> kit[] = {spells->ultimateSpellSlot, spells->hunterSpellSlot,
                                         spells->autoAttackSpellSlot};
        for (const Shared<SpellSlot>& slot : kit) ASSERT_TRUE(slot->HasSpell());
        const double start = Clock::Seconds();
        // The limit of thirty seconds ends the fight if the foe does not fall, so the checks below
        // report it.
        while (foe->health->IsAlive() && Clock::Seconds() < start + 30) {
            mine->targetDetector->SetTarget(foe->effectReceiver);
            for (const Shared<SpellSlot>& slot : kit)
                if (slot->HasSpell() && slot->spell->IsReady() && spells->CastingSpells().empty()) {
                    // The aimers get their target before the press, so that the cast goes at the
                    // foe without a player's aiming.
                    for (const Ref<SpellAimer>& aimer : slot->spell->FindComponents<SpellAimer>())
                        aimer->SetForceTarget(foe->effectReceiver);
                    spells->SlotPress(*slot);
                    spells->SlotUnPress(*slot);
                    break;
                }
            // Lets the game run on between passes; without it neither readiness nor the foe's
            // health would move forward.
            a.Frames(0.005);
        }
        const double lasted = Clock::Seconds() - start;
        EXPECT_FALSE(foe->health->IsAlive()) << "the foe still stands after " << lasted << " s";
        EXPECT_GE(lasted, 5);
        EXPECT_LE(lasted, 15);
        // Sent after the time is taken, because B's player must stay in the room as the target
        // until then.
        scenario.Signal("done");
    });
    scenario.Client("B", range, [&](ScenarioClient& b) {
        const Ref<NetworkView> foe = b.Spawn("actors/player", Vector3(0, 0, 8), Euler(0, 180, 0));
        // The id is positive only once the room has given one, and A could not find the foe by an
        // earlier value.
        b.Until([&] { return foe->NetId() > 0; });
        scenario.Signal("foe", std::to_string(foe->NetId()));
        scenario.Await("done");
    });
    scenario.Run();
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, Duel, testing::ValuesIn(EnumValues<CharacterId>()),
                         [](const auto& info) { return EnumName(info.param); });

} // namespace
} // namespace Torvane
