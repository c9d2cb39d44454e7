/*
 * Drives the shipped HUD's spell buttons and compares what they show with the state of the spells
 * behind them. The base fixture spawns a caster with three empty slots, binds the HUD to it and
 * lets tests insert spells built from JSON. Some tests then cast straight through SpellController,
 * while others send finger events through UiDriver, which also covers the stick, tap and cancel
 * logic. Views react as the game is stepped, so most checks come after a step or a few frames.
 * AimedButton extends the fixture with the battle objects and a log of presses and releases.
 */
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/impacts/Impact.h"
#include "engine/render/Screen.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "match/players/PlayerManager.h"
#include "shell/BattleManager.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Clips.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/library/SpellLibrary.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/casting/AimAids.h"
#include "ui/hud/casting/AutoAimUiController.h"
#include "ui/hud/casting/CastBar.h"
#include "ui/hud/spells/SpellDraggable.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/spells/SpellSubViews.h"
#include "ui/hud/touch/FireButtonViews.h"
#include "ui/hud/touch/FloatingElement.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped HUD over a player with two spell slots and an auto attack, and no spell in them yet.
struct SpellBar : testing::Test {
    SpellBar() {
        AllowError("is not Initiated in network");
        InputManager::SwitchLayer(InputLayerId::Battle);
        // Tests address slots by their place in this list: 0 and 1 are the normal slots and 2 is
        // the auto attack. The input type ties a slot to its HUD button, so changing one here
        // changes which button shows it.
        caster = game.Spawn(R"({"components": {"ActorEntity": {}, "PlayerController": {},
            "SpellController": {"spellSlots": [{"type": "Normal", "connectedInputType": "CastDefaultSpell1"},
                {"type": "Normal", "connectedInputType": "CastDefaultSpell2"},
                {"type": "AutoAttack", "connectedInputType": "CastSpell1"}]}}})");
        player = caster->FindComponent<PlayerController>();
        player->spellController = caster->FindComponent<SpellController>();
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(player);
        game.Step(0.1f);
    }

    Shared<SpellSlot> Slot(int index) const { return player->spellController->spellSlots.at(index); }
    Ref<SpellSlotView> View(const std::string& path) const { return hud->Child(path)->FindComponent<SpellSlotView>(); }

    // A ready spell with this reload, and the extra components given.
    Ref<Spell> Insert(int slot, const std::string& reload, const std::string& extra = "") {
        // The text is joined into one JSON object, so reload has to be a component without a
        // leading comma, while extra, when given, has to begin with one. Preparation takes no time
        // and execution 0.05 seconds, which brings a cast to its reload almost at once.
        const Ref<Spell> spell = game.Spawn(R"({"components": {"Spell": {"impactDataId": "EmberTouch"}, "Readiness": {},
            "Preparation": {"preparationDuration": 0}, "Execution": {"executionDuration": 0.05}, )" +
                                            reload + extra + "}}")
                                     ->FindComponent<Spell>();
        spell->Init(MakeShared<ImpactOwner>(caster->FindComponent<ActorEntity>()));
        Slot(slot)->InsertSpell(spell);
        // Skipping the cooldown here lets callers cast straight away, without waiting out the
        // reload they asked for.
        Slot(slot)->SkipSpellCooldown();
        game.Step(0.05f);
        return spell;
    }

    // Sends press, hold and release to the controller back to back, past the buttons and with no
    // time in between. The spell moves on when the caller steps the game afterwards.
    void Cast(int slot) {
        player->spellController->SlotPress(*Slot(slot));
        player->spellController->SlotHold(*Slot(slot));
        player->spellController->SlotUnPress(*Slot(slot));
    }

    TestGame game;
    UiDriver ui;
    Ref<SceneObject> caster, hud;
    Ref<PlayerController> player;
};

