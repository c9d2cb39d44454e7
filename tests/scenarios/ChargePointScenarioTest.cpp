#include "actors/aim/TargetDetection.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "combat/points/PickPoint.h"
#include "engine/core/Clock.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/scene/Scene.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/controller/SpellController.h"
#include "spells/library/SpellLibrary.h"
#include "statistics/PlayerStatistic.h"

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
        match.PlayThrough({"A", "B"});
    });
}

// A shipped mage of the debug match charges his ultimate by what his other spells deal to his foe, by the share that
// the ultimate's tuning gives: his frost shard does, his own mend does not, and neither does a blow under the
// ultimate's own name, as its wolves' bites are. The meter's slow fill by itself is stopped here, so that only dealt
// impacts count.
TEST(ChargeScenario, DamageByAnotherSpellChargesTheUltimateAndNeitherAHealNorItsOwnDamageDoes) {
    Match match;
    match.Script("A", [&] {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        player.Until([] { return MatchStarted() && UltimateCharge() && OtherPlayer(); }, 60);
        const Ref<PlayerController> mine = LocalPlayer();
        const Ref<PlayerController> foe = OtherPlayer();
        player.Until([&] { return foe->health->IsAlive(); }, 10);
        const Ref<Charge> charge = UltimateCharge();
        const Ref<Spell> ultimate = mine->spellController->spellSlots[2]->spell;
        const Ref<ChargeWithDamage> byDamage = ultimate->FindComponent<ChargeWithDamage>();
        ASSERT_TRUE(byDamage) << "the shipped ultimate charges by damage";
        const float share = byDamage->damageToChargeCoefficient;
        ASSERT_GT(share, 0);
        charge->passiveChargeGainValue.baseValue.value = 0;
        charge->passiveChargeGainValue.valuePerLevel.value = 0;
        charge->SetChargeValue(0);

        float dealt = 0, healed = 0;
        Object listener;
        StatisticCollector::Of(mine->FindComponent<ActorEntity>())
            ->DealImpact.Add(&listener, [&](Ref<PlayerStatistic>, Ref<Health>, const Impact& impact, float value) {
                (impact.IsHealImpact() ? healed : dealt) += value;
            });
        // His frost shard, shot along his aim with the foe eight metres down it.
        const Ref<RaycastDetector> aim = mine->FindComponent<RaycastDetector>();
        const Ref<PlayerSpellController> spells = mine->FindComponent<PlayerSpellController>();
        const Shared<SpellSlot> shard = spells->autoAttackSpellSlot;
        player.Until(
            [&] {
                Vector3 along = aim->raycastRay.direction;
                along.y = 0;
                if (Magnitude(along) > 0.1f)
                    mine->GetTransform()->SetPosition(foe->GetTransform()->Position() - Normalized(along) * 8.f +
                                                      Vector3(0, 0.1f, 0));
                if (shard->spell->IsReady() && spells->CastingSpells().empty()) {
                    spells->SlotPress(*shard);
                    spells->SlotUnPress(*shard);
                }
                return dealt < 0;
            },
            15);
        const float bolt = -dealt;
        EXPECT_GT(bolt, 0);
        EXPECT_NEAR(charge->CurrentChargeCount(), bolt * share, 0.01f);

        const float charged = charge->CurrentChargeCount();
        mine->health->ReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -40));
        player.Until([&] { return mine->health->CurrentHealthPoints() < mine->health->MaxHealthPoints() - 30; }, 5);
        // He mends himself with the shipped prayer, crafted into his hand.
        const Shared<SpellSlot> hand = spells->hunterSpellSlot;
        hand->RemoveSpell(true);
        hand->InsertSpell(SpellLibrary::SpawnSpell(mine->GetTransform(), MakeShared<ImpactOwner>(*mine),
                                                   SpellLibrary::Current()->FindSpellPrefab(ImpactDataId::Mend)));
        hand->SkipSpellCooldown();
        // Pressed again whenever it stands ready until a heal comes, so that one press lost under load fails nothing.
        player.Until(
            [&] {
                if (hand->spell->IsReady() && spells->CastingSpells().empty()) {
                    spells->SlotPress(*hand);
                    spells->SlotUnPress(*hand);
                }
                return healed > 0;
            },
            20);
        EXPECT_GT(healed, 0);
        EXPECT_FLOAT_EQ(charge->CurrentChargeCount(), charged);

        foe->health->ReceiveImpact(
            Impact(MakeShared<ImpactSource>(ultimate->impactDataId, mine->FindComponent<ActorEntity>(),
                                            ImpactSourceType::Spell),
                   -30));
        player.Until([&] { return dealt < -bolt; }, 10);
        EXPECT_FLOAT_EQ(charge->CurrentChargeCount(), charged);
        match.Signal("done");
    });
    match.Script("B", [&] {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        player.Until([&] { return match.IsSignalled("done"); }, 150);
    });
    match.Run([&] {
        match.StartServices(match.Configure(30, R"(, {"name": "preset_debug", "data": [
            {"name": "game_start_time", "value": 2}]})"));
        match.PlayThrough({"A", "B"});
    });
}

} // namespace
} // namespace Torvane
