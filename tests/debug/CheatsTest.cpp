/*
 * Plays a listen match and works the debug cheats through key presses, console commands and direct
 * calls, then reads the outcome from the host player's health, position and effects. The fixture
 * builds the match first and a UI driver over it, whose callback advances the match by one fixed
 * step. Tests that need the cheats turn debug mode on themselves, and several first show that the
 * same input does nothing without it. Most checks let a few frames pass between an input and the
 * reading of its result.
 */
#include "debug/cheats/Cheats.h"
#include "actors/player/PlayerController.h"
#include "ai/ListenMatch.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "debug/DebugManager.h"
#include "debug/DebugWindow.h"
#include "engine/scene/Transform.h"
#include "engine/ui/immediate/ConsoleCommands.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "statistics/EfficiencyStatistic.h"
#include "support/LogGuard.h"
#include "support/UiDriver.h"
#include "ui/menus/core/CoreMenuModal.h"
#include "visuals/skins/Skin.h"

#include <gmock/gmock.h>
#include <set>

namespace Torvane {
namespace {

// A listen host alone on the proving ground, whose player a tester handles by keys.
struct Cheats : testing::Test {
    Cheats() { EXPECT_TRUE(match.ready); }

    // Depends on the order of children: the tools must stay the first child of the BattleManager's
    // host object.
    static Ref<SceneObject> HubTools() { return BattleManager::instance->Host()->ChildAt(0); }
    static Ref<PlayerController> Player() { return ListenMatch::Host(); }
    static float Hp() { return Player()->health->CurrentHealthPoints(); }
    static Vector3 Position() { return Player()->GetTransform()->Position(); }
    // Takes the size of the blow as a positive number and turns its sign, so Hurt(50) sends an
    // impact of -50. The player owns the impact himself, under an environment source.
    static void Hurt(float by) {
        Player()->health->ReceiveImpact(Impact(ImpactSource::Environment(MakeShared<ImpactOwner>(*Player())), -by));
    }
    // Counts rather than answering yes or no, so that an effect applied twice shows as 2. Empty
    // references in the list are passed over.
    static int GodModes() {
        int count = 0;
        for (const Ref<EffectBase>& effect : Player()->effectReceiver->Effects())
            count += effect && effect->Name() == "GodMode";
        return count;
    }

