#pragma once

#include "engine/content/Fields.h"

#include <vector>

namespace Torvane {

NAMED_ENUM(Waveform, int, Sine, Triangle, Saw, Square, Noise, Rumble, Crackle);

// Frequencies in Hz, spread evenly over a note and joined by glides.
using FrequencySweep = std::vector<float>;

struct Wobble {
    float rate = 0, depth = 0;

    void Describe(Fields& f);
};

// One voice of a sound: a wave that is filtered, shaped by an envelope and played once or several times.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    // For a crackle, the pops in a second.
    FrequencySweep pitch{440};
    float gain = 1;
    float start = 0;
    // 0 lasts to the end of the sound; in a loop it is held without an envelope.
    float length = 0;
    float attack = 0.004f;
    // How steeply the note dies away: 0 holds it, 1 is even, 4 is a pluck.
    float decay = 2;
    FrequencySweep lowPass, highPass, bandPass;
    float resonance = 0.8f;
    // The vibrato's depth is in semitones; the overtone's rate is a multiple of the pitch.
    Wobble vibrato, tremolo, overtone;
    float drive = 0;
    int repeat = 1;
    float every = 0.1f;
    // Semitones above the pitch, one for each repeat in turn.
    std::vector<float> notes;
    // From 0 to 1: how much the repeats stray in time, pitch and gain.
    float scatter = 0;

    void Describe(Fields& f);
};

// What a `.sound.json` file holds. docs/content/sounds.md shows how one is written.
struct SoundRecipe {
    // In seconds, without the reverb's tail.
    float length = 0.5f;
    bool loop = false;
    int variants = 1;
    // Semitones by which the layers of a later variant may be detuned.
    float variation = 1.5f;
    // Of the loudest tenth of a second, in dB below full scale.
    float loudness = -16;
    float reverb = 0, reverbTime = 0.6f;
    std::vector<SoundLayer> layers;

    void Describe(Fields& f);
};

} // namespace Torvane
