/*
 * Holds a sound's length from the start and decodes a file's samples on first request.
 */
#include "engine/audio/SoundClip.h"

#include "engine/content/Importer.h"
#include "engine/core/Log.h"

#include <fstream>

namespace Torvane {
namespace {

Imported ImportSound(const std::filesystem::path& file, const std::string&) { return {MakeShared<SoundClip>(file)}; }

} // namespace

REGISTER_IMPORTER(".wav", ImportSound);

SoundClip::SoundClip(std::filesystem::path wavFile) : file(std::move(wavFile)) {
    std::ifstream stream(file, std::ios::binary);
    length = WavSeconds(stream);
}

// Members are set in order of declaration, so the length is read before the sound is moved away.
SoundClip::SoundClip(Pcm sound) : length(sound.Seconds()), samples(MakeShared<Pcm>(std::move(sound))) {}

const Shared<const Pcm>& SoundClip::Samples() {
    if (samples) return samples;
    try {
        std::ifstream stream(file, std::ios::binary);
        samples = MakeShared<Pcm>(DecodeWav(stream));
    } catch (const std::runtime_error& failure) {
        Log::Error("[SoundClip] {0}: {1}", file.string(), failure.what());
        // The empty sound is kept like a decoded one, so later calls neither read the file nor log
        // again.
        samples = MakeShared<Pcm>();
    }
    return samples;
}

} // namespace Torvane