TEST_F(SpellBar, EachButtonFollowsTheSlotOfItsInputAndOneWithoutASlotHides) {
    const Ref<SpellSlotView> first = View("Controls/Spells/First");
    EXPECT_EQ(first->spellSlot, Slot(0));
    EXPECT_EQ(View("Controls/Spells/Second")->spellSlot, Slot(1));
    // None of the three slots carries the dash input, so its button has nothing to follow and is
    // switched off.
    EXPECT_FALSE(hud->Child("Controls/Spells/Dash")->IsActiveSelf());
    // The empty picture is kept before a spell goes in, to compare with once the slot has been
    // emptied again.
    const Ref<Texture> empty = first->image->sprite;
    std::vector<bool> updates;
    first->OnSpellUpdate.Add([&](Ref<Spell> spell) { updates.push_back(bool(spell)); });
    const Ref<Spell> spell = Insert(0, R"("Reload": {"cooldown": 1})");
    spell->GetImpactData()->icon = Load<Texture>("ui/sprites/ring");
    first->UpdateImage();
    EXPECT_EQ(first->image->sprite, spell->GetImpactData()->icon);
    Slot(0)->RemoveSpell(true);
    EXPECT_EQ(first->image->sprite, empty);
    // The listener was added before the insertion, so it hears two updates that carry a spell and
    // then, on removal, one with a null reference.
    EXPECT_EQ(updates, (std::vector<bool>{true, true, false}));
}

// A button with a spell in it never shows the empty slot's picture.
TEST_F(SpellBar, EveryShippedSpellHasAnIconForItsButton) {
    for (const Ref<Spell>& prefab : SpellLibrary::Current()->spellPrefabs) {
        // Neither a slot nor a casting actor is given: the icon comes from the impact data alone
        // and needs no battle around it.
        const Ref<Spell> spell = SpellLibrary::SpawnSpell(nullptr, MakeShared<ImpactOwner>(nullptr), prefab);
        const Shared<ImpactData> data = spell->GetImpactData();
        EXPECT_TRUE(data && data->icon) << prefab->Name();
    }
}

TEST_F(SpellBar, TheIconStaysDimmedUntilEveryViewThatDimmedItLetsGo) {
    Insert(0, R"("Reload": {"cooldown": 1})");
    const Ref<SpellSlotView> view = View("Controls/Spells/First");
    // The two integers serve as identities: their addresses stand for two views that dim the icon,
    // and their values play no part.
    int a = 0, b = 0;
    view->EnableSpellImage(&a, false);
    view->EnableSpellImage(&a, false);
    view->EnableSpellImage(&b, false);
    // The first owner dimmed twice but lets go once, and that is enough: requests are kept per
    // owner and not added up. The icon stays dimmed here because the second owner still holds it.
    view->EnableSpellImage(&a, true);
    EXPECT_EQ(view->image->color, view->disabledSpellColor);
    view->EnableSpellImage(&b, true);
    EXPECT_EQ(view->image->color, view->regularSpellColor);
}

TEST_F(SpellBar, TheCooldownDimsTheIconWhileTheSpellReloadsAndCatchesUpWhenShownAgain) {
    const Ref<Spell> spell = Insert(0, R"("Reload": {"cooldown": 2})");
    const Ref<SpellSlotView> view = View("Controls/Spells/First");
    const Ref<Image> overlay = hud->Child("Controls/Spells/First/Button/Cooldown")->FindComponent<Image>();
    Cast(0);
    ASSERT_TRUE(game.StepUntil([&] { return spell->IsReloading(); }, 1));
    game.Step(0.5f);
    EXPECT_TRUE(view->IsSpellImageDisabled());
    // About half a second into a cooldown of 2, some 1.5 seconds are left, so the overlay is
    // filled to about 0.75. The expected value is read from the reload itself, as the wait above
    // may end slightly after the reload began.
    EXPECT_NEAR(overlay->fillAmount, spell->GetReload()->CooldownTimeLeft() / 2, 0.05f);
    // Hidden while it is cast again, the overlay starts from what is left once it is back.
    ASSERT_TRUE(game.StepUntil([&] { return spell->IsReady(); }, 3));
    EXPECT_FALSE(view->IsSpellImageDisabled());
    view->Host()->SetActive(false);
    Cast(0);
    ASSERT_TRUE(game.StepUntil([&] { return spell->IsReloading(); }, 1));
    // This second passes while the button is inactive. Roughly 0.95 of the 2 seconds are left at
    // the check, a fill near 0.48, and the bound of 0.6 rules out an overlay that starts over from
    // full when it is shown again.
    game.Step(1);
    view->Host()->SetActive(true);
    game.Step(0.05f);
    EXPECT_NEAR(overlay->fillAmount, spell->GetReload()->CooldownTimeLeft() / 2, 0.05f);
    EXPECT_LT(overlay->fillAmount, 0.6f);
}

