#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "actors/player/PlayerUIController.h"
#include "engine/input/Input.h"
#include "engine/ui/graphics/Image.h"
#include "net/replication/objects/NetworkView.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/crafting/Runeweave.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"
#include "support/UiDriver.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/touch/FloatingElement.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped player in a room, played by touch alone: one thumb runs while the other holds the fire button, and a
// tap on a spell button casts it, until its stacks are spent and the button shows its cooldown and holds still.
TEST(TouchPlay, TwoThumbsRunAndFireAndTheSpellButtonsShowTheirStacksAndCooldown) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("actors/player");
        const Ref<PlayerSpellController> spells = view->FindComponent<PlayerSpellController>();
        a.Until([&] { return spells->hunterSpellSlot && spells->hunterSpellSlot->HasSpell(); });
        const Ref<SceneObject> hud = view->FindComponent<PlayerUIController>()->PlayerUi();
        ASSERT_TRUE(hud);
        InputManager::SwitchLayer(InputLayerId::Battle);
        UiDriver ui([&] { a.Frames(0.02); });
        ui.Frames(5);

        int fired = 0;
        spells->OnSlotPressed.Add(a.Listener(),
                                  [&](SpellSlot& slot) { fired += &slot == spells->autoAttackSpellSlot.get(); });
        const Vector3 start = view->GetTransform()->Position();
        const Vector2 stick = ui.PointOn("Controls/Stick", Vector2(0.3f, 0.3f));
        ui.FingerDown(0, stick);
        ui.FingerMove(0, stick + Vector2(0, 80));
        ui.FingerDown(1, "Controls/Fire");
        for (int frame = 0; frame < 50; ++frame) ui.Frames(1);
        ui.FingerUp(1);
        ui.FingerUp(0);
        ui.Frames(1);
        EXPECT_GT(Distance(start, view->GetTransform()->Position()), 0.5f);
        EXPECT_GT(fired, 0);

        // A hand spell of two stacks that needs no target: the ember touch, in place of the character's own.
        spells->hunterSpellSlot->RemoveSpell(true);
        ASSERT_TRUE(
            view->FindComponent<Runeweave>()->CraftSpell(*spells->hunterSpellSlot, ImpactDataId::EmberTouch, 0));
        spells->hunterSpellSlot->SkipSpellCooldown();
        ui.Frames(2);
        const Ref<Spell> ember = spells->hunterSpellSlot->spell;
        const Ref<SpellSlotView> button = hud->Child("Controls/Spells/First")->FindComponent<SpellSlotView>();
        ASSERT_EQ(button->spellSlot, spells->hunterSpellSlot);
        const Ref<Image> stacks = hud->Child("Controls/Spells/First/Button/Stacks")->FindComponent<Image>();
        const Ref<Reload> reload = ember->GetReload();
        EXPECT_FLOAT_EQ(stacks->fillAmount, float(reload->CurrentStackCount()) / float(reload->MaxStackCount()))
            << reload->CurrentStackCount();
        for (int tap = 0; tap < 2; ++tap) {
            a.Until([&] { return ember->IsReady(); }, 5);
            ui.Tap("Controls/Spells/First/Button");
            a.Until([&] { return !ember->IsReady(); }, 5);
        }
        a.Until([&] { return ember->IsReloading(); }, 5);
        ui.Frames(3);
        EXPECT_FLOAT_EQ(stacks->fillAmount, 0);
        EXPECT_TRUE(button->IsSpellImageDisabled());
        const Ref<Image> cooldown = hud->Child("Controls/Spells/First/Button/Cooldown")->FindComponent<Image>();
        EXPECT_GT(cooldown->fillAmount, 0.5f);
        // A reloading button does not follow the thumb.
        const Ref<FloatingElement> aim = hud->Child("Controls/Spells/First/Button")->FindComponent<FloatingElement>();
        ui.FingerDown(0, "Controls/Spells/First/Button");
        ui.Frames(2);
        EXPECT_FALSE(aim->IsDragged());
        ui.FingerUp(0);
        ui.Frames(1);
    });
    scenario.Run();
}

// By mouse: the left button held over the battle keeps the auto attack firing whenever it is ready, as the fire button
// does under a thumb.
TEST(TouchPlay, TheLeftMouseButtonHeldKeepsTheAutoAttackFiring) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("actors/player");
        const Ref<PlayerSpellController> spells = view->FindComponent<PlayerSpellController>();
        a.Until([&] { return spells->autoAttackSpellSlot && spells->autoAttackSpellSlot->HasSpell(); });
        const Ref<Spell> attack = spells->autoAttackSpellSlot->spell;
        a.Until([&] { return attack->IsReady(); });
        InputManager::SwitchLayer(InputLayerId::Battle);
        UiDriver ui([&] { a.Frames(0.02); });
        ui.Frames(5);
        int shots = 0;
        Object listener;
        spells->autoAttackSpellSlot->OnSpellEvent.Add(
            &listener, [&shots](Ref<Spell>, SpellEvent event) { shots += event == SpellEvent::OnStartExecuting; });
        Input::Inject(MouseMoveEvent{Vector2(640, 432), Vector2(0)});
        ui.Hold(KeyCode::MouseLeft);
        for (int frame = 0; frame < 150; ++frame) ui.Frames(1);
        ui.Hold(KeyCode::MouseLeft, false);
        // Three seconds of a shot every few tenths.
        EXPECT_GE(shots, 3) << attack->Name();
        ui.Frames(20);
        const int released = shots;
        ui.Frames(50);
        EXPECT_EQ(shots, released);
    });
    scenario.Run();
}

// A thumb that holds the stick and pushes on up into the zone above it dashes; a touch that lands on the zone itself
// only takes the stick.
TEST(TouchPlay, PushingTheStickIntoTheZoneAboveItDashes) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("actors/player");
        const Ref<PlayerSpellController> spells = view->FindComponent<PlayerSpellController>();
        a.Until([&] { return spells->dashSpellSlot && spells->dashSpellSlot->HasSpell(); });
        const Ref<Spell> dash = spells->dashSpellSlot->spell;
        a.Until([&] { return dash->IsReady(); });
        InputManager::SwitchLayer(InputLayerId::Battle);
        UiDriver ui([&] { a.Frames(0.02); });
        ui.Frames(5);
        int dashes = 0;
        Object listener;
        spells->dashSpellSlot->OnSpellEvent.Add(
            &listener, [&dashes](Ref<Spell>, SpellEvent event) { dashes += event == SpellEvent::OnStartPreparing; });
        const Ref<Image> zone = ui.Get("Controls/Stick/Dash")->FindComponent<Image>();
        EXPECT_FLOAT_EQ(zone->color.a, 0);
        ui.FingerDown(0, "Controls/Stick/Dash");
        ui.Frames(3);
        ui.FingerUp(0);
        ui.Frames(3);
        EXPECT_EQ(dashes, 0);

        const Vector2 rest = ui.PointOn("Controls/Stick/Base");
        const Vector2 top = ui.PointOn("Controls/Stick/Dash");
        ui.FingerDown(0, rest);
        for (int step = 1; step <= 10; ++step) {
            ui.FingerMove(0, rest + (top - rest) * (0.1f * float(step)));
            ui.Frames(1);
            // It brightens as the stick comes near.
            if (step == 5) {
                EXPECT_GT(zone->color.a, 0);
            }
        }
        ui.Frames(3);
        EXPECT_EQ(dashes, 1);
        ui.FingerUp(0);
        ui.Frames(2);
        EXPECT_FLOAT_EQ(zone->color.a, 0);
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
