/*
 * Keeps a finger on the touch fire button and records which spell slots are pressed. The
 * constructor gives the caster two slots, fills them with spells made here and clears their
 * cooldowns, so both are ready at the first touch. The weapon's reload of 5 s against the auto
 * attack's 0.3 s then lets one hold show the preference for the weapon as well as the fallback.
 */
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/impacts/Impact.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/touch/MobileUIController.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A player with an auto attack and a weapon spell, and the touch hub's fire button.
struct FireButton : testing::Test {
    FireButton() {
        AllowError("is not Initiated in network");
        InputManager::SwitchLayer(InputLayerId::Battle);
        caster = game.Spawn(R"({"components": {"ActorEntity": {}, "PlayerController": {},
            "SpellController": {"spellSlots": [{"type": "AutoAttack"}, {"type": "WeaponSpells"}]}}})");
        player = caster->FindComponent<PlayerController>();
        player->spellController = caster->FindComponent<SpellController>();
        // Both paths start from the hub's own object: "." is that object, which carries the
        // PlayerUI too, and "Fire" is its child.
        const Ref<SceneObject> hud = game.Spawn(R"({"components": {"UiRect": {}, "Canvas": {}, "PlayerUI": {},
            "MobileUIController": {"playerUi": ".", "fireButton": "Fire"}},
          "children": {"Fire": {"components": {"UiRect": {"size": 200}, "Image": {}, "ButtonOnHold": {}}}}})");
        hud->FindComponent<PlayerUI>()->Init(player);
        for (const Shared<SpellSlot>& slot : player->spellController->spellSlots) {
            slot->InsertSpell(Make(slot->type == SpellSlotType::AutoAttack ? 0.3f : 5));
            // Without this the weapon might still be reloading at the first touch, and the auto
            // attack would come first.
            slot->SkipSpellCooldown();
        }
        // Added once the slots are filled, so the list holds only what happens from here on.
        player->spellController->OnSlotPressed.Add([this](SpellSlot& slot) { pressed.push_back(slot.type); });
        game.Step(0.1f);
    }

    // Needs the caster to be spawned already, as the spell's owner is built from its ActorEntity.
    // Preparation takes no time and execution 0.05 s, which leaves the cooldown to decide how soon
    // the spell is ready again.
    Ref<Spell> Make(float cooldown) {
        // The number is spliced into the JSON as text: 0.3f becomes 0.300000 and 5 becomes
        // 5.000000.
        const Ref<Spell> spell = game.Spawn(R"({"components": {"Spell": {}, "Readiness": {},
            "Preparation": {"preparationDuration": 0}, "Execution": {"executionDuration": 0.05},
            "Reload": {"cooldown": )" + std::to_string(cooldown) +
                                            R"(}}})")
                                     ->FindComponent<Spell>();
        spell->Init(MakeShared<ImpactOwner>(caster->FindComponent<ActorEntity>()));
        return spell;
    }

    TestGame game;
    UiDriver ui;
    Ref<SceneObject> caster;
    Ref<PlayerController> player;
    std::vector<SpellSlotType> pressed;
};

TEST_F(FireButton, HoldingItFiresTheWeaponWhenReadyAndTheAutoAttackOtherwise) {
    ui.FingerDown(0, "Fire");
    ui.Frames(1);
    // Must stop the test here, because front() on an empty vector is undefined.
    ASSERT_FALSE(pressed.empty());
    EXPECT_EQ(pressed.front(), SpellSlotType::WeaponSpells);
    ui.Frames(60);
    ui.FingerUp(0);
    // The weapon reloads: the auto attack fires whenever it is ready, once each time.
    EXPECT_GT(std::count(pressed.begin(), pressed.end(), SpellSlotType::AutoAttack), 0);
    // The single press is the one from the first frame: the hold has to end before the 5 s reload
    // does.
    EXPECT_EQ(std::count(pressed.begin(), pressed.end(), SpellSlotType::WeaponSpells), 1);
}

} // namespace
} // namespace Torvane
