/*
 * Renders a recipe's layers into one mono signal and converts it to 16-bit samples. Each repeat of
 * a layer becomes a note of its own, which is oscillated, filtered, brought to full scale, shaped
 * by its envelope and added to the mix. Reverb, loop folding and loudness then work on the whole
 * mix in that order, since folding needs the reverb's tail and loudness must measure the final
 * signal. One random generator, seeded with the variant, runs through all of it, so a change in
 * the order of its draws changes the sound.
 */
#include "baker/sound/Synthesiser.h"

#include "engine/maths/Random.h"
#include "engine/maths/Scalar.h"

#include <algorithm>
#include <cmath>

namespace Torvane {
namespace {

using Signal = std::vector<float>;

constexpr int SynthRate = 44100;
constexpr float LoopOverlap = 0.25f, ShortestFade = 0.002f, Release = 0.01f, LoudnessWindow = 0.1f, Ceiling = 0.9f;

// Negative times count as 0, which keeps the cast to an unsigned size valid.
size_t SampleCount(float seconds) { return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * SynthRate)); }
float Transposition(float semitones) { return std::exp2(semitones / 12); }
float SineOfTurns(float turns) { return std::sin(2 * Pi * turns); }

// Glides by equal ratios, which the ear hears as even steps. For 200, 400, 100 at progress 0.25,
// the place is 0.5 and the result 200 * 2^0.5, about 283 Hz. The sweep must not be empty.
float FrequencyAt(const FrequencySweep& sweep, float progress) {
    const float place = progress * (sweep.size() - 1);
    const size_t index = static_cast<size_t>(place);
    if (index + 1 >= sweep.size()) return sweep.back();
    return sweep[index] * std::pow(sweep[index + 1] / sweep[index], place - index);
}

float PeakOf(const Signal& signal) {
    // Starts above 0 so that callers can divide by the peak of a silent signal.
    float peak = 1e-9f;
    for (float sample : signal) peak = std::max(peak, std::abs(sample));
    return peak;
}

void Amplify(Signal& signal, float gain) {
    for (float& sample : signal) sample *= gain;
}

// Rounds off the jump of a saw or a square, which would otherwise alias.
float RoundedStep(float phase, float step) {
    // Runs from -1 to 0 in the sample after the jump and from 0 to 1 in the one before it. A saw
    // that subtracts this meets at 0 on both sides instead of leaping from 1 to -1.
    if (phase < step) return -std::pow(1 - phase / step, 2.0f);
    return phase > 1 - step ? std::pow(1 + (phase - 1) / step, 2.0f) : 0;
}

class Oscillator {
public:
    Oscillator(const SoundLayer& layer, RandomGenerator& random) : layer(layer), random(random) {}

    float Next(float frequency) {
        // The part of a cycle that one sample covers: 441 Hz gives 0.01, or 100 samples a cycle.
        const float step = frequency / SynthRate;
        phase = Wrap(phase + step, 1);
        overtonePhase = Wrap(overtonePhase + step * layer.overtone.rate, 1);
        // The overtone shifts the phase and not the frequency. Its depth is in radians, hence the
        // division into turns.
        const float at = Wrap(phase + layer.overtone.depth * SineOfTurns(overtonePhase) / (2 * Pi), 1);
        switch (layer.wave) {
        case Waveform::Sine: return SineOfTurns(at);
        case Waveform::Triangle: return 4 * std::abs(at - 0.5f) - 1;
        case Waveform::Saw: return 2 * at - 1 - RoundedStep(at, step);
        case Waveform::Square:
            // A square jumps twice a cycle, so the fall at half a turn is rounded with the
            // opposite sign.
            return (at < 0.5f ? 1 : -1) + RoundedStep(at, step) - RoundedStep(Wrap(at + 0.5f, 1), step);
        case Waveform::Noise: return White();
        // A leaky sum of noise, which favours low frequencies. It can go far beyond 1, which
        // RenderNote evens out later.
        case Waveform::Rumble: return level = 0.99f * level + White();
        case Waveform::Crackle:
            // Here the step is the chance of a pop in this sample: a pitch of 20 gives about 20
            // pops a second. Between pops the level falls by 1.5% a sample.
            level = random.Value() < step ? std::pow(random.Range(0.3f, 1.0f), 2.0f) : level * 0.985f;
            return level * White();
        }
        return 0;
    }

private:
    float White() { return random.Range(-1.0f, 1.0f); }

    const SoundLayer& layer;
    RandomGenerator& random;
    float phase = 0, overtonePhase = 0, level = 0;
};