    ListenMatch match{100};
    // Declared after the match because its callback uses it: members are built in this order and
    // destroyed in reverse, so the match is there for the driver's whole life.
    UiDriver ui{[this] { match.game.Step(Time::FixedStep); }};
};

TEST_F(Cheats, TheHubsFirstChildCarriesTheToolsThatTheCoreMenuLooksFor) {
    const Ref<SceneObject> tools = HubTools();
    EXPECT_TRUE(tools->FindComponent<DebugHealthMethods>());
    EXPECT_TRUE(tools->FindComponent<OnGuiInvoker>());
    std::set<std::string> classes;
    // A set of class names is compared as a superset, so further windows on the tools object do
    // not fail the test.
    for (const Ref<DebugWindow>& window : tools->FindComponents<DebugWindow>()) classes.insert(window->ClassName());
    EXPECT_THAT(classes, testing::IsSupersetOf({"SquadManagerHud", "RuneweaveHud"}));
}

// Inserting into a set reports through its second value whether the entry was new, so a repeated
// id or key fails at the window that repeats it.
TEST_F(Cheats, EveryWindowOfABattleHasAnIdAndAKeyOfItsOwn) {
    std::set<int> ids;
    std::set<std::string> keys;
    for (const Ref<DebugWindow>& window : match.game.Hub().debugManager->DebugWindows()) {
        EXPECT_TRUE(ids.insert(window->windowId).second) << window->ClassName() << " " << window->windowId;
        // The manager's id has to be unique too, but its key is not compared, so another window
        // may share it.
        if (window == match.game.Hub().debugManager) continue;
        EXPECT_TRUE(keys.insert(window->drawKey.PrintCombination()).second)
            << window->ClassName() << " " << window->drawKey.PrintCombination();
    }
    // Keeps the loop from passing on an empty or nearly empty list.
    EXPECT_GE(ids.size(), 12u);
}

TEST_F(Cheats, WithoutTheRightNoWindowOpensNorDraws) {
    const std::vector<Ref<DebugWindow>> windows = match.game.Hub().debugManager->DebugWindows();
    for (const Ref<DebugWindow>& window : windows) {
        // The main key goes down first and stays down while the second is pressed, as a
        // combination needs. For a window without a second key, holding the main key is the whole
        // input.
        ui.Hold(window->drawKey.mainKey.key);
        if (window->drawKey.secondKey.key != KeyCode::None) ui.Press(window->drawKey.secondKey.key);
        ui.Hold(window->drawKey.mainKey.key, false);
        EXPECT_FALSE(window->drawWindow) << window->ClassName();
    }
    // Opening the windows by their field goes round the keys, so what follows tests the drawing
    // alone. The same open windows stay unseen until the mode is switched on.
    for (const Ref<DebugWindow>& window : windows) window->drawWindow = true;
    ui.Frames(2);
    EXPECT_FALSE(ui.SeesGui("Create squad")) << "a window shown by the scene draws only in debug mode";
    DebugManager::SetDebugMode(true);
    ui.Frames(2);
    EXPECT_TRUE(ui.SeesGui("Create squad"));
}

// In a room the fast-start key starts the match at once; the restart key is gone, and says so.
TEST_F(Cheats, TheFastStartKeyStartsTheMatchInARoom) {
    ui.Press(KeyCode::KeypadPlus);
    // These frames give a wrongly accepted key time to start the match before the check.
    ui.Frames(3);
    EXPECT_FALSE(MatchModes()->IsGameStarted()) << "not for a player";
    DebugManager::SetDebugMode(true);
    ui.Press(KeyCode::KeypadMinus);
    EXPECT_EQ(CountLogged("[DebugManager] method is obsolete"), 1);
    ui.Press(KeyCode::KeypadPlus);
    // The start goes through the room, which answers in real time.
    EXPECT_TRUE(match.game.StepUntilAnswered([] { return MatchModes()->IsGameStarted(); }, 60));
    EXPECT_EQ(CountLogged("[DebugManager] method is obsolete"), 1);
}

// The menus' skin list is for outside rooms only, wherever it stands.
TEST_F(Cheats, TheSkinListStaysHiddenInARoom) {
    match.game.Spawn(R"({"components": {"DebugSkinSelectorHud": {}, "OnGuiInvoker": {}}})");
    ui.Frames(2);
    // The name comes from the loaded skin library, so the test follows the content when the first
    // skin changes.
    const SkinType first = GameData::Current()->skinLibrary->skins.at(0)->type;
    EXPECT_FALSE(ui.SeesGui(EnumName(first)));
}

TEST_F(Cheats, TheHealthKeysActOnlyForATester) {
    // Health is lowered first so that the later heal has room to show.
    Hurt(50);
    ui.Frames(3);
    const float hurt = Hp();
    const Vector3 standing = Position();
    // All four cheat keys are pressed before anything is checked: health must be exactly what it
    // was, and the player within one unit of his place.
    for (KeyCode key : {KeyCode::Keypad0, KeyCode::KeypadDivide, KeyCode::F11, KeyCode::KeypadPeriod}) ui.Press(key);
    ui.Frames(3);
    EXPECT_EQ(Hp(), hurt);
    EXPECT_LT(glm::distance(Position(), standing), 1.0f);

    DebugManager::SetDebugMode(true);
    ui.Press(KeyCode::Keypad0);
    ui.Frames(3);
    const float healed = Hp();
    // The margin of 20 tells a real heal from a small change: from 50 points the key must lead to
    // more than 70.
    EXPECT_GT(healed, hurt + 20) << "heals";
    ui.Press(KeyCode::KeypadPeriod);
    ui.Frames(3);
    EXPECT_LT(Hp(), healed - 20) << "hits, with the shipped negative value";
    ui.Press(KeyCode::F11);
    // Position is read straight after the key, without the frames that the health checks wait.
    EXPECT_LT(glm::distance(Position(), Vector3(0, 100, 0)), 1.0f) << "moves";
    // The kill comes last, since the checks before it need a player with health to lose.
    ui.Press(KeyCode::KeypadDivide);
    ui.Frames(3);
    EXPECT_EQ(Hp(), 0) << "kills";
}

TEST_F(Cheats, GodModeGoesOnOnceAndComesOff) {
    DebugManager::SetDebugMode(true);
    // The same command runs twice on purpose: the second must leave one effect, not two.
    ConsoleCommands::Current().Run("cheats true");
    ConsoleCommands::Current().Run("cheats true");
    ui.Frames(2);
    EXPECT_EQ(GodModes(), 1);
    // Read once the effect is on, so that the blow of 50 has to leave exactly this value.
    const float before = Hp();
    Hurt(50);
    ui.Frames(3);
    EXPECT_EQ(Hp(), before) << "no blow lands";
    ConsoleCommands::Current().Run("cheats false");
    ui.Frames(2);
    EXPECT_EQ(GodModes(), 0);
    // The effect has just been counted as gone, so the one found afterwards comes from this key.
    ui.Press(KeyCode::Keypad9);
    ui.Frames(2);
    EXPECT_EQ(GodModes(), 1) << "its key";
}

TEST_F(Cheats, ASecondCheatSwitchDestroysItself) {
    // Announced before the spawn that logs it; the text has to match the logged one letter for
    // letter.
    ExpectError("DebugCheats dublicate found! Destroying dublicate!");
    const Ref<SceneObject> second = match.game.Spawn(R"({"components": {"DebugCheats": {}}})");
    match.game.Step(0.1f);
    EXPECT_FALSE(second->FindComponent<DebugCheats>());
    // The static instance must still be the hub's component, not the newcomer or null.
    EXPECT_EQ(DebugCheats::instance, HubTools()->FindComponent<DebugCheats>());
}

// The log names each award of the player on the client that counts it, and says nothing of the awards that a mode
// other than capture-the-point never gives.
TEST_F(Cheats, TheEfficiencyLogWritesEachAwardOfThePlayer) {
    const Ref<PlayerEfficiencyStatistic> statistic = Player()->FindComponent<PlayerEfficiencyStatistic>();
    statistic->OnKill(2, 150);
    // Seven kills have no name, so the line starts with the space that would follow one: " +10"
    // where two kills give "Double Kill +150".
    statistic->OnKill(7, 10);
    statistic->OnKillAfterDeath(40);
    EXPECT_EQ(CountLogged(DebugUtils::AddColorTag("Double Kill +150", Colors::Magenta)), 1);
    EXPECT_EQ(CountLogged(DebugUtils::AddColorTag(" +10", Colors::Magenta)), 1) << "no name past five";
    EXPECT_EQ(CountLogged("EXECUTED +40"), 1);
}

TEST_F(Cheats, TheCoreMenusUnstuckWorksForEveryPlayer) {
    // Without this the test could pass on a tester's rights. The menu's call must reach the same
    // place, (0, 100, 0), as the F11 cheat while debug mode is off.
    ASSERT_FALSE(DebugManager::DebugMode());
    const Ref<CoreMenuModal> menu =
        Instantiate(Load<SceneObject>("ui/menus/modals/core_menu"))->FindComponent<CoreMenuModal>();
    menu->StackResolve();
    EXPECT_LT(glm::distance(Position(), Vector3(0, 100, 0)), 1.0f);
}

} // namespace
} // namespace Torvane
