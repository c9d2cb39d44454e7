/*
 * Follows a buff that lends the player another auto attack, from the merge of two copies through
 * twelve casts to the return of the player's own spell. The first test plays it in a networked
 * scenario, where waiting on conditions lets spawning, casting and the swap back take the frames
 * they need. The second reads only the buff's description, for which a plain test game is enough.
 */
#include "actors/aim/TargetDetection.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectLibrary.h"
#include "combat/effects/EffectReceiver.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

const ScenarioClient::Setup Battle{.scene = {"vfx/hub", "shell/battle_hub", "maps/AutoTestMap/land"}};

// Environment stands for an empty slot, so the waits and checks below can compare ids without
// first asking whether a spell is there.
ImpactDataId Held(const Shared<SpellSlot>& slot) {
    return slot && slot->HasSpell() ? slot->spell->impactDataId : ImpactDataId::Environment;
}

// Two empowerments merged swap the shipped player's auto attack for twelve bolts, six each, then give its own one back.
TEST(AutoAttackBuff, TwoMergedEmpowermentsLastTheirUsesTogetherThenTheOldAutoAttackReturnsAtItsLevel) {
    AllowError("[Effect Receiver]");
    InstanceScenario scenario;
    scenario.Client("A", Battle, [&](ScenarioClient& a) {
        const Ref<PlayerController> player =
            a.Spawn("actors/player", Vector3(0, 0.5f, 0))->FindComponent<PlayerController>();
        const Ref<PlayerSpellController> spells = player->FindComponent<PlayerSpellController>();
        // The slot may be read only once the player has its net id and its auto attack has
        // arrived; the values remembered below come from that spell.
        a.Until([&] { return player->NetId() > 0 && spells->autoAttackSpellSlot->HasSpell(); });
        // The slot is kept and not its spell, as the buff replaces the spell inside it. Reading
        // through the slot shows whichever is held now.
        const Shared<SpellSlot> slot = spells->autoAttackSpellSlot;
        slot->isActive = true;
        const ImpactDataId own = Held(slot);
        const int ownLevel = slot->spell->Level();
        // A foe ahead to aim the bolts at.
        const Ref<PlayerController> dummy =
            a.Spawn("actors/player", Vector3(0, 0.5f, 7), AngleAxis(180, Directions::Up))
                ->FindComponent<PlayerController>();
        a.Until([&] { return dummy->NetId() > 0; });
        int ended = 0;
        // Only arcane bolts count, so the end of any other spell cannot pass for one of the twelve
        // casts.
        spells->OnSpellEvent.Add(a.Listener(), [&ended](Ref<Spell> spell, SpellEvent spellEvent) {
            if (spellEvent == SpellEvent::OnEndExecuting && spell->impactDataId == ImpactDataId::ArcaneBolt) ++ended;
        });
        InputManager::SwitchLayer(InputLayerId::Battle);
        a.Frames(0.5);
        const Ref<EffectBase> buff = EffectLibrary::Find("EmpoweredBolts");
        ASSERT_TRUE(buff);
        const auto source = MakeShared<ImpactSource>(ImpactDataId::Environment, MakeShared<ImpactOwner>(nullptr),
                                                     ImpactSourceType::Spell);
        player->effectReceiver->AddEffectFromPrefab(buff, source);
        player->effectReceiver->AddEffectFromPrefab(buff, source);
        a.Frames(0.1);
        EXPECT_EQ(Held(slot), ImpactDataId::ArcaneBolt);
        EXPECT_EQ(player->effectReceiver->Effects().size(), 1u) << "the second merged into the first";
        // One merged buff must give twelve uses, two times six. The check at the head of the loop
        // fails if the lent spell goes back early, say after the sixth cast.
        for (int cast = 1; cast <= 12; ++cast) {
            ASSERT_EQ(Held(slot), ImpactDataId::ArcaneBolt) << "before cast " << cast;
            // The cooldown is skipped so that the casts can follow one another without waiting.
            slot->SkipSpellCooldown();
            // Aimers are looked up anew for each cast, from the spell that the slot holds at that
            // moment. They and the detector are both pointed at the dummy.
            for (const Ref<SpellAimer>& aimer : slot->spell->FindComponents<SpellAimer>())
                aimer->SetForceTarget(dummy->effectReceiver);
            player->targetDetector->SetTarget(dummy->effectReceiver);
            spells->SlotPress(*slot);
            spells->SlotUnPress(*slot);
            // The count runs over the whole test: the third cast waits for three ended bolts. A
            // press thus never overlaps the bolt before it.
            a.Until([&] { return ended >= cast; }, 5);
            a.Frames(0.05);
        }
        // The id alone would not show a spell that came back at another level, hence the level
        // remembered at the start.
        a.Until([&] { return Held(slot) == own; }, 2);
        EXPECT_EQ(slot->spell->Level(), ownLevel);
        EXPECT_TRUE(player->effectReceiver->Effects().empty());
    });
    scenario.Run();
}

// The statistics of an empowerment are those of the shot it lends: its reach and its hit, then how long it lasts.
TEST(AutoAttackBuff, DescribesTheLentShotsReachAndHitThenItsDuration) {
    TestGame game;
    const Ref<EffectBase> buff = EffectLibrary::Find("EmpoweredBolts");
    ASSERT_TRUE(buff);
    std::vector<std::string> names;
    for (const StatDescription& line : buff->GetStatsDescriptions()) names.push_back(line.name);
    EXPECT_THAT(names, testing::ElementsAre("Range", "Damage", "Duration"));
    const std::vector<StatDescription> lines = buff->GetStatsDescriptions();
    // By the order checked above, the first line is the range and the last the duration.
    EXPECT_FLOAT_EQ(lines.front().baseValue, 30) << "the arcane bolt's reach";
    EXPECT_FLOAT_EQ(lines.back().baseValue, 12);
}

} // namespace
} // namespace Torvane
