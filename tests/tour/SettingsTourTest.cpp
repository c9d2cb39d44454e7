#include "actors/input/KeyBindings.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "foundation/PreferenceKeys.h"
#include "shell/data/GameData.h"
#include "support/MenuTour.h"
#include "ui/menus/settings/KeyField.h"
#include "ui/menus/settings/SettingsUi.h"
#include "vfx/quality/QualityCustomisationLibrary.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

class SettingsTour : public MenuTour {
protected:
    void Hover(const std::string& name) {
        Input::Inject(MouseMoveEvent{ui.PointOn(name), {}});
        ui.Frames(2);
    }
};

TEST_F(SettingsTour, SavesTheKeysAndSoundAndShowsTheCustomLevel) {
    Boot();
    LogIn();
    ui.Press(KeyCode::F2);
    ui.Frames(3);
    ASSERT_TRUE(ui.Sees("Window/Options/Quality/Field"));
    const Ref<GameData> data = GameData::Current();
    EXPECT_EQ(ui.TextOf("Quality/Field"), "High");
    Shoot("settings");
    // The screen mode is no part of the quality: moving it leaves the level as it is.
    ui.Tap("Options/ScreenMode/Field/Next");
    ui.Frames(2);
    EXPECT_EQ(ui.TextOf("Quality/Field"), "High");
    ui.Tap("Options/ScreenMode/Field/Prev");

    // Only the shadow distance moves, and the quality becomes the player's own.
    ui.TapAt(ui.PointOn("ShadowDistance/Field", Vector2(0.9f, 0.5f)));
    ui.Frames(2);
    EXPECT_EQ(ui.TextOf("Quality/Field"), "Custom");
    const float distance = data->GetUserCustomisationProfile()->GetQualityData().shadowDistance;
    EXPECT_NE(distance, data->GetQualityProfile(3)->GetQualityData().shadowDistance);
    // A base level chosen after that loads its own values and stays shown.
    ui.Tap("Quality/Field/Next");
    ui.Tap("Quality/Field/Next");
    ui.Tap("Quality/Field/Next");
    ui.Frames(2);
    EXPECT_EQ(ui.TextOf("Quality/Field"), "Medium");

    ui.TapAt(ui.PointOn("Volume/Field", Vector2(0.75f, 0.5f)));
    ui.Frames(2);

    // A key that another action has is refused; a free one is taken, and only by that binding.
    std::vector<KeyBind>& binds = data->keyBindingLibrary->keyBinds;
    const std::vector<KeyBind> before = binds;
    const std::string key = "Window/Keys/Page1/key_field/Key";
    EXPECT_EQ(ui.TextOf(key), before[0].KeyCodeStr());
    Hover(key);
    ui.Press(KeyCode::Return);
    EXPECT_EQ(ui.TextOf(key), "----");
    ui.Press(before[1].keyCode);
    EXPECT_EQ(ui.TextOf(key), before[0].KeyCodeStr());
    EXPECT_EQ(binds, before);
    ui.Press(KeyCode::Return);
    ui.Press(KeyCode::F9);
    EXPECT_EQ(ui.TextOf(key), "F9");
    EXPECT_EQ(binds[0].keyCode, KeyCode::F9);
    for (size_t i = 1; i < binds.size(); ++i) EXPECT_EQ(binds[i], before[i]);
    Shoot("settings_keys");

    // The second page holds the rest of the list.
    ui.Tap("Keys/Page/Next");
    ui.Frames(2);
    EXPECT_FALSE(ui.Sees("Window/Keys/Page1/key_field"));
    EXPECT_TRUE(ui.Sees("Window/Keys/Page2/key_field"));
    EXPECT_EQ(data->keyBindingLibrary->keyBinds.size(), before.size());

    ui.Tap("Save");
    ui.Frames(2);
    EXPECT_FALSE(ui.Sees("Window/Options/Quality/Field"));
    const float volume = data->settings.audioVolume;
    EXPECT_NEAR(volume, 0.75f, 0.1f);
    EXPECT_EQ(data->settings.currentQualityLvl, 2);
    // The first screen mode is stored as the full-screen window.
    EXPECT_EQ(data->settings.currentScreenMode, 1);

    // What was saved is what the next run reads.
    data->settings = GameSettings();
    binds = before;
    data->LoadSettings();
    EXPECT_EQ(data->settings.audioVolume, volume);
    EXPECT_EQ(data->settings.currentQualityLvl, 2);
    EXPECT_EQ(data->keyBindingLibrary->keyBinds[0].keyCode, KeyCode::F9);
    EXPECT_EQ(data->keyBindingLibrary->GetKeyCodes(before[0].inputLayer)[0], KeyCode::F9);

    // The default keys come back, on the labels too.
    ui.Press(KeyCode::F2);
    ui.Frames(3);
    ui.Tap("Buttons/Reset");
    ui.Tap("Keys/Page/Next");
    ui.Frames(2);
    EXPECT_EQ(data->keyBindingLibrary->keyBinds, data->defaultKeyBindingLibrary->keyBinds);
    EXPECT_EQ(ui.TextOf("Window/Keys/Page1/key_field/Key"), data->defaultKeyBindingLibrary->keyBinds[0].KeyCodeStr());
}

