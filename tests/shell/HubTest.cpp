/*
 * Exercises the game's hub and the managers around it, from booting to locking the cursor. Tests
 * about booting and scene changes use a bare TestWorld, load the Boot scene themselves and wait
 * for the remote settings, after which the hub can be used; the others take a TestGame, whose hub
 * is ready at once. Several checks go through static state such as GameManager::instance and
 * BattleManager::instance, so what matters there is which object holds the slot.
 */
#include "actors/input/InputManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/immediate/GuiSystem.h"
#include "foundation/PreferenceKeys.h"
#include "match/presets/GameModePreset.h"
#include "match/presets/GameModePresetSelector.h"
#include "shell/BattleManager.h"
#include "shell/account/UserAccount.h"
#include "shell/scenes/LoadingManager.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"

#include <gmock/gmock.h>

namespace Torvane {

TEST(GameManager, BootsIntoLoginAndOutlastsTheCopyThatALaterLoginBrings) {
    TestWorld world;
    Settings::Set("settings.built_in", "true");
    Object listener;
    int initialised = 0;
    // The listener is added before Boot loads, so that the first announcement is counted too.
    GameManager::onGameManagerInitialized.WaitEvent(&listener, [&] { ++initialised; });

    SceneDirector::Current().LoadNow("Boot");
    ASSERT_TRUE(world.StepUntil(RemoteSettingsLinker::HasLoaded));
    const Ref<GameManager> hub = GameManager::instance;
    EXPECT_EQ(hub->loadingManager->CurrentScene(), Scenes::Login);
    EXPECT_EQ(Time::TargetFrameRate(), 60);

    // The Login scene brings a GameManager of its own. That copy must go without announcing
    // itself, so the first hub is the only one found afterwards and the count stays at 1.
    hub->loadingManager->LoadScene(Scenes::Login);
    world.Step(1);
    EXPECT_EQ(hub->currentScene->Name(), "Login");
    EXPECT_THAT(SceneObject::FindAllInScenes<GameManager>(), testing::ElementsAre(hub));
    EXPECT_EQ(initialised, 1);
}

// A hub set in a scene that came without a load, as a test's studio brings it, shows no figure either.
TEST(LoadingManager, PrintsNothingWhenNoSceneHasLoadedThroughIt) {
    TestGame game;
    game.Step(2);
    // The current scene reads as Loading although no load has run, so the scene alone cannot
    // decide whether the figure is drawn.
    EXPECT_EQ(game.Hub().loadingManager->CurrentScene(), Scenes::Loading);
    EXPECT_FALSE(game.Hub().loadingManager->DrawGui());
    EXPECT_TRUE(GuiSystem::Current().Drawn().Vertices().empty());
}

// The progress figure shows over the Loading scene alone; once the scene is let in, nothing of it is drawn.
TEST(LoadingManager, PrintsItsProgressOnlyWhileTheLoadingSceneShows) {
    TestWorld world;
    Settings::Set("settings.built_in", "true");
    SceneDirector::Current().LoadNow("Boot");
    ASSERT_TRUE(world.StepUntil(RemoteSettingsLinker::HasLoaded));
    const Ref<LoadingManager> loading = GameManager::instance->loadingManager;
    world.Step(2);
    EXPECT_FALSE(loading->DrawGui());
    EXPECT_TRUE(GuiSystem::Current().Drawn().Vertices().empty());

    loading->LoadScene(Scenes::Login);
    // A load passes through the Loading scene first, and CurrentScene names that scene until the
    // one asked for is let in.
    ASSERT_TRUE(world.StepUntil([&] { return loading->CurrentScene() == Scenes::Loading; }));
    EXPECT_TRUE(loading->DrawGui());
    EXPECT_FALSE(GuiSystem::Current().Drawn().Vertices().empty());

    ASSERT_TRUE(world.StepUntil([&] { return !loading->IsSceneLoading(); }));
    world.Step(2);
    EXPECT_EQ(loading->CurrentScene(), Scenes::Login);
    EXPECT_FALSE(loading->DrawGui());
    EXPECT_TRUE(GuiSystem::Current().Drawn().Vertices().empty());
}

// A player who has chosen no match plays the battle royale, not a tester's proving ground.
TEST(GameManager, WithNoPresetChosenPlayStartsTheBattleRoyale) {
    // No preset has the id -1, so the selector falls back to the one with id 0.
    TestGame game([](TestWorld&) { Settings::Set("game.preset", "-1"); });
    const Ref<GameModePreset> preset = game.Hub().gameModePresetSelector->SelectedGameModePreset();
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->id, 0);
    EXPECT_EQ(preset->gameModeType, GameModeType::BattleRoyale);
}

