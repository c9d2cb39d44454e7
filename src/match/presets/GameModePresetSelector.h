#pragma once

#include "engine/scene/Component.h"
#include "match/presets/GameModePreset.h"

#include <optional>

namespace Torvane {

// Holds the preset that this process plays.
class GameModePresetSelector : public Component {
public:
    // A preset is selected before the hub's other managers are created.
    static constexpr int HookOrder = -850;

    Event<Ref<GameModePreset>> GameModePresetChanged;
    RemoteSettableInt defaultGameModePreset{"default_game_mode_preset_id", 0};

    void Describe(Fields& f) override;

    Ref<GameModePreset> SelectedGameModePreset() const { return selectedGameModePreset; }
    void SetSelectedGameModePreset(Ref<GameModePreset> preset);
    GameModeType SelectedGameModeType() const { return selectedGameModePreset->gameModeType; }

    // Each tells whether there was such a valid preset. Among several, one is drawn at random.
    bool SwitchGameModePreset(uint8_t id);
    bool SwitchGameModePreset(Scenes sceneToFind);
    bool SwitchGameModePreset(GameModeType gameModeTypeToFind, Scenes sceneToFind);

private:
    void WhenCreated() override;
    void OnDataLoaded();
    bool SwitchToAny(std::optional<GameModeType> type, Scenes scene);

    Ref<GameModePreset> selectedGameModePreset;
};

} // namespace Torvane
