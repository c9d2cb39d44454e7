/*
 * Synthesises short recipes given as JSON and checks properties of the samples, such as pitch,
 * peak and smoothness, instead of comparing them with stored sound. Recipes pass through the same
 * reader, which turns a bad field into a ContentError.
 */
#include "baker/sound/Synthesiser.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

SoundRecipe SoundRecipeOf(const char* json) {
    SoundRecipe recipe;
    ReadData(recipe, Data::Parse(json), "test.sound.json");
    return recipe;
}

TEST(Synthesiser, ANoteHasItsPitchAndLoudness) {
    // Twelve semitones above 220 Hz is 440 Hz, and over one second that gives 440 rising zero
    // crossings. A loudness of -20 dB is 0.1 of full scale as RMS; a sine peaks at the square root
    // of two times that, about 4634. The tiny gain of 0.01 must make no difference to it.
    const Pcm pcm = Synthesise(SoundRecipeOf(R"({"length": 1, "loudness": -20,
        "layers": [{"pitch": 220, "notes": [12], "decay": 0, "gain": 0.01}]})"),
                               0);
    int cycles = 0;
    for (size_t i = 1; i < pcm.samples.size(); ++i) cycles += pcm.samples[i - 1] < 0 && pcm.samples[i] >= 0;
    EXPECT_NEAR(cycles, 440, 2);
    EXPECT_NEAR(std::ranges::max(pcm.samples), 0.1 * std::sqrt(2) * INT16_MAX, 50);
}

TEST(Synthesiser, NothingClicksOrClips) {
    for (const char* json :
         {R"({"loudness": 0, "layers": [{"wave": "Triangle", "pitch": 101, "attack": 0, "decay": 0}]})",
          R"({"reverb": 0.5, "layers": [{"pitch": 101, "length": 0.3, "repeat": 5, "decay": 0}]})",
          R"({"loop": true, "length": 0.513, "reverb": 0.3, "layers": [{"pitch": 101}]})"}) {
        std::vector<int16_t> samples = Synthesise(SoundRecipeOf(json), 0).samples;
        // Appending the first sample lets the loop below also check the seam, where a looping
        // sound jumps from its end to its start.
        samples.push_back(samples.front());
        for (size_t i = 1; i < samples.size(); ++i)
            ASSERT_TRUE(std::abs(samples[i] - samples[i - 1]) < 800 && std::abs(samples[i]) < 30000) << i << json;
    }
}

TEST(Synthesiser, VariantsDifferButEachIsAlwaysTheSame) {
    const SoundRecipe recipe = SoundRecipeOf(R"({"length": 0.1, "layers": [{"wave": "Noise", "lowPass": [900, 90]}]})");
    EXPECT_EQ(Synthesise(recipe, 1).samples, Synthesise(recipe, 1).samples);
    EXPECT_NE(Synthesise(recipe, 1).samples, Synthesise(recipe, 2).samples);
}

TEST(Synthesiser, ABadRecipeNamesFileAndField) {
    // The field path counts from zero, so pitch[1] is the 0 in [400, 0].
    EXPECT_THAT([] { SoundRecipeOf(R"({"layers": [{"pitch": [400, 0]}]})"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("test.sound.json: layers[0].pitch[1]")));
}

} // namespace
} // namespace Torvane
