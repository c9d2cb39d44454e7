#include "actors/characters/Character.h"
#include "actors/input/KeyBindings.h"
#include "actors/player/PlayerController.h"
#include "engine/platform/Preferences.h"
#include "foundation/PreferenceKeys.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/BattleManager.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "shell/online/NetworkManager.h"
#include "spells/weapons/SpellWeapon.h"
#include "support/LogGuard.h"
#include "support/Pictures.h"
#include "support/ServiceTour.h"
#include "ui/menus/customization/CharacterChooser.h"
#include "ui/menus/customization/SkinPreview.h"

#include <functional>
#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A preferences file that an older or damaged game left, the warning that each of its values brings, and what the
// lobby shows instead.
struct Stale {
    std::string name;
    std::function<void()> store;
    std::vector<std::string> warnings;
    // Stored once the game has started, as the main menu reads it again.
    bool onceStarted = false;
};

Ref<PlayerController> Mine() { return MatchPlayers() ? MatchPlayers()->LocalPlayer() : nullptr; }

// Each file is started: the lobby names one warning for each value that names nothing the game has, shows the first
// mage and utility in their place, with his health and spells, and the settings and keys open without an error; then
// PLAY takes the player into a match as that mage.
TEST(StalePreferencesTour, StoredChoicesThatTheGameDoesNotHaveGiveItsFirstWithAWarning) {
    const std::vector<Stale> files = {
        {"mage", [] { Preferences::SetInt("characterId", 424242); }, {"[PlayerPreset] The stored mage 424242"}},
        {"utility", [] { Preferences::SetInt("weaponUtilType", 77); }, {"[PlayerPreset] The stored utility 77"}},
        {"weapon", [] { Preferences::SetInt("weaponType", 4242); }, {"[PlayerPreset] The stored weapon 4242"}},
        {"settings",
         [] {
             Preferences::SetString(PreferenceKeys::Settings,
                                    R"({"audioVolume": 0.5, "currentQualityLvl": 17, "currentIdResolution": 99,
                                        "currentScreenMode": 9, "currentSpeakerMode": 42})");
         },
         {"[GameSettings] The stored quality level 17", "[GameSettings] The stored screen mode 9",
          "[GameSettings] The stored speaker mode 42", "[GameSettings] The stored resolution 99"}},
        {"keys",
         [] {
             // The shipped list, with a key code that no key has in its first binding and an action that the game
             // does not have in its second.
             Data::List list;
             for (const KeyBind& bind : GameData::Current()->keyBindingLibrary->keyBinds) list.push_back(bind.ToData());
             list[0] = KeyBind{InputType::MoveForward, KeyCode(99999), KeyCode::UpArrow}.ToData();
             list[1] = Data::Record{{"inputLayer", 4242}, {"keyCode", int(KeyCode::A)}, {"altKeyCode", 0}};
             Preferences::SetString(PreferenceKeys::KeyBindings, Data(std::move(list)).ToJson());
         },
         {"[KeyBindings] The stored binding of MoveForward to 99999", "[KeyBindings] The stored binding of 4242"},
         true},
    };
    Scenario tour;
    TourServices services(tour);
    for (const Stale& file : files)
        tour.Script(file.name, [&] {
            if (!file.onceStarted) file.store();
            TourGame player(tour);
            if (file.onceStarted) file.store();
            player.LogIn(file.name + "@example.com");
            for (const std::string& warning : file.warnings) EXPECT_EQ(CountLogged(warning), 1) << warning;
            const Ref<GameData> data = GameData::Current();
            const Ref<SkinPreview> pod = SceneObject::FindInScenes<SkinPreview>();
            ASSERT_TRUE(pod && pod->CurrentSkinObject()) << "a mage stands on the pod";
            Screenshot().Save("stale_" + file.name + "_lobby");

            player.ui.Tap("Tabs/Heroes");
            player.ui.Frames(3);
            const Ref<CharacterChooser> chooser = player.ui.Get("Hero/Roster")->FindComponent<CharacterChooser>();
            const Ref<Character> first = data->charactersLibrary->characters.front();
            ASSERT_TRUE(chooser->CurrentCharacter());
            if (file.name == "mage") {
                EXPECT_EQ(chooser->CurrentCharacter(), first);
            }
            EXPECT_NE(player.ui.TextOf("Health/Value"), "");
            EXPECT_EQ(player.ui.TextOf("About/Name"), chooser->CurrentCharacter()->GetName());
            EXPECT_NE(player.ui.TextOf("Utility/Name"), "");
            if (file.name == "utility") {
                EXPECT_EQ(data->playerPreset.weaponUtil, data->weaponUtilLibrary->weapons.front()->type);
            }
            Screenshot().Save("stale_" + file.name + "_heroes");
            player.ui.Tap("Customization/Back");
            player.ui.Frames(2);

            player.ui.Press(KeyCode::F2);
            player.ui.Frames(3);
            ASSERT_TRUE(player.ui.Sees("Window/Options/Quality/Field"));
            EXPECT_EQ(player.ui.TextOf("Window/Keys/Page1/key_field/Key"),
                      data->keyBindingLibrary->keyBinds[0].KeyCodeStr());
            EXPECT_TRUE(IsDefined(data->keyBindingLibrary->keyBinds[0].keyCode));
            Screenshot().Save("stale_" + file.name + "_settings");
            player.ui.Tap("Buttons/Back");
            player.ui.Frames(2);

            const CharacterId chosen = chooser->CurrentCharacter()->characterId;
            player.ui.Tap("Play");
            ASSERT_TRUE(player.InRealTime(
                [] { return BattleManager::instance && Mine() && Mine()->IsSkinLoaded() && Mine()->GetCharacter(); },
                120));
            EXPECT_EQ(Mine()->GetCharacter()->characterId, chosen);
            player.InRealTime([] { return false; }, 1);
            Screenshot().Save("stale_" + file.name + "_match");
        });
    tour.Run([&] {
        services.Start();
        tour.PlayThrough({"mage", "utility"});
        tour.PlayThrough({"weapon", "settings"});
        tour.PlayThrough({"keys"});
    });
}

} // namespace
} // namespace Torvane
