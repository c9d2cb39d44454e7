/*
 * Fills the settings controls from GameData and turns the player's edits back into a quality
 * preset, a screen mode, sound settings and key bindings. Quality values go from a profile into
 * qualityPreset and on to the controls through ShowPreset, and come back through ReadControls.
 * While autoChange is true, CheckCustomLevel ignores changes, which keeps values set by code from
 * counting as the player's own. WhenCreated has to run before WhenStarted, since it sets gameData
 * and loads the settings. Key edits go straight into the live key list, while SaveButtonClick
 * applies the rest and saves everything.
 */
#include "ui/menus/settings/SettingsUi.h"

#include "engine/audio/SoundSystem.h"
#include "engine/content/Fields.h"
#include "engine/core/Format.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "ui/menus/settings/DropDownButton.h"
#include "ui/menus/settings/KeyField.h"
#include "ui/menus/tabs/TabController.h"
#include "vfx/quality/QualityCustomisationLibrary.h"

namespace Torvane {

REGISTER(SettingsUi);

namespace {

// The last level index is the player's own level; the indices below it are presets.
constexpr int CustomLevel = GameSettings::QualityLevels - 1;

// The screen modes, as stored: exclusive, full-screen window, maximised window, windowed.
constexpr int WindowedMode = 3;
// Modes 0 and 1 fill the screen, modes 2 and 3 do not.
bool IsFullScreenMode(int mode) { return mode < 2; }

} // namespace

void SettingsUi::Describe(Fields& f) {
    f("tabController", tabController);
    f("sensitivitySettings", sensitivitySettings);
    f("shadowDistanceSettings", shadowDistanceSettings);
    f("AudioVolumeSlider", AudioVolumeSlider);
    f("baseQualitySettings", baseQualitySettings);
    f("depthOfFieldDropdown", depthOfFieldDropdown);
    f("antialiazingDropdown", antialiazingDropdown);
    f("vSyncDropdown", vSyncDropdown);
    f("shadowDropdown", shadowDropdown);
    f("textureQualityDropdown", textureQualityDropdown);
    f("softParticleDropdown", softParticleDropdown);
    f("fullScreenDropdown", fullScreenDropdown);
    f("videoResolution", videoResolution);
    f("speakerModeDropDownButton", speakerModeDropDownButton);
    f("switchPageButton", switchPageButton);
    f("keyFieldPrefab", keyFieldPrefab);
    f("resetKeySettings", resetKeySettings);
    f("page1", page1);
    f("page2", page2);
}

void SettingsUi::DescribeOperations(Operations& op) {
    op("SaveButtonClick", &SettingsUi::SaveButtonClick);
    op("UpdateSettings", &SettingsUi::UpdateSettings);
    op("CloseButtonClick", &SettingsUi::CloseButtonClick);
}

Ref<KeyBindingManager> SettingsUi::Manager() const { return GameKeyBindings(); }

void SettingsUi::WhenCreated() {
    gameData = GameData::Current();
    gameData->LoadSettings();
    // Set before any control gets a value and cleared at the end of the frame in which WhenStarted
    // runs.
    autoChange = true;
    if (const Ref<KeyBindingManager> manager = Manager())
        manager->DetectSameKey.Add(this, &SettingsUi::ReloadKeyFields);
    std::vector<std::string> speakerModes;
    // Options follow the enum's order, and SaveButtonClick casts the chosen index straight to
    // SpeakerMode. The two agree only while the enum's values count up from 0 in that order.
    for (const SpeakerMode mode : EnumValues<SpeakerMode>()) speakerModes.push_back(EnumName(mode));
    speakerModeDropDownButton->SetOptions(std::move(speakerModes));
    speakerModeDropDownButton->SetValue(gameData->settings.currentSpeakerMode);
}

void SettingsUi::WhenStarted() {
    const GameSettings& settings = gameData->settings;
    sensitivitySettings->SetValue(gameData->GetCurrentQualityProfile()->GetQualityData().mouseSensivity);
    baseQualitySettings->SetValue(settings.currentQualityLvl);
    AudioVolumeSlider->SetValue(settings.audioVolume);

    std::vector<std::string> resolutions;
    // Index of the first listed size equal to the current one. With 1280x720 and 1920x1080 listed
    // and a 1920x1080 screen it becomes 1; with no match it stays -1 and the list shows entry 0.
    int shownResolution = -1;
    for (const Vector2Int& size : Screen::Resolutions()) {
        if (shownResolution < 0 && size == Screen::Size()) shownResolution = int(resolutions.size());
        // SaveButtonClick splits this text at the "x" to get the numbers back, so the two formats
        // have to change together.
        resolutions.push_back(fmt::format("{0}x{1}", size.x, size.y));
    }
    videoResolution->SetOptions(std::move(resolutions));
    videoResolution->SetValue(std::max(shownResolution, 0));

    qualityPreset = gameData->GetCurrentQualityProfile()->GetQualityData();
    ShowPreset();

    // The handlers are attached after the first values are in place, so filling the page cannot
    // call them directly.
    baseQualitySettings->OnValueChanged.Add(this, &SettingsUi::ChangeBaseLevel);
    // Only these six lists and the two sliders below turn the level into the custom one. Screen
    // mode, resolution, speaker mode and volume are not part of a quality level and are left out.
    for (const Ref<DropDownButton>& detail : {depthOfFieldDropdown, antialiazingDropdown, vSyncDropdown, shadowDropdown,
                                              textureQualityDropdown, softParticleDropdown})
        detail->OnValueChanged.Add(this, &SettingsUi::CheckCustomLevel);
    shadowDistanceSettings->Changed.Add(this, [this] { CheckCustomLevel(); });
    sensitivitySettings->Changed.Add(this, [this] { CheckCustomLevel(); });

    preId = settings.currentQualityLvl;
    StartRoutine(ClearAutoChangeAtEndOfFrame());
    if (resetKeySettings) resetKeySettings->Clicked.Add(this, &SettingsUi::ResetKeyFields);
    if (switchPageButton) switchPageButton->OnValueChanged.Add(this, &SettingsUi::FlipPage);
    BuildKeyFields();
}

// Waiting for the end of the frame keeps the flag up for change notices that arrive later in the
// same frame as the SetValue calls.
Routine SettingsUi::ClearAutoChangeAtEndOfFrame() {
    co_await EndOfFrame();
    autoChange = false;
}

// Callers set autoChange first, or the values shown here could be taken for edits and switch the
// level to custom.
void SettingsUi::ShowPreset() {
    depthOfFieldDropdown->SetValue(qualityPreset.blurSampleCount);
    antialiazingDropdown->SetValue(qualityPreset.antialiasingPreset);
    sensitivitySettings->SetValue(qualityPreset.mouseSensivity);
    vSyncDropdown->SetValue(qualityPreset.vSync);
    shadowDropdown->SetValue(qualityPreset.shadowQuality);
    shadowDistanceSettings->SetValue(qualityPreset.shadowDistance);
    softParticleDropdown->SetValue(qualityPreset.softParticles);
    textureQualityDropdown->SetValue(qualityPreset.textureQuality);
    const int mode = gameData->settings.currentScreenMode;
    // Modes 0 and 1 share entry 0; modes 2 and 3 show under their own number. ReadControls maps
    // entry 0 back to mode 1.
    fullScreenDropdown->SetValue(mode == 1 ? 0 : mode);
}

void SettingsUi::ChangeBaseLevel() {
    autoChange = true;
    const int level = baseQualitySettings->Value();
    // preId keeps the last real preset. After choosing level 2 and then the custom level it is
    // still 2, so CheckCustomLevel knows which preset the custom level was derived from.
    if (level != CustomLevel) preId = level;
    qualityPreset = gameData->GetQualityProfile(level)->GetQualityData();
    ShowPreset();
    StartRoutine(ClearAutoChangeAtEndOfFrame());
}

// Runs on a change to a quality detail. It rebuilds the user's profile from the controls and moves
// the level list to the custom entry.
void SettingsUi::CheckCustomLevel() {
    if (autoChange) return;
    const Ref<QualityCustomisationLibrary> custom = gameData->GetUserCustomisationProfile();
    // The page has no terrain control, so the terrain part comes from the profile at preId.
    custom->SetTerrainSettings(*gameData->GetQualityProfile(preId));
    ReadControls();
    // Stored before the level list moves: a notice from that SetValue would run ChangeBaseLevel,
    // which overwrites qualityPreset with the level's profile.
    custom->SetQualityData(qualityPreset);
    baseQualitySettings->SetValue(CustomLevel);
}

// The reverse of ShowPreset, with a side effect: it also stores the screen mode and may switch the
// screen. It runs on detail edits as well as on saving.
void SettingsUi::ReadControls() {
    qualityPreset.blurSampleCount = depthOfFieldDropdown->Value();
    qualityPreset.antialiasingPreset = antialiazingDropdown->Value();
    qualityPreset.mouseSensivity = sensitivitySettings->Value();
    qualityPreset.vSync = vSyncDropdown->Value();
    qualityPreset.shadowQuality = shadowDropdown->Value();
    qualityPreset.shadowDistance = shadowDistanceSettings->Value();
    qualityPreset.softParticles = softParticleDropdown->Value();
    qualityPreset.textureQuality = textureQualityDropdown->Value();
    const int index = fullScreenDropdown->Value();
    int& mode = gameData->settings.currentScreenMode;
    // Entry 0 gives mode 1, entries 1 to 3 give their own number, and anything higher is held at
    // 3.
    mode = index == 0 ? 1 : std::min(index, WindowedMode);
    // Acts only when full screen turns on or off. Going from mode 2 to 3 changes the stored number
    // and leaves the screen alone.
    if (Screen::IsFullScreen() != IsFullScreenMode(mode))
        Screen::SetResolution(Screen::Width(), Screen::Height(), IsFullScreenMode(mode));
}

void SettingsUi::SaveButtonClick() {
    GameSettings& settings = gameData->settings;
    settings.currentQualityLvl = baseQualitySettings->Value();
    settings.currentIdResolution = videoResolution->Value();
    settings.currentSpeakerMode = speakerModeDropDownButton->Value();
    // Has to come before the profile is written below, because it brings qualityPreset up to date
    // with the controls.
    ReadControls();

    // For "1920x1080" the "x" is at 4, so the parts are "1920" and "1080". If the separator is
    // missing or either part is not a number, the size stays as it is.
    const std::string text = videoResolution->ValueText();
    const size_t x = text.find('x');
    if (x != std::string::npos) {
        const std::string_view all(text);
        const std::optional<int> width = ParseInt(all.substr(0, x));
        const std::optional<int> height = ParseInt(all.substr(x + 1));
        if (width && height) Screen::SetResolution(*width, *height, Screen::IsFullScreen());
    }

    // Whichever level is chosen, the values shown on the page are applied through the user's
    // profile.
    const Ref<QualityCustomisationLibrary> custom = gameData->GetUserCustomisationProfile();
    custom->SetQualityData(qualityPreset);
    custom->ApplySettings();

    SoundSystem& sound = SoundSystem::Get();
    const SpeakerMode speaker = SpeakerMode(settings.currentSpeakerMode);
    // An index that names no speaker mode is ignored, and a mode already in use is not set again.
    if (IsDefined(speaker) && speaker != sound.GetSpeakerMode()) sound.SetSpeakerMode(speaker);

    settings.audioVolume = AudioVolumeSlider->Value();
    gameData->SaveSettings();
    tabController->SwitchTab(TabType::MainMenu);
}

// Leaves without saving, and rolls back nothing: key edits and a rebuilt user profile stay in
// memory.
void SettingsUi::CloseButtonClick() { tabController->SwitchTab(TabType::MainMenu); }

// Needs a key-binding library; BuildKeyFields checks for one before it creates the fields whose
// handlers call this.
std::vector<KeyBind>& SettingsUi::CurrentKeyBinds() const { return gameData->keyBindingLibrary->keyBinds; }

void SettingsUi::BuildKeyFields() {
    if (!gameData->keyBindingLibrary || !keyFieldPrefab) return;
    std::vector<KeyBind>& binds = CurrentKeyBinds();
    // The first half goes to page1 and the rest to page2. With 7 bindings half is 3, so the pages
    // get 3 and 4.
    const size_t half = binds.size() / 2;
    for (size_t i = 0; i < binds.size(); ++i) {
        const Ref<KeyField> field = Instantiate(keyFieldPrefab, i < half ? page1 : page2);
        field->InitButton(binds[i], int(i));
        // The handler fetches the list again at each call and checks the index, as the list may
        // have been replaced by a reset since the fields were built. All fields are then redrawn
        // from it.
        field->OnKeyChange.Add(this, [this](int index, KeyCode key) {
            std::vector<KeyBind>& list = CurrentKeyBinds();
            if (index >= 0 && index < int(list.size())) list[size_t(index)].keyCode = key;
            ShowKeyFields(list);
        });
        field->OnAltKeyChange.Add(this, [this](int index, KeyCode key) {
            std::vector<KeyBind>& list = CurrentKeyBinds();
            if (index >= 0 && index < int(list.size())) list[size_t(index)].altKeyCode = key;
            ShowKeyFields(list);
        });
        keyFields.push_back(field);
    }
    // FlipPage takes its direction from page1's state, so exactly one page is shown from the
    // start.
    if (page2) page2->SetActive(false);
    if (page1) page1->SetActive(true);
}

// Pairs fields and bindings by index and stops at the shorter list, so it does nothing before the
// fields are built.
void SettingsUi::ShowKeyFields(const std::vector<KeyBind>& binds) {
    for (size_t i = 0; i < keyFields.size() && i < binds.size(); ++i) keyFields[i]->InitButton(binds[i], int(i));
}

void SettingsUi::ReloadKeyFields() {
    if (gameData->keyBindingLibrary) ShowKeyFields(gameData->keyBindingLibrary->keyBinds);
}

void SettingsUi::ResetKeyFields() {
    if (!gameData->defaultKeyBindingLibrary || !gameData->keyBindingLibrary) return;
    // Works on a copy, so later edits to the player's list leave the default library unchanged.
    const std::vector<KeyBind> defaults = gameData->defaultKeyBindingLibrary->keyBinds;
    ShowKeyFields(defaults);
    gameData->keyBindingLibrary->keyBinds = defaults;
}

// Reads page1's state once, before changing it: page2 takes the state page1 had, and page1 the
// opposite.
void SettingsUi::FlipPage() {
    if (!page1 || !page2) return;
    const bool firstShown = page1->IsActiveSelf();
    page1->SetActive(!firstShown);
    page2->SetActive(firstShown);
}

} // namespace Torvane
