#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Torvane {

// Uncompressed sound. The samples of a frame's channels lie side by side.
struct Pcm {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    float Seconds() const { return static_cast<float>(samples.size() / channels) / sampleRate; }
};

// Reads mono or stereo of 8 to 32-bit integers or 32-bit floats. Throws std::runtime_error saying what is wrong.
Pcm DecodeWav(std::istream& file);
// Checks the file in the same way, without reading its samples.
float WavSeconds(std::istream& file);
std::string EncodeWav(const Pcm& pcm);

} // namespace Torvane
