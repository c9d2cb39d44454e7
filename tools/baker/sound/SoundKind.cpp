/*
 * Bakes a sound recipe into one WAV file for each of its variants, and refuses a recipe without
 * layers before it writes any.
 */
#include "baker/BakeJob.h"
#include "baker/sound/SoundRecipe.h"
#include "baker/sound/Synthesiser.h"

namespace Torvane {
namespace {

void BakeSound(BakeJob& job) {
    const auto recipe = job.ReadRecipe<SoundRecipe>();
    if (recipe.layers.empty()) throw ContentError(job.Source() + ": layers: a sound needs at least one");
    // Variant 0 has the plain name and the rest count from 2: three variants end in .wav, _2.wav
    // and _3.wav.
    for (int variant = 0; variant < recipe.variants; ++variant)
        job.Write(variant == 0 ? ".wav" : fmt::format("_{0}.wav", variant + 1), EncodeWav(Synthesise(recipe, variant)));
}

} // namespace

REGISTER_SOURCE_KIND(".sound.json", BakeSound);

} // namespace Torvane
