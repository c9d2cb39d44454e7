// The testers' frame-time read-out, time scale, sound list, detector drawing, scene and skin choice.
#include "actors/aim/TargetDetection.h"
#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "debug/DebugWindow.h"
#include "debug/NumberField.h"
#include "engine/content/Fields.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "engine/ui/immediate/Gui.h"
#include "foundation/components/FpsCounter.h"
#include "foundation/ids/Scenes.h"
#include "match/presets/GameModePreset.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/objects/NetworkBehaviour.h"
#include "net/replication/session/InstanceServerClient.h"
#include "projectiles/projectiles/Projectile.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "visuals/skins/Skin.h"

#include <algorithm>

namespace Torvane {
namespace {

// What the windows' own labels are drawn at: a fiftieth of the screen's height.
int ScreenFontSize() { return Screen::Height() * 2 / 100; }

} // namespace

// The frame time and rate in a strip across the top of the screen, green from 30 frames a second, red below.
class FPSDisplay : public Component, public IOnGuiInvokable {
public:
    DebugKey enableKeyCode{KeyCode::Keypad1};
    Alignment alignment = Alignment::TopLeft;
    bool showFPS = false;

    void Describe(Fields& f) override {
        f("enableKeyCode", enableKeyCode);
        f("alignment", alignment);
        f("showFPS", showFPS);
    }

    // "16.7ms 60.0 fps".
    static std::string Text(float milliseconds, float fps) {
        return FormatText("{0:0.0}ms {1:0.0} fps", milliseconds, fps);
    }

    bool DrawGui() const override { return IsActiveAndEnabled() && showFPS; }
    void OnGui() override {
        const float fps = FpsCounter::Fps();
        style.color = fps >= 30 ? Colors::Green : Colors::Red;
        Gui::Label(textRect, Text(FpsCounter::MillisecondsPerFrame(), fps), style);
    }

    // The strip that the text stands in: as wide as the screen and as high as the text's size.
    const Rect& TextRect() const { return textRect; }

private:
    void WhenCreated() override {
        const int fontSize = ScreenFontSize();
        style = {.fontSize = float(fontSize), .alignment = alignment};
        textRect = {0, 0, float(Screen::Width()), float(fontSize)};
    }
    void Update() override {
        if (enableKeyCode.IsPressed()) showFPS = !showFPS;
    }

    Gui::TextStyle style;
    Rect textRect;
};

// Stops, plays and steps the game's time scale.
class TimeScaler : public DebugWindow {
public:
    float timeScaleStep = 0.1f;
    float currentTimeScale = 1;

    void Describe(Fields& f) override {
        DebugWindow::Describe(f);
        f("timeScaleStep", timeScaleStep);
    }
    std::string WindowHeader() const override { return "Time scaler"; }

    void Step(float by) {
        currentTimeScale = std::clamp(currentTimeScale + by, 0.0f, 100.0f);
        Time::SetScale(currentTimeScale);
    }

private:
    void WhenCreated() override {
        DebugWindow::WhenCreated();
        currentTimeScale = Time::Scale();
    }

    void DrawGuiWindow(int) override {
        Gui::BeginHorizontal();
        if (Gui::Button("Stop")) Time::SetScale(0);
        if (Gui::Button("Play")) Time::SetScale(currentTimeScale);
        Gui::Label("step:");
        stepText = Gui::TextField(stepText, {60, 0});
        // A step that does not read as a number is no step.
        timeScaleStep = ParseFloat(stepText).value_or(0);
        if (Gui::Button("<<")) Step(-timeScaleStep);
        Gui::Label(FormatText("[{0:F2}]", currentTimeScale));
        if (Gui::Button(">>")) Step(timeScaleStep);
        Gui::EndHorizontal();
        Gui::DragWindow();
    }

    std::string stepText = FormatText("{0}", timeScaleStep);
};

NAMED_ENUM(AudioLogMode, int, Base, Advanced);

// Every sound player in use, with the time scale beside it.
class AudioSystemHud : public DebugWindow {
public:
    AudioLogMode audioLogMode = AudioLogMode::Base;

    std::string WindowHeader() const override { return "Sound Manager"; }

private:
    void WhenStarted() override { audioManager = GameAudio(); }

