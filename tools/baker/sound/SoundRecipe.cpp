/*
 * Reads sound recipes field by field and refuses numbers outside their range, with the error
 * raised at the field that holds them. Each Describe names the fields of its type, and the layers
 * and wobbles nest within the recipe. The synthesiser divides by several of these values without
 * checking them again, so the limits here are also its preconditions.
 */
#include "baker/sound/SoundRecipe.h"

#include "engine/content/FieldReader.h"

#include <fmt/core.h>

namespace Torvane {
namespace {

// The lowest frequency must stay above 0, as a glide divides one frequency by the one before it.
constexpr float LongestSound = 60, LowestFrequency = 1, HighestFrequency = 20000;

template <class T> T NumberWithin(const FieldSource& source, T min, T max) {
    T value{};
    ReadField(value, source);
    if (value < min || value > max) source.Fail(fmt::format("expected a number from {0} to {1}", min, max));
    return value;
}

// The bounds take no part in deducing T, so plain integers such as 0 and 20 can limit a float.
template <class T>
void ReadWithin(Fields& f, const char* name, T& value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    ReadWith(f, name, [&](const FieldSource& source) { value = NumberWithin(source, min, max); });
}

// One frequency, or a list of them.
void ReadSweep(Fields& f, const char* name, FrequencySweep& sweep) {
    ReadWith(f, name, [&](const FieldSource& source) {
        const bool many = source.Value().IsList();
        // A single number becomes a sweep of one entry. The resize also drops the surplus of a
        // longer default.
        sweep.resize(many ? source.ItemCount() : 1);
        // An empty list is refused because a pitch needs at least one frequency to play.
        if (sweep.empty()) source.Fail("expected a frequency");
        for (size_t i = 0; i < sweep.size(); ++i)
            sweep[i] = NumberWithin(many ? source.Item(i) : source, LowestFrequency, HighestFrequency);
    });
}

} // namespace

void Wobble::Describe(Fields& f) {
    f("rate", rate);
    f("depth", depth);
}

void SoundLayer::Describe(Fields& f) {
    f("wave", wave);
    ReadSweep(f, "pitch", pitch);
    f("gain", gain);
    ReadWithin(f, "start", start, 0, LongestSound);
    ReadWithin(f, "length", length, 0, LongestSound);
    f("attack", attack);
    ReadWithin(f, "decay", decay, 0, 20);
    ReadSweep(f, "lowPass", lowPass);
    ReadSweep(f, "highPass", highPass);
    ReadSweep(f, "bandPass", bandPass);
    // The filter divides by the resonance, so 0 is not allowed.
    ReadWithin(f, "resonance", resonance, 0.1f, 100);
    f("vibrato", vibrato);
    f("tremolo", tremolo);
    f("overtone", overtone);
    f("drive", drive);
    ReadWithin(f, "repeat", repeat, 1, 1000);
    ReadWithin(f, "every", every, 0, LongestSound);
    f("notes", notes);
    ReadWithin(f, "scatter", scatter, 0, 1);
}

void SoundRecipe::Describe(Fields& f) {
    // Even the shortest sound has 441 samples, so a loop never folds over a length of 0.
    ReadWithin(f, "length", length, 0.01f, LongestSound);
    f("loop", loop);
    ReadWithin(f, "variants", variants, 1, 16);
    f("variation", variation);
    ReadWithin(f, "loudness", loudness, -60, 0);
    ReadWithin(f, "reverb", reverb, 0, 1);
    // The echoes' feedback divides by this time.
    ReadWithin(f, "reverbTime", reverbTime, 0.05f, 10);
    f("layers", layers);
}

} // namespace Torvane
