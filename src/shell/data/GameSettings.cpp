/*
 * Turns the user's settings into a record and back. FromData starts from the defaults, overwrites
 * what the record names, and then checks ranges in a second pass, so that an unknown quality
 * level, screen mode or speaker mode does not reach the caller. The keys must stay the same in
 * both directions, or a saved value is passed over on loading.
 */
#include "shell/data/GameSettings.h"

#include "engine/audio/SoundDevice.h"
#include "engine/core/Log.h"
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
        // Volume is pulled to the nearest end instead of going back to the default: 1.7 becomes 1,
        // and -0.2 becomes 0.
        if (key == "audioVolume") settings.audioVolume = Clamp01(float(value.AsNumber()));
        // Truncation comes before the range check, so 4.9 becomes 4 and is kept, while 5 is
        // replaced by the default 3.
        if (key == "currentQualityLvl") settings.currentQualityLvl = TruncateToInt(value.AsNumber());
        if (key == "currentIdResolution") settings.currentIdResolution = TruncateToInt(value.AsNumber());
        if (key == "currentScreenMode") settings.currentScreenMode = TruncateToInt(value.AsNumber());
        if (key == "currentSpeakerMode") settings.currentSpeakerMode = TruncateToInt(value.AsNumber());
    }
    // A number that names no level, mode or speaker set-up, as an old or damaged file may hold, is taken as the
    // default, with a warning.
    const GameSettings defaults;
    // Takes the field by reference and logs it before overwriting it, so the warning still shows
    // the stored number.
    const auto keepKnown = [](int& value, bool known, int fallback, std::string_view what) {
        if (known) return;
        Log::Warning("[GameSettings] The stored {0} {1} is none that the game has; {2} is taken instead", what, value,
                     fallback);
        value = fallback;
    };
    keepKnown(settings.currentQualityLvl, settings.currentQualityLvl >= 0 && settings.currentQualityLvl < QualityLevels,
              defaults.currentQualityLvl, "quality level");
    keepKnown(settings.currentScreenMode, settings.currentScreenMode >= 0 && settings.currentScreenMode < ScreenModes,
              defaults.currentScreenMode, "screen mode");
    // The enum's own values decide here, not a count as in the two checks above.
    keepKnown(settings.currentSpeakerMode, IsDefined(SpeakerMode(settings.currentSpeakerMode)),
              defaults.currentSpeakerMode, "speaker mode");
    return settings;
}

} // namespace Torvane
