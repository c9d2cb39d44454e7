/*
 * Checks which HUD module is loaded for a game mode and when its elements are shown. Registering a
 * mode with the manager and initialising the HUD together trigger the load, in either order; the
 * mode's onGameStarted then moves the elements from their load flags to their start flags. Probe
 * elements count their Init calls, which tells a loaded module from one that is merely active.
 * Debug mode is static state shared by all the tests, so it has to be reset.
 */
#include "debug/DebugManager.h"
#include "match/MatchFixture.h"
#include "match/modes/GameModeManager.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/modules/UIModule.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Counts its initialisations, and shows itself in them as some elements do.
class ProbeElement : public UIModuleElement {
public:
    void Init(Ref<PlayerUI> playerUi) override {
        ++inits;
        seen = playerUi;
        // Undoes any hiding done earlier, so the load flag holds only if it is applied after Init.
        Host()->SetActive(true);
    }

    int inits = 0;
    Ref<PlayerUI> seen;
};
// Lets the fixture's JSON name the type as a component.
REGISTER(ProbeElement);

// A HUD of three modules: the first serves the royales, the other two both serve the deathmatch.
struct HudModules : MatchFixture, testing::Test {
    // Loading moves the element "Moved" under Outside, so tests look for it there afterwards. A
    // flag left out counts as true for showing: Late gives only its load flag and appears at the
    // start, Gone gives only its start flag and is visible until then.
    HudModules() {
        hud = game.Spawn(R"({"components": {"UiRect": {}, "Canvas": {}, "PlayerUI": {},
            "PlayerUIModuleLoading": {"playerUi": ".", "uiModules": ["Royale", "Duel", "Again"]}},
          "children": {
            "Outside": {"components": {"UiRect": {}}},
            "Royale": {"components": {"UiRect": {}, "UIModule": {"gameModeTypes": ["BattleRoyale", "TeamBattleRoyale"],
                "modulesInfo": [{"element": "Moved", "parent": "../Outside"}, {"element": "Kept"}]}},
              "children": {"Moved": {"components": {"UiRect": {}, "ProbeElement": {}}},
                           "Kept": {"components": {"UiRect": {}, "ProbeElement": {}}}}},
            "Duel": {"components": {"UiRect": {}, "UIModule": {"gameModeTypes": ["Deathmatch"], "modulesInfo": [
                {"element": "Late", "isActiveOnLoad": false},
                {"element": "Gone", "isActiveOnGameStart": false},
                {"element": "Tester", "activeOnlyInDebugMode": true}]}},
              "children": {"Late": {"components": {"UiRect": {}, "ProbeElement": {}}},
                           "Gone": {"components": {"UiRect": {}, "ProbeElement": {}}},
                           "Tester": {"components": {"UiRect": {}, "ProbeElement": {}}}}},
            "Again": {"components": {"UiRect": {}, "UIModule": {"gameModeTypes": ["Deathmatch"],
                "modulesInfo": [{"element": "Other"}]}},
              "children": {"Other": {"components": {"UiRect": {}, "ProbeElement": {}}}}}}})");
        DebugManager::SetDebugMode(false);
    }

    // With alreadyStarted the event is raised before the mode is registered, so nobody who finds
    // the mode through the manager can hear it. The mode is returned for tests that raise the
    // start later.
    template <class Mode> Ref<GameMode> StartMode(bool alreadyStarted = false) {
        const Ref<GameMode> mode = SceneObject::Create("Mode")->AddComponent<Mode>();
        if (alreadyStarted) mode->onGameStarted.InvokeEvent();
        BattleManager::instance->gameModeManager->RegisterGameMode(mode);
        return mode;
    }
    // The module tests need no player, so the HUD is bound to none.
    void InitHud() { hud->FindComponent<PlayerUI>()->Init(nullptr); }

    Ref<ProbeElement> Element(const std::string& path) const { return hud->Child(path)->FindComponent<ProbeElement>(); }
    // IsActive also takes the parents into account, unlike IsActiveSelf: an element switched on
    // inside a switched-off module is not visible.
    bool Visible(const std::string& path) const { return Element(path)->Host()->IsActive(); }

    Ref<SceneObject> hud;
};

