#include "actors/aim/TargetDetection.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/platform/Setting.h"
#include "spells/aiming/SpellAimer.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/crafting/Runeweave.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

const ScenarioClient::Setup Battle{.scene = {"vfx/hub", "shell/battle_hub"}};

ImpactDataId Held(const Shared<SpellSlot>& slot) {
    return slot && slot->HasSpell() ? slot->spell->impactDataId : ImpactDataId::Environment;
}

// The shipped player joins a room: its character's spells are in their slots on its own peer only, and the auto
// attack's key casts at the foe in its sights.
TEST(PlayerSpells, TheCharactersSpellsLoadOnTheOwnerAndTheFireKeyCastsTheAutoAttack) {
    Settings::Set("settings.built_in", "true");
    InstanceScenario scenario;
    scenario.Client("A", Battle, [&](ScenarioClient& a) {
        // The crafting is announced to the peers there are: B must be in before the player spawns.
        scenario.Meet("both in");
        const Ref<NetworkView> view = a.Spawn("actors/player");
        a.Until([&] { return view->NetId() > 0; });
        const Ref<PlayerSpellController> spells = view->FindComponent<PlayerSpellController>();
        a.Until([&] { return spells->autoAttackSpellSlot->HasSpell(); });
        EXPECT_EQ(Held(spells->autoAttackSpellSlot), ImpactDataId::StaticSpark);
        EXPECT_EQ(Held(spells->hunterSpellSlot), ImpactDataId::EmberTouch);
        EXPECT_EQ(Held(spells->ultimateSpellSlot), ImpactDataId::StoneSkin);
        a.Until([&] { return view->FindComponent<Runeweave>()->activeSpells.size() == 3; }, 5);
        EXPECT_THAT(view->FindComponent<Runeweave>()->activeSpells,
                    testing::UnorderedElementsAre(ImpactDataId::StaticSpark, ImpactDataId::EmberTouch,
                                                  ImpactDataId::StoneSkin));
        scenario.Signal("player", std::to_string(view->NetId()));

        const int foeId = std::stoi(scenario.Await("foe"));
        a.Until([&] { return a.View(foeId) != nullptr; });
        spells->autoAttackSpellSlot->SkipSpellCooldown();
        const Ref<EffectReceiver> foe = a.Find<EffectReceiver>(foeId);
        spells->autoAttackSpellSlot->spell->FindComponent<SingleTargetAimer>()->SetForceTarget(foe);
        InputManager::SwitchLayer(InputLayerId::Battle);
        a.Until([&] { return spells->autoAttackSpellSlot->spell->IsReady(); }, 5);
        view->FindComponent<TargetDetector>()->SetTarget(foe);
        spells->SlotPress(0);
        spells->SlotUnPress(0);
        a.Until([&] { return spells->autoAttackSpellSlot->spell->IsReloading(); }, 5);
        scenario.Await("hit");
    });
    scenario.Client("B", Battle, [&](ScenarioClient& b) {
        scenario.Meet("both in");
        const int playerId = std::stoi(scenario.Await("player"));
        b.Until([&] { return b.View(playerId) != nullptr; });
        const Ref<PlayerSpellController> remote = b.Find<PlayerSpellController>(playerId);
        for (const Shared<SpellSlot>& slot : remote->spellSlots) EXPECT_FALSE(slot->HasSpell());
        b.Until([&] { return b.Find<Runeweave>(playerId)->activeSpells.size() == 3; });

        const Ref<NetworkView> foe = b.Spawn("net/objects/fighter");
        b.Until([&] { return foe->NetId() > 0; });
        scenario.Signal("foe", std::to_string(foe->NetId()));
        const Ref<Health> health = foe->FindComponent<Health>();
        b.Until([&] { return health->healthBar.CurrentHealthPoints() < 100; }, 10);
        EXPECT_FLOAT_EQ(health->healthBar.CurrentHealthPoints(), 92);
        scenario.Signal("hit");
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
