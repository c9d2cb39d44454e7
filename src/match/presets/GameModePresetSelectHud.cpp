/*
 * Draws the valid presets as a one-column grid and keeps it in step with the selector in both
 * directions. A click goes to the selector by preset id, and a change made elsewhere comes back
 * through `GameModePresetChanged` to move the highlight. The list is taken once at creation, so
 * the game data must be loaded by then.
 */
#include "debug/DebugWindow.h"
#include "engine/core/Format.h"
#include "engine/ui/immediate/Gui.h"
#include "match/presets/GameModeLibrary.h"
#include "match/presets/GameModePresetSelector.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"

#include <algorithm>

namespace Torvane {

// A tester's window that lists the valid presets and selects one.
class GameModePresetSelectHud : public DebugWindow {
public:
    std::string WindowHeader() const override { return "GameMode select"; }

private:
    void WhenCreated() override {
        DebugWindow::WhenCreated();
        gameModePresets = GameData::Current()->gameModeLibrary->ValidPresets();
        gameModePresetNames.clear();
        // Names and presets share their indices, so the grid's row number also picks the preset.
        for (const Ref<GameModePreset>& preset : gameModePresets)
            gameModePresetNames.push_back(FormatText("id: {0}; map: {1}; mode: {2}", preset->id,
                                                     preset->mapInfo.MapSceneName(), EnumName(preset->gameModeType)));
        const Ref<GameModePresetSelector> selector = GamePresets();
        Highlight(selector->SelectedGameModePreset());
        selector->GameModePresetChanged.Add(this, &GameModePresetSelectHud::Highlight);
    }

    void WhenDestroyed() override {
        DebugWindow::WhenDestroyed();
        if (const Ref<GameModePresetSelector> selector = GamePresets()) selector->GameModePresetChanged.RemoveAll(this);
    }

    // A null or unlisted preset leaves the highlight where it was.
    void Highlight(Ref<GameModePreset> preset) {
        const auto listed = std::ranges::find(gameModePresets, preset);
        if (listed != gameModePresets.end()) selectedGameMode = int(listed - gameModePresets.begin());
    }

    void DrawGuiWindow(int) override {
        scrollPos = Gui::BeginScrollView(scrollPos, {windowRect.width - 20, windowRect.height - 50});
        selectedGameMode = Gui::SelectionGrid(selectedGameMode, gameModePresetNames, 1);
        Gui::EndScrollView();
        // This runs at each draw, not just on a click. Repeats cost little, as the selector
        // ignores a preset that is already selected. The bounds test also covers an empty list.
        if (selectedGameMode >= 0 && selectedGameMode < int(gameModePresets.size()))
            GamePresets()->SwitchGameModePreset(gameModePresets[selectedGameMode]->id);
        Gui::DragWindow();
    }

    Vector2 scrollPos;
    std::vector<Ref<GameModePreset>> gameModePresets;
    std::vector<std::string> gameModePresetNames;
    int selectedGameMode = 0;
};

REGISTER(GameModePresetSelectHud);

} // namespace Torvane