TEST_F(HudModules, TheFirstModuleThatServesTheModeIsLoadedAndTheOthersThatDoNotAreSwitchedOff) {
    InitHud();
    StartMode<DeathmatchMode>();
    EXPECT_FALSE(hud->Child("Royale")->IsActiveSelf());
    EXPECT_EQ(Element("Royale/Kept")->inits, 0);
    EXPECT_EQ(Element("Duel/Gone")->inits, 1);
    // The element receives the HUD that loaded it, not a copy or null.
    EXPECT_EQ(Element("Duel/Gone")->seen, hud->FindComponent<PlayerUI>());
    // The second that serves it is neither switched off nor loaded.
    EXPECT_TRUE(hud->Child("Again")->IsActiveSelf());
    EXPECT_EQ(Element("Again/Other")->inits, 0);
}

TEST_F(HudModules, AModuleServesEachOfItsModes) {
    InitHud();
    StartMode<TeamBattleRoyaleMode>();
    EXPECT_TRUE(hud->Child("Royale")->IsActiveSelf());
    EXPECT_EQ(Element("Royale/Kept")->inits, 1);
    EXPECT_FALSE(hud->Child("Duel")->IsActiveSelf());
    EXPECT_FALSE(hud->Child("Again")->IsActiveSelf());
}

TEST_F(HudModules, WithoutAModuleForTheModeTheFirstIsLoadedBelowItsSwitchedOffSelf) {
    InitHud();
    // No module lists this mode, so the choice falls to Royale, the first in uiModules. It is
    // switched off for not serving the mode, yet its elements are initialised.
    StartMode<DebugGameMode>();
    EXPECT_FALSE(hud->Child("Royale")->IsActiveSelf());
    EXPECT_EQ(Element("Outside/Moved")->inits, 1);
    // Moved out of the switched-off module, it shows; the one left inside does not.
    EXPECT_TRUE(Visible("Outside/Moved"));
    EXPECT_TRUE(Element("Royale/Kept")->Host()->IsActiveSelf());
    EXPECT_FALSE(Visible("Royale/Kept"));
}

TEST_F(HudModules, TheLoadFlagsHoldUntilTheMatchStartsAndTheStartFlagsAfter) {
    InitHud();
    const Ref<GameMode> mode = StartMode<DeathmatchMode>();
    // Shown by its own Init, and still hidden by its flag.
    EXPECT_FALSE(Visible("Duel/Late"));
    EXPECT_TRUE(Visible("Duel/Gone"));
    // The debug flag governs only visibility: the element is initialised all the same.
    EXPECT_EQ(Element("Duel/Tester")->inits, 1);
    EXPECT_FALSE(Visible("Duel/Tester"));
    mode->onGameStarted.InvokeEvent();
    EXPECT_TRUE(Visible("Duel/Late"));
    EXPECT_FALSE(Visible("Duel/Gone"));
    // Its start flag would show it, but debug mode is still off when the match starts.
    EXPECT_FALSE(Visible("Duel/Tester"));
}

TEST_F(HudModules, ATesterElementTakesTheStartFlagWhenDebugModeCameOnBeforeTheStart) {
    InitHud();
    const Ref<GameMode> mode = StartMode<DeathmatchMode>();
    // Switched on between load and start, so the mode has to be read again when the match starts.
    DebugManager::SetDebugMode(true);
    mode->onGameStarted.InvokeEvent();
    EXPECT_TRUE(Visible("Duel/Tester"));
    // Static, so it would otherwise stay on for tests of other fixtures in the same process.
    DebugManager::SetDebugMode(false);
}

TEST_F(HudModules, ALateJoinerGetsTheStartFlagsRightAfterTheLoadFlags) {
    // Here the mode comes before the HUD and its start event has already passed, so the HUD must
    // learn from the mode's state that the match is running.
    StartMode<DeathmatchMode>(true);
    InitHud();
    EXPECT_TRUE(Visible("Duel/Late"));
    EXPECT_FALSE(Visible("Duel/Gone"));
}

} // namespace
} // namespace Torvane
