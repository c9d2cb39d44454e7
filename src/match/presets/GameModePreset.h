#pragma once

#include "engine/content/Asset.h"
#include "foundation/ids/GameModeType.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "match/presets/MapInfo.h"

#include <string>

namespace Torvane {

class GameMode;
class GameModeLibrary;

// One playable offer, a mode on a map, under the id that clients and servers exchange.
class GameModePreset : public Asset {
public:
    uint8_t id = 0;
    MapInfo mapInfo;
    GameModeType gameModeType{};
    // The template that this preset plays, for a map that tunes its mode apart; without one, the library's template
    // of the mode.
    Ref<GameMode> gameModePrefab;
    RemoteSettableBool enableBots{"enable_bots", false};
    // The start countdown, in seconds.
    RemoteSettableFloat gameStartTime{"game_start_time", 60};
    bool isValid = false;

    void Describe(Fields& f) override;
    // Logs why the preset cannot be played, if so.
    bool CheckIsValid(const GameModeLibrary& library) const;
    std::string ToString() const;
};

} // namespace Torvane
