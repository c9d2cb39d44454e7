#pragma once

#include "engine/core/Data.h"

namespace Torvane {

// The user's settings, stored in the preferences as one JSON record.
struct GameSettings {
    static constexpr int QualityLevels = 5;
    // Exclusive full screen, full-screen window, maximised window, windowed.
    static constexpr int ScreenModes = 4;

    float audioVolume = 0.4f;
    int currentQualityLvl = 3;
    int currentIdResolution = 0;
    int currentScreenMode = 0;
    int currentSpeakerMode = 2;

    Data ToData() const;
    // A missing member keeps its default, and so does a quality level, screen mode or speaker mode out of range.
    static GameSettings FromData(const Data& data);

    bool operator==(const GameSettings&) const = default;
};

} // namespace Torvane