TEST_F(SpellBar, StacksShowTheirShareAndTheChargeShowsTheWayToTheNextShot) {
    const Ref<Spell> spell = Insert(0, R"("Reload": {"cooldown": 3, "maxStackCount": 2})",
                                    R"(, "Charge": {"maxChargeCount": 3, "chargePerShot": 1})");
    const Ref<Image> stacks = hud->Child("Controls/Spells/First/Button/Stacks")->FindComponent<Image>();
    EXPECT_FLOAT_EQ(stacks->fillAmount, 1);
    Cast(0);
    // Far shorter than the cooldown of 3, so the spent stack has not come back and one of two is
    // left: 1 / 2 = 0.5.
    game.Step(0.3f);
    EXPECT_FLOAT_EQ(stacks->fillAmount, 0.5f);

    const Ref<Charge> charge = spell->FindComponent<Charge>();
    const Ref<Image> meter = hud->Child("Controls/Spells/First/Button/Charge/Fill")->FindComponent<Image>();
    const Ref<SpellChargeView> view = hud->Child("Controls/Spells/First/Button")->FindComponent<SpellChargeView>();
    // With one charge per shot, 1.5 means one shot ready and half the way to the next, so the
    // meter shows 0.5 in the charged colour. The value 0.5 below lies just as far along its way
    // but holds no whole shot, which brings the regular colour and a dimmed icon.
    charge->SetChargeValue(1.5f);
    EXPECT_FLOAT_EQ(meter->fillAmount, 0.5f);
    EXPECT_EQ(meter->color, view->chargedColor);
    charge->SetChargeValue(0.5f);
    EXPECT_EQ(meter->color, view->regularColor);
    EXPECT_TRUE(View("Controls/Spells/First")->IsSpellImageDisabled());
}

TEST_F(SpellBar, TheBurstCounterHidesBeyondSixHundredAndSixtySixPulses) {
    const struct {
        float duration, interval;
        // The count is the duration divided by the interval, rounded up: 666 / 1 gives 666 and is
        // shown, 666.2 / 1 becomes 667 and hides the label, and 2 / 0.5 gives 4.
        bool shown;
    } cases[] = {{666, 1, true}, {666.2f, 1, false}, {2, 0.5f, true}};
    const Ref<Label> pulses = hud->Child("Controls/Spells/First/Button/Pulses")->FindComponent<Label>();
    for (const auto& [duration, interval, shown] : cases) {
        const Ref<Spell> spell = game.Spawn(R"({"components": {"Spell": {}, "Readiness": {}, "Preparation": {},
            "ChannelingExecution": {"executionDuration": )" +
                                            std::to_string(duration) + R"(, "channelingInterval": )" +
                                            std::to_string(interval) + R"(}, "Reload": {"cooldown": 1}}})")
                                     ->FindComponent<Spell>();
        spell->Init(MakeShared<ImpactOwner>(caster->FindComponent<ActorEntity>()));
        Slot(0)->InsertSpell(spell);
        // There is no step between the insertion and this check, so the label has to be set while
        // the spell is being inserted.
        EXPECT_EQ(pulses->Host()->IsActiveSelf(), shown) << duration;
        if (shown) {
            EXPECT_EQ(pulses->Text(), std::to_string(int(std::ceil(duration / interval))));
        }
        // The slot is emptied so that the next case starts from the same state.
        Slot(0)->RemoveSpell(true);
    }
}

TEST_F(SpellBar, APressHoldsTheSlotUntilReleasedAndAReleaseOverTheCancelButtonCancels) {
    Insert(0, R"("Reload": {"cooldown": 1})");
    std::vector<std::string> heard;
    player->spellController->OnSlotPressed.Add([&](SpellSlot&) { heard.push_back("press"); });
    player->spellController->OnSlotHold.Add([&](SpellSlot&) { heard.push_back("hold"); });
    player->spellController->OnSlotUnpressed.Add([&](SpellSlot&) { heard.push_back("up"); });
    ui.FingerDown(0, "Controls/Spells/First/Button");
    ui.Frames(2);
    // One press and at least two holds are expected from the touch and the two frames after it.
    // The assertion stops the test before the indexing below could run past the end of the list.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], "press");
    EXPECT_EQ(heard[1], "hold");
    EXPECT_EQ(heard[2], "hold");
    ui.FingerMove(0, ui.PointOn("Controls/CancelCast"));
    ui.Frames(1);
    // Forgetting what the press and the slide produced leaves just the events caused by lifting
    // the finger.
    heard.clear();
    ui.FingerUp(0);
    ui.Frames(1);
    // A release over the cancel button ends the press without telling the slot, since an unpress
    // would let the spell go.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "up"), 0);
    EXPECT_FALSE(hud->Child("Controls/Spells/First/Button")->FindComponent<SpellDraggable>()->IsPressed());
}

