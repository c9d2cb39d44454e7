#include "shell/data/GameSettings.h"

#include "engine/maths/Scalar.h"

namespace Torvane {

Data GameSettings::ToData() const {
    return Data::Record{{"audioVolume", audioVolume},
                        {"currentQualityLvl", currentQualityLvl},
                        {"currentIdResolution", currentIdResolution},
                        {"currentScreenMode", currentScreenMode},
                        {"currentSpeakerMode", currentSpeakerMode}};
}

GameSettings GameSettings::FromData(const Data& data) {
    GameSettings settings;
    for (const auto& [key, value] : data.Members()) {
        if (key == "audioVolume") settings.audioVolume = Clamp01(float(value.AsNumber()));
        if (key == "currentQualityLvl") settings.currentQualityLvl = TruncateToInt(value.AsNumber());
        if (key == "currentIdResolution") settings.currentIdResolution = TruncateToInt(value.AsNumber());
        if (key == "currentScreenMode") settings.currentScreenMode = TruncateToInt(value.AsNumber());
        if (key == "currentSpeakerMode") settings.currentSpeakerMode = TruncateToInt(value.AsNumber());
    }
    if (settings.currentQualityLvl < 0 || settings.currentQualityLvl >= QualityLevels)
        settings.currentQualityLvl = GameSettings().currentQualityLvl;
    return settings;
}

} // namespace Torvane
