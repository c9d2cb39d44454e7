/*
 * Finds the settings for a kind of sound and the roll-off for a mode. Both lookups fall back to
 * the first entry, or to a built-in default when there are none, so callers get a usable result
 * without checking. AudioModeLibrary::Init must run before GetRolloffMode, which reads the map
 * built there and not the presets.
 */
#include "audio/AudioSettings.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Torvane {

REGISTER(AudioSettingsPreset);
REGISTER(AudioSettingsLibrary);
REGISTER(AudioModeLibrary);

void AudioSettingsPreset::Describe(Fields& f) {
    f("name", name);
    f("audioType", audioType);
    f("priority", priority);
    f("maxDistanceVolume", maxDistanceVolume);
    f("audioVolumePercent", audioVolumePercent);
    f("fadeIn", fadeIn);
    f("fadeOut", fadeOut);
    f("fadeInProcent", fadeInProcent);
    f("fadeOutProcent", fadeOutProcent);
    f("isLinear", isLinear);
    f("spread", spread);
    f("dopplerLevel", dopplerLevel);
    f("enabelLowPass", enabelLowPass);
    f("cuttOffFrequency", cuttOffFrequency);
    f("lowPassResonanseQ", lowPassResonanseQ);
    f("curveType", curveType);
    f("usePitch", usePitch);
}

// These three clamp on reading, since a tuned value may be out of range: a volume of 1.4 gives 1.
float AudioSettingsPreset::AudioVolumePercent() const { return std::clamp<float>(audioVolumePercent, 0, 1); }
float AudioSettingsPreset::MaxDistanceVolume() const { return std::clamp<float>(maxDistanceVolume, 0, 5000); }
int AudioSettingsPreset::Priority() const { return std::clamp<int>(priority, 0, 256); }

AudioMode AudioSettingsPreset::AudioTypeMode() const {
    const int mode = curveType;
    // The range is checked before the cast, which would otherwise yield a mode with no name: 2
    // gives FootStep, 7 gives Custom.
    return mode >= 0 && mode <= 2 ? AudioMode(mode) : AudioMode::Custom;
}

void AudioSettingsLibrary::Describe(Fields& f) { f("audioSettingsPresets", audioSettingsPresets); }

const AudioSettingsPreset& AudioSettingsLibrary::GetPresetByType(AudioType type) const {
    for (const Shared<AudioSettingsPreset>& preset : audioSettingsPresets)
        if (preset->audioType == type) return *preset;
    if (audioSettingsPresets.empty()) {
        // Static because the caller receives a reference that must outlive this call.
        static const AudioSettingsPreset defaults;
        Log::Error("The sound settings library has no preset");
        return defaults;
    }
    return *audioSettingsPresets.front();
}

void AudioModePreset::Describe(Fields& f) {
    f("audioMode", audioMode);
    f("rollOff", rollOff);
}

void AudioModeLibrary::Describe(Fields& f) { f("audioModePresets", audioModePresets); }

void AudioModeLibrary::Init() {
    audioSourcesDictionary.clear();
    inOrder.clear();
    // When a mode is listed twice, the first entry wins. The map sorts by mode, so inOrder keeps
    // the content's order for the fallback: with FootStep listed before Linear, a missing Custom
    // gets FootStep's curve.
    for (const AudioModePreset& preset : audioModePresets)
        if (audioSourcesDictionary.emplace(preset.audioMode, preset.rollOff).second) inOrder.push_back(preset.rollOff);
}

Curve AudioModeLibrary::GetRolloffMode(AudioMode mode) const {
    if (const auto found = audioSourcesDictionary.find(mode); found != audioSourcesDictionary.end())
        return found->second;
    Log::Warning("Not found animation curve with id: {0}", EnumName(mode));
    return inOrder.empty() ? Curve::Linear(0, 1, 1, 0) : inOrder.front();
}

} // namespace Torvane