    void DrawGuiWindow(int) override {
        const std::vector<Ref<AudioFx>> pool = audioManager ? audioManager->AudioFxPool() : std::vector<Ref<AudioFx>>();
        const std::vector<Ref<AudioFx>> active = audioManager ? audioManager->AudioFxes() : std::vector<Ref<AudioFx>>();
        static const std::vector<std::string> modes{"Base", "Advanced"};
        Gui::BeginVertical();
        Gui::BeginArea({10, 50, 200, 50});
        Gui::Label("Time:", {}, {.color = Colors::Red});
        Time::SetScale(Gui::Slider(Time::Scale(), 0.1f, 1));
        Gui::EndArea();
        Gui::BeginArea({10, 200, 200, 60});
        Gui::Label("\nPlaying audio:", {}, {.color = Colors::Yellow});
        audioLogMode = AudioLogMode(Gui::Toolbar(int(audioLogMode), modes, {96, 0}));
        Gui::EndArea();
        Gui::BeginArea({10, 300, 1300, 500});
        scrollPosition = Gui::BeginScrollView(scrollPosition, {1300, 500});
        for (const std::vector<Ref<AudioFx>>* list : {&pool, &active})
            for (const Ref<AudioFx>& player : *list)
                if (player)
                    Gui::RichLabel(audioLogMode == AudioLogMode::Base ? player->LogBaseData()
                                                                      : player->LogPriorityData());
        Gui::EndScrollView();
        Gui::EndArea();
        Gui::EndVertical();
        Gui::DragWindow();
    }

    Ref<AudioFxManager> audioManager;
    Vector2 scrollPosition;
};

// Switches the aim detectors' drawing of what they look for, and the projectiles' drawing of what they sweep.
class DrawGizmosHud : public DebugWindow {
public:
    std::string WindowHeader() const override { return "Gizmos draw"; }

private:
    void DrawGuiWindow(int) override {
        TargetDetector::drawGizmos = Gui::Toggle(TargetDetector::drawGizmos, "Target detector");
        RaycastDetector::drawGizmos = Gui::Toggle(RaycastDetector::drawGizmos, "Raycast detector");
        Projectile::drawGizmos = Gui::Toggle(Projectile::drawGizmos, "Projectile sweeps");
        Gui::DragWindow();
    }
};

// Sets the map scene of the selected preset.
class SceneSelectHud : public DebugWindow {
public:
    Scenes selectedScene{};
    std::vector<std::string> scenesEnumValues;

    std::string WindowHeader() const override { return "Scene selector"; }

private:
    void WhenCreated() override {
        DebugWindow::WhenCreated();
        scenes = EnumValues<Scenes>();
        std::ranges::sort(scenes);
        for (Scenes scene : scenes) scenesEnumValues.push_back(EnumName(scene));
    }

    void DrawGuiWindow(int) override {
        const Ref<GameModePresetSelector> selector = GamePresets();
        const Ref<GameModePreset> preset = selector ? selector->SelectedGameModePreset() : nullptr;
        const auto current = preset ? std::ranges::find(scenes, preset->mapInfo.mapScene) : scenes.end();
        const int highlighted = current == scenes.end() ? -1 : int(current - scenes.begin());
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowRect.width - 20, windowRect.height - 50});
        const int chosen = Gui::SelectionGrid(highlighted, scenesEnumValues, 1);
        Gui::EndScrollView();
        // The preset's own map information: the map manager hands out copies.
        if (chosen != highlighted && chosen >= 0 && preset) {
            selectedScene = scenes[size_t(chosen)];
            preset->mapInfo.UpdateMapScene(selectedScene);
        }
        Gui::DragWindow();
    }

    std::vector<Scenes> scenes;
    Vector2 scrollPosition;
};

// The menus' skin for the player, outside rooms, in any mode: a piece of a test scene.
class DebugSkinSelectorHud : public NetworkBehaviour, public IOnGuiInvokable {
public:
    Vector2 windowPosition{0, 400}, windowSize{400, 400};

    void Describe(Fields& f) override {
        f("windowPosition", windowPosition);
        f("windowSize", windowSize);
    }

    bool DrawGui() const override {
        const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
        return IsActiveAndEnabled() && !(session && session->InRoom());
    }

    void OnGui() override {
        const Ref<GameData> data = GameData::Current();
        if (!data) return;
        Gui::BeginArea({windowPosition.x, windowPosition.y, windowSize.x, windowSize.y});
        Gui::BeginHorizontal();
        Gui::Label("SelectedSkin:");
        Gui::Label(EnumName(data->playerPreset.skin));
        Gui::EndHorizontal();
        scrollPosition = Gui::BeginScrollView(scrollPosition, {windowSize.x - 16, windowSize.x * 0.75f});
        if (data->skinLibrary)
            for (const Ref<Skin>& skin : data->skinLibrary->skins)
                if (skin && Gui::Button(FormatText("{0}", EnumName(skin->type)))) data->playerPreset.skin = skin->type;
        Gui::EndScrollView();
        Gui::EndArea();
    }

private:
    Vector2 scrollPosition;
};

// The account service's window, which has nothing to show yet.
class AccountServerHud : public DebugWindow {
public:
    std::string WindowHeader() const override { return "Account service"; }

private:
    void DrawGuiWindow(int) override { Gui::DragWindow(); }
};

REGISTER(FPSDisplay);
REGISTER(TimeScaler);
REGISTER(AudioSystemHud);
REGISTER(DrawGizmosHud);
REGISTER(SceneSelectHud);
REGISTER(DebugSkinSelectorHud);
REGISTER(AccountServerHud);

} // namespace Torvane
