#include "actors/characters/Character.h"
#include "combat/fatality/Fatality.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/layout/UiRect.h"
#include "shell/data/GameData.h"
#include "spells/weapons/SpellWeapon.h"
#include "support/MenuTour.h"
#include "ui/hud/choosers/WeaponUtilChooser.h"
#include "ui/menus/customization/CharacterChooser.h"
#include "ui/menus/customization/ItemsPanel.h"
#include "ui/menus/customization/SkinPreview.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

class CustomizationTour : public MenuTour {
protected:
    void TapOn(const Ref<SceneObject>& object) {
        ui.TapAt(UiRect::Of(object)->ScreenRect().Center());
        ui.Frames(2);
    }
    float Yaw() const { return preview->CurrentSkinObject()->GetTransform()->LocalEulerAngles().y; }

    Ref<SkinPreview> preview;
};

TEST_F(CustomizationTour, ChoosesAMageTurnsHimAndPicksHisLoadout) {
    Boot();
    LogIn();
    // The stored mage stands on the pod from the start.
    preview = SceneObject::FindInScenes<SkinPreview>();
    ASSERT_TRUE(preview && preview->CurrentSkinObject());
    Shoot("lobby");

    ui.Tap("Tabs/Heroes");
    ui.Frames(3);
    ASSERT_TRUE(ui.Sees("Hero/Roster"));
    const Ref<GameData> data = GameData::Current();
    const Ref<CharacterChooser> chooser = ui.Get("Hero/Roster")->FindComponent<CharacterChooser>();
    ASSERT_EQ(chooser->Buttons().size(), 8u);

    // Each mage of the roster answers; the fire mage is kept.
    for (const Ref<CharacterButton>& button : chooser->Buttons()) {
        TapOn(button->Host());
        EXPECT_EQ(chooser->CurrentCharacter(), button->GetCharacter());
    }
    // The fire mage: his name, story, health and spells, and his skin on the pod.
    const Ref<CharacterButton> fire = chooser->Buttons()[1];
    TapOn(fire->Host());
    const Ref<Character> chosen = fire->GetCharacter();
    EXPECT_EQ(data->playerPreset.characterId, chosen->characterId);
    EXPECT_EQ(Preferences::GetInt("characterId", -1), int(chosen->characterId));
    EXPECT_EQ(ui.TextOf("About/Name"), chosen->GetName());
    EXPECT_EQ(ui.TextOf("About/Story"), chosen->Biography());
    EXPECT_EQ(preview->CurrentModel()->type, chosen->skinToSpawn);
    const std::string firstSpell = ui.TextOf("Popup/Name");
    EXPECT_FALSE(firstSpell.empty());
    // Touching the second spell tells what it does.
    ui.Tap("Spells/Third");
    ui.Tap("Spells/Second");
    EXPECT_NE(ui.TextOf("Popup/Name"), firstSpell);
    Shoot("customization");

    // A drag of 30 pixels to the left over the preview turns the mage 10 degrees; let go, he spins on a little.
    const Vector2 middle = ui.PointOn("Preview");
    Input::Inject(MouseMoveEvent{middle, {}});
    ui.Frames(2);
    const float before = Yaw();
    ui.Hold(KeyCode::MouseLeft);
    Input::Inject(MouseMoveEvent{middle - Vector2(30, 0), Vector2(-30, 0)});
    ui.Frames();
    EXPECT_NEAR(std::remainder(Yaw() - before, 360.f), 10, 0.05f);
    ui.Hold(KeyCode::MouseLeft, false);
    const float released = Yaw();
    ui.Frames(3);
    EXPECT_GT(std::remainder(Yaw() - released, 360.f), 0.01f);

    // The skins: the next one along, and one chosen from the list, dress the mage.
    const int index = preview->CurrentSkinIndex();
    const int count = int(data->skinLibrary->skins.size());
    ui.Tap("Preview/Prev");
    EXPECT_EQ(preview->CurrentSkinIndex(), (index + count - 1) % count);
    ui.Tap("Preview/Next");
    ui.Tap("Preview/Next");
    EXPECT_EQ(preview->CurrentSkinIndex(), (index + 1) % count);
    ui.Tap("Kinds/Skins");
    ui.Frames(2);
    const Ref<ItemsPanel> items = ui.Get("Loadout")->FindComponent<ItemsPanel>();
    EXPECT_EQ(items->CurrentItemPanel(), ItemPanelType::Body);
    const std::vector<Ref<SceneObject>> skins = ui.Get("List/View/Content")->Children();
    ASSERT_EQ(skins.size(), data->skinLibrary->skins.size());
    TapOn(skins[2]);
    EXPECT_EQ(data->playerPreset.skin, data->skinLibrary->skins[2]->type);
    EXPECT_EQ(preview->CurrentModel(), data->skinLibrary->skins[2]);
    Shoot("customization_skins");

    // A finishing move.
    ui.Tap("Kinds/Finishers");
    ui.Frames(2);
    const std::vector<Ref<SceneObject>> moves = ui.Get("List/View/Content")->Children();
    ASSERT_EQ(moves.size(), data->fatalityLibrary->fatalityList.size());
    TapOn(moves.back());
    EXPECT_EQ(data->playerPreset.fatalityType, data->fatalityLibrary->fatalityList.back()->type);
    EXPECT_EQ(ui.TextOf("List/View/Content"), "228");

    // The utility weapon, offered without the banned ones and kept in the preferences.
    ui.Tap("Utility/Choice");
    ui.Frames(2);
    const std::vector<Ref<SpellWeaponUtil>> offered = SelectableUtilWeapons();
    ASSERT_EQ(ui.Get("Utility/Choices")->Children().size(), offered.size());
    Shoot("customization_utility");
    TapOn(ui.Get("Utility/Choices")->Children().back());
    EXPECT_EQ(data->playerPreset.weaponUtil, offered.back()->type);
    EXPECT_EQ(ui.TextOf("Utility/Name"), offered.back()->MainSpellImpactData()->name);
    EXPECT_TRUE(ui.Get("Utility/Choices")->Children().empty());

    // What was stored is what the next run starts with.
    data->playerPreset = PlayerPreset();
    data->playerPreset.Init();
    EXPECT_EQ(data->playerPreset.characterId, chosen->characterId);
    EXPECT_EQ(data->playerPreset.weaponUtil, offered.back()->type);

    ui.Tap("Customization/Back");
    ui.Frames(2);
    EXPECT_FALSE(ui.Sees("Hero/Roster"));
    EXPECT_TRUE(preview->CurrentSkinObject()->IsActive());
    // The main menu's other way to the settings, where the pod steps aside.
    ui.Tap("Tabs/Settings");
    ui.Frames(2);
    EXPECT_TRUE(ui.Sees("Window/Options/Quality/Field"));
    EXPECT_FALSE(preview->CurrentSkinObject()->IsActive());
}

} // namespace
} // namespace Torvane
