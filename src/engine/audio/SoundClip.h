#pragma once

#include "engine/audio/Wav.h"
#include "engine/content/Asset.h"
#include "engine/core/Shared.h"

#include <filesystem>

namespace Torvane {

// A sound to play. One from a WAV file reads its samples when it is first heard, so never in a headless process.
class SoundClip : public Asset {
public:
    explicit SoundClip(std::filesystem::path wavFile);
    explicit SoundClip(Pcm sound);

    // In seconds.
    float Length() const { return length; }
    // Silence, after one error, if the file has been damaged since it was opened.
    const Shared<const Pcm>& Samples();

private:
    std::filesystem::path file;
    float length = 0;
    Shared<const Pcm> samples;
};

} // namespace Torvane