TEST_F(SpellBar, AButtonWhoseSpellLeftUnderTheFingerIsNotHeldForEver) {
    Insert(0, R"("Reload": {"cooldown": 1})");
    const Ref<SpellDraggable> button = hud->Child("Controls/Spells/First/Button")->FindComponent<SpellDraggable>();
    ui.FingerDown(0, "Controls/Spells/First/Button");
    ui.Frames(1);
    ASSERT_TRUE(button->IsPressed());
    // The spell goes while the finger is still down, so the release reaches a button whose slot is
    // empty. The button has to drop its pressed state all the same, or it would count as held from
    // then on.
    Slot(0)->RemoveSpell(true);
    ui.FingerUp(0);
    ui.Frames(1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(SpellBar, TheCastBarShowsPreparationsLongEnoughAndAQuickRestartKeepsIt) {
    const Ref<CastBar> bar = hud->Child("Controls/CastBar")->FindComponent<CastBar>();
    // A preparation of 0.05 seconds is too short to bring the bar up, while the one of 0.1 seconds
    // below does show it.
    bar->StartCasting(0.05f, nullptr, false);
    game.Step(0.3f);
    EXPECT_FALSE(bar->IsShown());
    bar->StartCasting(0.1f, nullptr, false);
    // Short steps let the bar be seen right at the end of the preparation, full and not yet
    // hidden.
    for (int step = 0; step < 5; ++step) game.Step(Time::FixedStep);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_FLOAT_EQ(bar->Fill(), 1);
    bar->StopCasting();
    game.Step(0.1f);
    // This cast begins 0.1 seconds after the last one stopped, before the bar has gone. After 0.3
    // of its 1 second the fill should be near 0.3, so staying under 0.5 shows that the full bar of
    // the earlier cast was not carried over.
    bar->StartCasting(1, nullptr, false);
    game.Step(0.3f);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_LT(bar->Fill(), 0.5f);
    bar->StopCasting();
    // Without a new cast, 0.3 seconds after the stop are enough for the bar to disappear.
    game.Step(0.3f);
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(SpellBar, TheStickOnAButtonReachesItsCircleAndARefusedSpellDoesNotStartIt) {
    Insert(0, R"("Reload": {"cooldown": 2})", R"(, "SingleTargetAimer": {"useAutoAim": true})");
    const Ref<FloatingElement> stick = hud->Child("Controls/Spells/First/Button")->FindComponent<FloatingElement>();
    ASSERT_TRUE(stick->IsInited());
    const Vector2 rest = stick->StartingPosition();
    const float radius = stick->MaxRadius();
    // The radius is half of 260 layout units, scaled by the screen's width against 1920. On a
    // screen 1280 pixels wide that gives 130 * 1280 / 1920, about 86.7 pixels.
    EXPECT_NEAR(radius, 260 / 2.f * Screen::Width() / 1920.f, 0.01f);
    ui.FingerDown(0, rest);
    ui.FingerMove(0, rest + Vector2(0, radius / 2));
    ui.Frames(1);
    EXPECT_NEAR(Magnitude(stick->InputVector()), 0.5f, 0.01f);
    // Twice the radius is beyond the circle: the input is cut to length 1 and the knob stops on
    // the rim, although the finger is further out.
    ui.FingerMove(0, rest + Vector2(-2 * radius, 0));
    ui.Frames(1);
    EXPECT_NEAR(Magnitude(stick->InputVector()), 1, 0.001f);
    EXPECT_NEAR(stick->DistanceFromStartingPosition(), radius, 0.5f);
    ui.FingerUp(0);
    ui.Frames(1);
    EXPECT_EQ(stick->InputVector(), Vector2(0));
    EXPECT_FALSE(stick->IsDragged());
    // The release above cast the spell, so the next touch meets one that is reloading and the
    // stick must not begin a drag.
    ASSERT_TRUE(game.StepUntil([&] { return Slot(0)->spell->IsReloading(); }, 1));
    ui.FingerDown(0, rest);
    ui.Frames(1);
    EXPECT_FALSE(stick->IsDragged());
    ui.FingerUp(0);
    ui.Frames(1);
}

// The screen changes its size under a thumb that holds a button: the button stays beside the thumb, measured from
// where the layout now rests it, and lies over the buttons that it passes.
TEST_F(SpellBar, AHeldButtonFollowsTheThumbOverTheOthersWhenTheScreenChangesItsSize) {
    Insert(0, R"("Reload": {"cooldown": 2})", R"(, "SingleTargetAimer": {"useAutoAim": true})");
    const Ref<FloatingElement> stick = hud->Child("Controls/Spells/First/Button")->FindComponent<FloatingElement>();
    ASSERT_TRUE(stick->IsInited());
    ui.FingerDown(0, stick->StartingPosition());
    ui.Frames(1);
    const Ref<SceneObject> well = hud->Child("Controls/Spells/First");
    // Later siblings are drawn over earlier ones, so the held button's well has to be the last
    // child of its parent.
    EXPECT_EQ(well->SiblingIndex(), well->Parent()->ChildCount() - 1);
    Screen::SetResolution(1600, 720, false);
    ui.Frames(2);
    // The middle of the well, where the layout rests the button.
    const auto rest = [&] { return UiRect::Of(well)->ScreenRect().Center(); };
    // The resting place is worked out anew at each use, because the layout has moved the well
    // since the finger went down. The offset of (-20, 30) is small enough to stay inside the
    // stick's circle.
    ui.FingerMove(0, rest() + Vector2(-20, 30));
    ui.Frames(1);
    EXPECT_NEAR(Distance(Vector2(stick->GetTransform()->Position()), rest() + Vector2(-20, 30)), 0, 0.5f);
    ui.FingerUp(0);
    ui.Frames(1);
    EXPECT_NEAR(Distance(Vector2(stick->GetTransform()->Position()), rest()), 0, 0.5f);
    // The resolution is global state, so the default size is put back for the tests that run
    // afterwards.
    Screen::SetResolution(Screen::DefaultSize.x, Screen::DefaultSize.y, false);
}

// A spell that aims by itself, on the first button.
struct AimedButton : SpellBar {
    AimedButton() {
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        Instantiate(Load<SceneObject>("shell/match"));
        // The base fixture spawned the player before these battle objects existed, so the event is
        // raised by hand to make their listeners aware of him.
        BattleManager::instance->playerManager->onLocalPlayerSpawned.InvokeEvent(player);
        player->spellController->OnSlotPressed.Add([this](SpellSlot&) { heard.push_back("press"); });
        player->spellController->OnSlotUnpressed.Add([this](SpellSlot&) { heard.push_back("up"); });
    }

    // As with Insert, the extra text has to begin with a comma, because it is appended after the
    // aimer component. The further step gives the HUD time to take up the aimed spell before a
    // finger touches it.
    Ref<Spell> InsertAimed(const std::string& extra = "") {
        const Ref<Spell> spell =
            Insert(0, R"("Reload": {"cooldown": 2})", R"(, "SingleTargetAimer": {"useAutoAim": true})" + extra);
        game.Step(0.1f);
        return spell;
    }

    Vector2 Rest() const { return Stick()->StartingPosition(); }
    Ref<FloatingElement> Stick() const {
        return hud->Child("Controls/Spells/First/Button")->FindComponent<FloatingElement>();
    }

    std::vector<std::string> heard;
};

TEST_F(AimedButton, ATapCastsAtOnceAndAHoldAimsByHandUntilReleased) {
    InsertAimed();
    ui.FingerDown(0, Rest());
    // Two frames are short enough to count as a tap. The log must then hold exactly one press and
    // one release, so a tap may neither be dropped nor cast twice.
    ui.Frames(2);
    ui.FingerUp(0);
    ui.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"press", "up"}));

    heard.clear();
    // The tap has started the cooldown of 2 seconds, and a button whose spell is reloading would
    // refuse the second touch.
    ASSERT_TRUE(game.StepUntil([&] { return Slot(0)->spell->IsReady(); }, 3));
    ui.FingerDown(0, Rest());
    // Twenty frames outlast the tap, so the press arrives while the finger is still down and the
    // release is held back until it lifts.
    for (int frame = 0; frame < 20; ++frame) ui.Frames(1);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "press");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "up"), 0);
    ui.FingerUp(0);
    ui.Frames(1);
    EXPECT_EQ(heard.back(), "up");
}