TEST(BattleManager, TakesTheSlotOnlyWhenNoOtherIsAlive) {
    TestGame game;
    Object listener;
    int announced = 0;
    BattleManager::RoomSceneLoaded.Add(&listener, [&] { ++announced; });
    const auto spawn = [] { return Instantiate(Load<BattleManager>("shell/battle_hub")); };

    const Ref<BattleManager> first = spawn();
    ExpectError("only one BattleManager");
    ExpectError("DebugCheats dublicate found! Destroying dublicate!");
    // The slot is taken, so this copy reports both errors and is destroyed. It must not announce a
    // loaded room either, which keeps the count at 1.
    spawn();
    EXPECT_EQ(BattleManager::instance, first);
    EXPECT_EQ(announced, 1);

    // Destroying the holder frees the slot at once, and the next copy takes it and announces
    // itself, bringing the count to 2.
    first->Host()->DestroyNow();
    const Ref<BattleManager> next = spawn();
    EXPECT_EQ(BattleManager::instance, next);
    EXPECT_EQ(announced, 2);
}

} // namespace Torvane

namespace Torvane {

TEST(UserAccount, KeepsThePasswordOnlyInProtectedForm) {
    TestGame game;
    UserAccount user;
    user.login = "Fox";
    user.email = "fox@example.com";
    user.password = "hunter2";
    user.SaveCache();
    // The stored text must not contain the password as typed. It must still be possible to turn it
    // back, since the second account reads "hunter2" from it, so a one-way hash would not do here.
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::Password).find("hunter2"), std::string::npos);
    UserAccount loaded;
    loaded.LoadCache();
    EXPECT_EQ(loaded.login, "Fox");
    EXPECT_EQ(loaded.email, "fox@example.com");
    EXPECT_EQ(loaded.password, "hunter2");
}

TEST(GameManager, TheHomeKeyReloadsTheRemoteSettingsHereOutsideARoom) {
    TestGame game;
    UiDriver ui;
    // Start-up may have logged a request of its own, so the test looks for exactly one more than
    // before.
    const int before = CountLogged("Success request!");
    ui.Press(KeyCode::Home);
    game.Step(0.1f);
    EXPECT_EQ(CountLogged("Success request!"), before + 1);
    // Outside a room the hub makes the request itself, and no call to update arrives from
    // elsewhere.
    EXPECT_EQ(CountLogged("Receive ForceUpdateRemoteSettings call"), 0);
}

} // namespace Torvane

namespace Torvane {

TEST(GameManager, LocksTheCursorForTheCameraAndALayerFreesIt) {
    TestGame game;
    game.Hub().LockCursor(true);
    // The hub's own answer and the engine's state are checked together, as the two must not drift
    // apart.
    EXPECT_TRUE(game.Hub().IsCursorLocked() && Input::IsCursorLocked());
    InputManager::SwitchLayer(InputLayerId::UI);
    EXPECT_FALSE(game.Hub().IsCursorLocked() || Input::IsCursorLocked());
    // Called without an argument it locks as well, even though the UI layer was the last one
    // switched to.
    game.Hub().LockCursor();
    EXPECT_TRUE(Input::IsCursorLocked());
}

} // namespace Torvane
