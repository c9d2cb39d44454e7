#pragma once

#include "actors/input/KeyBindings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "vfx/quality/QualityPresets.h"

#include <vector>

namespace Torvane {

class Button;
class DropDownButton;
class GameData;
class KeyField;
class SceneObject;
class Slider;
class TabController;

// The settings tab: quality, sensitivity, sound, screen and the two pages of key bindings. A change to any detail
// turns the quality into the player's own level. Nothing is written until saved.
class SettingsUi : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void SaveButtonClick();
    void UpdateSettings(float) { SaveButtonClick(); }
    void CloseButtonClick();

    const QualityPreset& EditedPreset() const { return qualityPreset; }
    const std::vector<Ref<KeyField>>& KeyFields() const { return keyFields; }

private:
    void WhenCreated() override;
    void WhenStarted() override;

    Routine ClearAutoChangeAtEndOfFrame();
    void ShowPreset();
    void ChangeBaseLevel();
    void CheckCustomLevel();
    void ReadControls();
    void BuildKeyFields();
    void ShowKeyFields(const std::vector<KeyBind>& binds);
    // The key-binding library's own list: an edit acts on it at once, and reaches the preferences when saved.
    std::vector<KeyBind>& CurrentKeyBinds() const;
    void ReloadKeyFields();
    void ResetKeyFields();
    void FlipPage();
    Ref<KeyBindingManager> Manager() const;

    Ref<TabController> tabController;
    Ref<Slider> sensitivitySettings, shadowDistanceSettings, AudioVolumeSlider;
    Ref<DropDownButton> baseQualitySettings, depthOfFieldDropdown, antialiazingDropdown, vSyncDropdown, shadowDropdown,
        textureQualityDropdown, softParticleDropdown, fullScreenDropdown, videoResolution, speakerModeDropDownButton,
        switchPageButton;
    Ref<KeyField> keyFieldPrefab;
    Ref<Button> resetKeySettings;
    Ref<SceneObject> page1, page2;

    Ref<GameData> gameData;
    QualityPreset qualityPreset;
    int preId = 0;
    bool autoChange = false;
    std::vector<Ref<KeyField>> keyFields;
};

} // namespace Torvane