TEST_F(AimedButton, LettingGoOfAnUnchargedSpellWithinTheTapPressesNothingLater) {
    // The charge starts empty and a shot needs 1, so the spell cannot be cast when the finger goes
    // down.
    const Ref<Spell> spell =
        InsertAimed(R"(, "Charge": {"maxChargeCount": 2, "chargePerShot": 1, "startFilled": false})");
    ASSERT_FALSE(spell->FindComponent<Charge>()->IsCharged());
    ui.FingerDown(0, Rest());
    ui.Frames(1);
    ui.FingerUp(0);
    // Half a second is left for a delayed press to turn up after the finger has gone.
    game.Step(0.5f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(hud->Child("Controls/Spells/First/Button")->FindComponent<SpellDraggable>()->IsPressed());
}

TEST_F(AimedButton, DraggingBackToTheStartCancelsTheCastAtOnce) {
    const Ref<Spell> spell =
        Insert(0, R"("Reload": {"cooldown": 2})", R"(, "SingleTargetAimer": {"useAutoAim": true})");
    // Insert gives a preparation of zero, with which the cast would be over before the finger came
    // back. Three seconds keep it running through the twenty frames below.
    spell->GetPreparation()->preparationDuration.baseValue.value = 3;
    game.Step(0.1f);
    const Ref<CancelCastOnStartPositionUi> zone =
        hud->Child("Controls/Spells/First/Button")->FindComponent<CancelCastOnStartPositionUi>();
    ui.FingerDown(0, Rest());
    // The finger goes out to the rim first, so that coming back to the start is a movement of its
    // own and not just the place where the touch began.
    ui.FingerMove(0, Rest() + Vector2(0, Stick()->MaxRadius()));
    for (int frame = 0; frame < 20; ++frame) ui.Frames(1);
    ASSERT_TRUE(spell->IsCasting());
    // Three pixels off the exact start still count, so the cancel zone has some extent.
    ui.FingerMove(0, Rest() + Vector2(0, 3));
    ui.Frames(1);
    EXPECT_TRUE(zone->IsCancel());
    EXPECT_FALSE(spell->IsCasting());
    // The cancel is no release: the finger still holds the button, and lifting it casts nothing.
    heard.clear();
    ui.FingerUp(0);
    ui.Frames(1);
    EXPECT_FALSE(spell->IsCasting());
    EXPECT_FALSE(zone->IsCancel());
}

TEST_F(SpellBar, TheFireButtonTurnsRedOnceTheMagazinesAreSpent) {
    const Ref<SceneObject> fire = hud->Child("Controls/Fire");
    // Slot 2 is the auto attack, which the fire button shows. The reload draws on the Clips
    // component of the same spell, and a single clip keeps the supply small enough to run out
    // within a few shots.
    const Ref<Spell> spell = Insert(
        2,
        R"("AllStacksReload": {"cooldown": 0.1, "maxStackCount": 1, "allReloadCooldown": 0.2, "useClips": true, "clips": ":Clips"})",
        R"(, "Clips": {"clipsAmount": 1})");
    const Ref<SpellBgColorView> view = fire->FindComponent<SpellBgColorView>();
    ASSERT_TRUE(view);
    // Each pause of 0.4 seconds is longer than the two cooldowns together, 0.1 + 0.2, so a cast is
    // not lost to a reload still under way. Six casts are more than the supply lasts, and the
    // surplus ones must leave the colour red.
    for (int shot = 0; shot < 6; ++shot) {
        Cast(2);
        game.Step(0.4f);
    }
    EXPECT_FALSE(spell->FindComponent<Clips>()->HasClips());
    EXPECT_EQ(view->ColorOnTouch(), Colors::Red);
    EXPECT_EQ(view->ColorOnUnTouch(), Colors::Red);
}

} // namespace
} // namespace Torvane
