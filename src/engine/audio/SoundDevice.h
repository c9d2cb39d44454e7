#pragma once

#include "engine/audio/Wav.h"
#include "engine/core/Enum.h"
#include "engine/core/Shared.h"
#include "engine/maths/Vector.h"

#include <map>
#include <memory>
#include <vector>

namespace Torvane {

// The numbers are stored in the player's settings.
NAMED_ENUM(SpeakerMode, int, Headphones, Mono, Stereo);

// How one voice sounds at this moment.
struct VoiceMix {
    float gain = 1;
    float pitch = 1;
    // The share of the high tones that gets through.
    float treble = 1;
    // In the listener's space; zero is in the middle of the head.
    Vector3 position{0};
    bool loop = false;
};

// The sound card: a fixed number of voices, each playing one sound. A process has at most one open at a time.
class SoundDevice {
public:
    static constexpr int VoiceCount = 48;
    static constexpr int LoopbackRate = 44100;
    // The frequency in Hz at which `VoiceMix::treble` is measured.
    static constexpr float TrebleFrequency = 5000;

    // Null when the machine has no sound output.
    static std::unique_ptr<SoundDevice> OpenDefault();
    // A device that mixes only when `Record` asks it to.
    static std::unique_ptr<SoundDevice> OpenLoopback();
    ~SoundDevice();

    void Start(int voice, const Shared<const Pcm>& sound, float fromSeconds, const VoiceMix& mix);
    void Adjust(int voice, const VoiceMix& mix);
    void Stop(int voice);
    void SetSpeakerMode(SpeakerMode mode);
    // Left and right samples in turn.
    std::vector<float> Record(float seconds);

private:
    struct Handles;

    explicit SoundDevice(std::unique_ptr<Handles> opened);
    unsigned BufferOf(const Shared<const Pcm>& sound);

    std::unique_ptr<Handles> handles;
    std::map<Shared<const Pcm>, unsigned> buffers;
    SpeakerMode speakerMode = SpeakerMode::Stereo;
};

} // namespace Torvane