// Every arrow, slider and button of the tab answers, and leaving without saving stores nothing.
TEST_F(SettingsTour, EveryControlAnswersAndBackStoresNothing) {
    Boot();
    LogIn();
    ui.Press(KeyCode::F2);
    ui.Frames(3);
    const Ref<GameData> data = GameData::Current();
    const GameSettings stored = data->settings;
    const std::string steppers[] = {"Quality",      "Shadows",      "Textures", "SoftParticles", "VSync",
                                    "AntiAliasing", "DepthOfField", "Speakers", "Resolution",    "ScreenMode"};
    for (const std::string& row : steppers) {
        const std::string field = "Options/" + row + "/Field";
        const std::string shown = ui.TextOf(field);
        ui.Tap(field + "/Next");
        ui.Tap(field + "/Prev");
        ui.Frames(1);
        EXPECT_EQ(ui.TextOf(field), shown) << row;
    }
    for (const std::string row : {"ShadowDistance", "Sensitivity", "Volume"})
        ui.TapAt(ui.PointOn("Options/" + row + "/Field", Vector2(0.3f, 0.5f)));
    ui.Tap("Keys/Page/Next");
    ui.Tap("Keys/Page/Prev");
    ui.Frames(2);
    EXPECT_TRUE(ui.Sees("Window/Keys/Page1/key_field"));
    ui.Tap("Buttons/Back");
    ui.Frames(2);
    EXPECT_FALSE(ui.Sees("Window/Options/Quality/Field"));
    data->LoadSettings();
    EXPECT_EQ(data->settings.audioVolume, stored.audioVolume);
    EXPECT_EQ(data->settings.currentQualityLvl, stored.currentQualityLvl);
}

// Hovering a key shows what to do in that key's own cell, over no other, until Return asks for the new key; every
// screen mode reads whole in its field.
TEST_F(SettingsTour, TheKeyHintStaysInItsOwnCellAndTheScreenModesFitTheirField) {
    Boot();
    LogIn();
    ui.Press(KeyCode::F2);
    ui.Frames(3);
    const std::string key = "Window/Keys/Page1/key_field/Key";
    const Ref<SceneObject> cell = ui.Get(key), hint = cell->Child("Hint"), name = cell->Child("Text");
    Hover(key);
    ASSERT_TRUE(hint->IsActive());
    EXPECT_EQ(hint->FindComponent<Label>()->Text(), "Press Enter to change");
    EXPECT_FALSE(name->IsActive()) << "the hint stands in place of the key's name";
    const Rect within = UiRect::Of(cell)->ScreenRect(), shown = UiRect::Of(hint)->ScreenRect();
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(shown.Min(), within.Min())) &&
                glm::all(glm::lessThanEqual(shown.Max(), within.Max())))
        << "in its own cell";
    EXPECT_LE(hint->FindComponent<Label>()->PreferredSize().x, UiRect::Of(hint)->Size().x) << "and whole";
    Shoot("settings_key_hint");
    ui.Press(KeyCode::Return);
    EXPECT_FALSE(hint->IsActive());
    ASSERT_TRUE(name->IsActive());
    EXPECT_EQ(name->FindComponent<Label>()->Text(), "----");
    ui.Press(KeyCode::F9);
    EXPECT_EQ(name->FindComponent<Label>()->Text(), "F9");
    EXPECT_FALSE(hint->IsActive()) << "the new key shows while the pointer stays";
    Hover("Window/Options/Quality/Field");
    EXPECT_TRUE(name->IsActive());

    const Ref<Label> mode = ui.Get("Options/ScreenMode/Field/Text")->FindComponent<Label>();
    for (int i = 0; i < 4; ++i) {
        EXPECT_LE(mode->PreferredSize().x, UiRect::Of(mode->Host())->Size().x) << mode->Text();
        ui.Tap("Options/ScreenMode/Field/Next");
        ui.Frames(2);
    }
}

} // namespace
} // namespace Torvane
