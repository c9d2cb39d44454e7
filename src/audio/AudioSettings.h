#pragma once

#include "audio/AudioTypes.h"
#include "engine/content/Asset.h"
#include "engine/maths/Curve.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <map>
#include <string>
#include <vector>

namespace Torvane {

// The settings of one kind of sound. Every value can be tuned; the library names each preset's group.
class AudioSettingsPreset : public Described {
public:
    std::string name;
    AudioType audioType = AudioType::Custom;
    RemoteSettableInt priority{"priority", 128};
    RemoteSettableFloat maxDistanceVolume{"max_distance_volume", 33};
    RemoteSettableFloat audioVolumePercent{"audio_volume_percent", 1};
    RemoteSettableBool fadeIn{"fade_in", false};
    RemoteSettableBool fadeOut{"fade_out", false};
    RemoteSettableFloat fadeInProcent{"fade_in_procent", 0.4f};
    RemoteSettableFloat fadeOutProcent{"fade_out_procent", 0.2f};
    // Kept for tuning documents; nothing reads them.
    RemoteSettableBool isLinear{"is_linear", false};
    RemoteSettableFloat spread{"spread", 95};
    RemoteSettableFloat dopplerLevel{"doppler_level", 0};
    RemoteSettableBool enabelLowPass{"low_pass", true};
    RemoteSettableFloat cuttOffFrequency{"cuttOff_frequency", 5000};
    RemoteSettableFloat lowPassResonanseQ{"lowpass_resonance_q", 1};
    RemoteSettableInt curveType{"audio_curve_type", 1};
    RemoteSettableBool usePitch{"use_pitch", false};

    void Describe(Fields& f) override;

    float AudioVolumePercent() const;
    float MaxDistanceVolume() const;
    int Priority() const;
    bool FadeIn() const { return fadeIn; }
    bool FadeOut() const { return fadeOut; }
    bool UsePitch() const { return usePitch; }
    float FadeInProcent() const { return fadeInProcent; }
    float FadeOutProcent() const { return fadeOutProcent; }
    float CuttOffFrequency() const { return cuttOffFrequency; }
    float LowPassResonanseQ() const { return lowPassResonanseQ; }
    // Custom for a value outside the modes.
    AudioMode AudioTypeMode() const;
};

// The settings of every kind of sound. Content gives it at least one preset.
class AudioSettingsLibrary : public Asset {
public:
    std::vector<Shared<AudioSettingsPreset>> audioSettingsPresets;

    void Describe(Fields& f) override;
    // The first of that type, else the first of all.
    const AudioSettingsPreset& GetPresetByType(AudioType type) const;
};

// The roll-off of one mode.
struct AudioModePreset {
    AudioMode audioMode = AudioMode::Linear;
    Curve rollOff = Curve::Linear(0, 1, 1, 0);

    void Describe(Fields& f);
};

// The distance roll-off of each mode.
class AudioModeLibrary : public Asset {
public:
    std::vector<AudioModePreset> audioModePresets;

    void Describe(Fields& f) override;
    void Init();
    // Warns for a mode that has none and gives the first one's.
    Curve GetRolloffMode(AudioMode mode) const;

private:
    std::map<AudioMode, Curve> audioSourcesDictionary;
    std::vector<Curve> inOrder;
};

} // namespace Torvane