enum class FilterBand { Low, Middle, High };

// A state-variable filter, which stays stable while its frequency moves.
void ApplyFilter(Signal& signal, FilterBand band, const FrequencySweep& sweep, float resonance, float tuning) {
    if (sweep.empty()) return;
    const float damping = 1 / resonance;
    float first = 0, second = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
        const float frequency = FrequencyAt(sweep, static_cast<float>(i) / signal.size()) * tuning;
        // The cap, 19845 Hz at this rate, keeps the tangent away from its pole at half the sample
        // rate.
        const float g = std::tan(Pi * std::min(frequency / SynthRate, 0.45f));
        const float middle = (first + g * (signal[i] - second)) / (1 + g * (g + damping));
        const float low = second + g * middle;
        // These two carry the filter's state to the next sample, so they change only after middle
        // and low have used the old values.
        first = 2 * middle - first;
        second = 2 * low - second;
        const float high = signal[i] - damping * middle - low;
        signal[i] = band == FilterBand::Low ? low : band == FilterBand::Middle ? middle : high;
    }
}

float NoteEnvelope(const SoundLayer& layer, float time, float length) {
    // Even an attack of 0 gets a fade of 2 ms, which avoids a click.
    const float attack = Clamp(layer.attack, ShortestFade, length);
    // The decay is an exponent on the time left: halfway through, 0 gives 1, 1 gives 0.5 and 4
    // gives 0.0625.
    const float level =
        time < attack ? SmoothStep(0, 1, time / attack) : std::pow(1 - InverseLerp(attack, length, time), layer.decay);
    // The last 10 ms always fall to 0, so a note with a decay of 0 doesn't break off.
    return level * Clamp01((length - time) / Release);
}

// A held note runs past the loop's end and fades into its own beginning at equal power.
float HeldEnvelope(float time, float length) {
    // Takes a quarter of a sine at each end. Midway through the overlap both the end and the
    // beginning stand at 0.707, whose squares add up to 1.
    return SineOfTurns(Clamp01(std::min(time, length - time) / LoopOverlap) / 4);
}

Signal RenderNote(const SoundRecipe& recipe, const SoundLayer& layer, float tuning, RandomGenerator& random) {
    const bool held = recipe.loop && layer.length == 0;
    // A held note in a loop of 2 s lasts 2.25 s, and FoldIntoLoop lays the extra 0.25 s over its
    // beginning.
    const float length = held               ? recipe.length + LoopOverlap
                         : layer.length > 0 ? layer.length
                                            : recipe.length - layer.start;
    // A layer that starts after the sound's end has a negative length here and gives an empty
    // note.
    Signal note(SampleCount(length));
    Oscillator oscillator(layer, random);
    for (size_t i = 0; i < note.size(); ++i) {
        const float time = static_cast<float>(i) / SynthRate;
        const float vibrato = Transposition(layer.vibrato.depth * SineOfTurns(layer.vibrato.rate * time));
        note[i] = oscillator.Next(FrequencyAt(layer.pitch, time / length) * tuning * vibrato);
    }
    // Each filter works on the output of the one before. The tuning moves their frequencies along
    // with the note.
    ApplyFilter(note, FilterBand::Low, layer.lowPass, layer.resonance, tuning);
    ApplyFilter(note, FilterBand::Middle, layer.bandPass, layer.resonance, tuning);
    ApplyFilter(note, FilterBand::High, layer.highPass, layer.resonance, tuning);

    // Filters change the level a great deal; from full scale, a layer's gain means what it says.
    Amplify(note, 1 / PeakOf(note));
    for (size_t i = 0; i < note.size(); ++i) {
        const float time = static_cast<float>(i) / SynthRate;
        // Needs the peak of 1 set above; dividing by the tanh of the drive keeps it at 1.
        if (layer.drive > 0) note[i] = std::tanh(note[i] * layer.drive) / std::tanh(layer.drive);
        // A depth of 0.4 swings the level between 1 and 0.6.
        note[i] *= 1 - layer.tremolo.depth * (1 + SineOfTurns(layer.tremolo.rate * time)) / 2;
        // The envelope comes after the drive, which would otherwise flatten the fades.
        note[i] *= held ? HeldEnvelope(time, length) : NoteEnvelope(layer, time, length);
    }
    return note;
}

