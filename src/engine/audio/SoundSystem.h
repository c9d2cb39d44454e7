#pragma once

#include "engine/audio/SoundDevice.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/WorldSystem.h"

#include <bitset>
#include <memory>
#include <vector>

namespace Torvane {

class SoundListener;
class SoundSource;

// Keeps the time of every playing source, and lends the device's voices to those that matter most.
class SoundSystem : public WorldSystem {
public:
    // Of everything that is heard, from 0 to 1.
    float volume = 1;
    // Holds every source where it is.
    bool paused = false;

    static SoundSystem& Get();

    // Until this is called nothing is heard. Without a sound output it warns, and the game runs on in silence.
    void OpenDevice();
    // Takes the place of the sound output; tests record what they would hear from it.
    SoundDevice& OpenLoopback();

    SpeakerMode GetSpeakerMode() const { return speakerMode; }
    void SetSpeakerMode(SpeakerMode mode);

    void AfterLateUpdate() override;

private:
    friend class SoundListener;
    friend class SoundSource;

    struct Audible {
        SoundSource* source;
        float gain;
    };

    void CloseDevice();
    void Release(SoundSource& source);
    void Silence(SoundSource& source);
    void AssignVoices();
    void Mix(const Audible& audible, Vector3 ears, Quaternion facing);

    std::unique_ptr<SoundDevice> device;
    std::bitset<SoundDevice::VoiceCount> takenVoices;
    SpeakerMode speakerMode = SpeakerMode::Stereo;
    ComponentList<SoundSource> sources;
    std::vector<Ref<SoundListener>> listeners;
    std::vector<Audible> ranking;
};

} // namespace Torvane
