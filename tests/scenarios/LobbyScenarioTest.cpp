/*
 * Drives one player from the lobby into a match and checks that three choices made before play
 * reach his actor there. The script notes the mage and utility weapon from the lobby's own
 * objects, saves a changed key, then joins a room and compares. The other side starts the services
 * and waits until the script reports its checks done.
 */
#include "actors/characters/Character.h"
#include "actors/input/InputController.h"
#include "actors/input/KeyBindings.h"
#include "actors/player/PlayerController.h"
#include "scenarios/MatchPlay.h"
#include "shell/data/GameData.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/weapons/SpellWeapon.h"
#include "ui/menus/customization/CharacterChooser.h"
#include "ui/menus/customization/ItemsPanel.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// What a player chooses in the lobby is what he plays with: the mage, his utility weapon and a key of his own.
TEST(LobbyScenario, TheChosenMageUtilityAndKeyHoldInTheMatch) {
    Match match;
    match.Script("A", [&] {
        Player player(match.Await("config"));
        player.LogIn();
        Ref<CharacterChooser> chooser;
        Ref<WeaponUtilChooserMainMenu> utility;
        // Later lines index button 3 and the last weapon, so both lists must be filled first; the
        // two choosers may appear on different turns of the world.
        player.Until([&] {
            chooser = SceneObject::FindInScenes<CharacterChooser>();
            utility = SceneObject::FindInScenes<WeaponUtilChooserMainMenu>();
            return chooser && utility && chooser->Buttons().size() == 8 && !utility->Weapons().empty();
        });
        // As the roster's button, the utility's list and the settings' key field do.
        const Ref<CharacterButton> lightning = chooser->Buttons()[3];
        lightning->OnClick();
        const CharacterId mage = lightning->GetCharacter()->characterId;
        // With four weapons this picks index 3, the same entry that back() reads next.
        utility->Choose(int(utility->Weapons().size()) - 1);
        const WeaponUtilType chosen = utility->Weapons().back()->type;
        const Ref<GameData> data = GameData::Current();
        // A reference, not a copy: the new key lands in the library before SaveSettings, and the
        // layer is read through it again in the match.
        KeyBind& bind = data->keyBindingLibrary->keyBinds.front();
        bind.keyCode = KeyCode::F9;
        data->SaveSettings();

        player.Play();
        player.Until([] { return LocalPlayer() && LocalPlayer()->IsSkinLoaded(); });
        const Ref<PlayerController> me = LocalPlayer();
        ASSERT_TRUE(me->GetCharacter());
        EXPECT_EQ(me->GetCharacter()->characterId, mage);
        const Ref<PlayerSpellController> spells = me->FindComponent<PlayerSpellController>();
        ASSERT_FALSE(spells->WeaponsUtil().empty());
        ASSERT_TRUE(spells->WeaponsUtil()[0]);
        EXPECT_EQ(spells->WeaponsUtil()[0]->type, chosen);
        const Ref<InputController> input = SceneObject::FindInScenes<InputController>();
        ASSERT_TRUE(input && input->FindHandle(bind.inputLayer));
        EXPECT_EQ(input->FindHandle(bind.inputLayer)->key, KeyCode::F9);
        // A failed ASSERT leaves the script before this point.
        match.Meet("checked");
    });
    match.Run([&] {
        match.StartServices(match.Configure(10));
        match.Start("A");
        match.Await("A at checked");
    });
}

} // namespace
} // namespace Torvane
