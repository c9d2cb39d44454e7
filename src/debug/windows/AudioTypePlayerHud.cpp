/*
 * Drives one AudioTestTrigger from a debug window: the buttons step through, pause and continue
 * its sounds, and the toolbar and slider set its audio type and distance. The trigger is looked up
 * at start or handed over later by the spawn call; until there is one, the window can only be
 * dragged. Each draw reads the type and distance from the trigger and writes the controls' results
 * back, so the window keeps no copy of them.
 */
#include "audio/AudioTestTrigger.h"
#include "audio/AudioTypes.h"
#include "debug/DebugWindow.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/immediate/Gui.h"

namespace Torvane {

// Steps through the bench's test sounds and tunes the type and the distance that they play with.
class AudioTypePlayerHud : public DebugWindow {
public:
    std::string audioCommand = "Playing";
    bool isPlayed = false;

    std::string WindowHeader() const override { return "Audio-Type Player"; }

    void OnAudioTestTriggerSpawn(Ref<AudioTestTrigger> trigger) { testTrigger = trigger; }

private:
    void WhenStarted() override {
        testTrigger = SceneObject::FindInScenes<AudioTestTrigger>();
        // Both lists are filled side by side, so one toolbar index picks a type and its name
        // alike.
        for (AudioType type : EnumValues<AudioType>()) {
            types.push_back(type);
            typeNames.push_back(EnumName(type));
        }
    }

    void DrawGuiWindow(int) override {
        if (!testTrigger) return Gui::DragWindow();
        Gui::BeginVertical();
        Gui::BeginHorizontal();
        // A use of one button leaves out the ones after it in this frame, as the row is drawn anew in the next.
        if (Gui::Button("<-", {100, 0})) {
            testTrigger->PlayPrevious();
        } else if (Gui::Button(audioCommand, {100, 0})) {
            // As isPlayed starts false, the first press calls Continue and turns the caption to
            // "Pause".
            if (isPlayed)
                testTrigger->Pause();
            else
                testTrigger->Continue();
            isPlayed = !isPlayed;
            audioCommand = isPlayed ? "Pause" : "Play";
        } else if (Gui::Button("->", {100, 0})) {
            testTrigger->PlayNext();
        }
        Gui::EndHorizontal();
        Gui::EndVertical();
        Gui::BeginArea({10, 90, 1000, 115});
        Gui::Label("AudioType:");
        typeScroll = Gui::BeginScrollView(typeScroll, {1000, 50});
        // A type missing from the list is passed to the toolbar as -1, and the range test below
        // keeps such a result from indexing types.
        const auto current = std::ranges::find(types, testTrigger->GetAudioType());
        const int chosen = Gui::Toolbar(current == types.end() ? -1 : int(current - types.begin()), typeNames);
        Gui::EndScrollView();
        if (chosen >= 0 && chosen < int(types.size())) testTrigger->SetAudioType(types[size_t(chosen)]);
        Gui::Label(FormatText("AudioDistance: {0}", testTrigger->AudioDistance()));
        testTrigger->SetAudioDistance(Gui::Slider(testTrigger->AudioDistance(), 0.1f, 200, {100, 0}));
        Gui::EndArea();
        Gui::DragWindow();
    }

    Ref<AudioTestTrigger> testTrigger;
    std::vector<AudioType> types;
    std::vector<std::string> typeNames;
    Vector2 typeScroll;
};

REGISTER(AudioTypePlayerHud);

} // namespace Torvane