void AddLayer(Signal& mix, const SoundRecipe& recipe, const SoundLayer& layer, float detune, RandomGenerator& random) {
    for (int repeat = 0; repeat < layer.repeat; ++repeat) {
        const float melody = layer.notes.empty() ? 0 : layer.notes[repeat % layer.notes.size()];
        // The draws happen even when the scatter is 0, so each repeat takes the same count of
        // random numbers here.
        const float stray = layer.scatter * random.Range(-12.0f, 12.0f);
        // Scatter only delays a repeat, by less than or up to one interval, and never brings it
        // forward.
        const size_t start = SampleCount(layer.start + layer.every * (repeat + layer.scatter * random.Value()));
        const float gain = layer.gain * (1 - layer.scatter * random.Value());
        const Signal note = RenderNote(recipe, layer, Transposition(detune + melody + stray), random);
        // Notes may outlast the recipe's length, so the mix grows to hold them.
        mix.resize(std::max(mix.size(), start + note.size()));
        for (size_t i = 0; i < note.size(); ++i) mix[start + i] += note[i] * gain;
    }
}

// Damped echoes of unrelated lengths, smeared by all-pass filters.
void AddReverb(Signal& mix, float amount, float seconds) {
    // Makes room for the tail before the echoes run, since they write only within the mix.
    mix.resize(mix.size() + SampleCount(seconds));
    Signal wet(mix.size());
    for (size_t delay : {1051, 1213, 1361, 1523, 1693, 1867}) {
        // Without the damping, an echo falls to a thousandth, or -60 dB, in the given time. A
        // delay of 1051 over 0.6 s gives about 0.76 a pass.
        const float feedback = std::pow(0.001f, delay / (seconds * SynthRate));
        Signal line(delay);
        float damped = 0;
        for (size_t i = 0; i < mix.size(); ++i) {
            // The line is a ring: this slot holds what was stored one delay ago and is read before
            // it is overwritten.
            float& echo = line[i % delay];
            damped = Lerp(damped, echo, 0.6f);
            wet[i] += damped / 3;
            echo = mix[i] + damped * feedback;
        }
    }
    for (size_t delay : {541, 337, 211}) {
        Signal line(delay);
        for (size_t i = 0; i < wet.size(); ++i) {
            const float delayed = line[i % delay];
            // The next line needs this new value, not the old one, for the filter to pass all
            // frequencies equally.
            line[i % delay] = wet[i] + delayed / 2;
            wet[i] = delayed - line[i % delay] / 2;
        }
    }
    for (size_t i = 0; i < mix.size(); ++i)
        mix[i] += wet[i] * amount * Clamp01((mix.size() - i) / (Release * SynthRate));
}

void FoldIntoLoop(Signal& mix, size_t length) {
    // A tail longer than the loop wraps round several times: with a length of 100, sample 250 is
    // added to sample 50.
    for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
    mix.resize(length);
}

void SetLoudness(Signal& mix, float decibels) {
    const size_t window = std::min(SampleCount(LoudnessWindow), mix.size());
    double energy = 0, most = 1e-18;
    for (size_t i = 0; i < mix.size(); ++i) {
        // Keeps a running sum of squares over the window by adding the newest sample and taking
        // away the one that leaves.
        energy += mix[i] * mix[i] - (i >= window ? mix[i - window] * mix[i - window] : 0);
        most = std::max(most, energy);
    }
    const float wanted = std::pow(10.0f, decibels / 20) / static_cast<float>(std::sqrt(most / window));
    // The peak limit wins over the loudness, so a sound with sharp peaks may end up quieter than
    // asked.
    Amplify(mix, std::min(wanted, Ceiling / PeakOf(mix)));
}

} // namespace

Pcm Synthesise(const SoundRecipe& recipe, int variant) {
    RandomGenerator random(variant);
    Signal mix(SampleCount(recipe.length));
    // Variant 0 keeps the recipe's own pitch; in the others each layer is detuned by its own
    // amount.
    for (const SoundLayer& layer : recipe.layers)
        AddLayer(mix, recipe, layer, variant == 0 ? 0 : random.Range(-recipe.variation, recipe.variation), random);
    if (recipe.reverb > 0) AddReverb(mix, recipe.reverb, recipe.reverbTime);
    if (recipe.loop) FoldIntoLoop(mix, SampleCount(recipe.length));
    SetLoudness(mix, recipe.loudness);

    Pcm pcm{SynthRate};
    // SetLoudness keeps the peak at about 0.9, so the rounded value fits 16 bits.
    for (float sample : mix) pcm.samples.push_back(static_cast<int16_t>(std::lround(sample * INT16_MAX)));
    return pcm;
}

} // namespace Torvane
