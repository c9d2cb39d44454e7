/*
 * Computes a 256 by 256 noise picture on the CPU and uploads it at NoiseUnit, the unit where
 * GpuProgram points a shader's Noise sampler. Each channel layers Perlin noise with its own cell
 * count and octaves.
 */
#include "engine/render/gl/NoiseTexture.h"

#include "engine/maths/Scalar.h"
#include "engine/maths/Vector.h"

#include <cstdint>
#include <glm/gtc/noise.hpp>
#include <vector>

namespace Torvane {

namespace {

constexpr int NoiseSize = 256;

struct NoiseChannel {
    float cells;
    int octaves;
};

float LayeredNoise(Vector2 at, NoiseChannel channel) {
    float sum = 0, weight = 1, cells = channel.cells;
    // The second argument of perlin is its period. It equals the cells across the texture, so
    // opposite edges meet under GL_REPEAT. {5, 4} adds 5, 10, 20 and 40 cells, weighted 1, 0.45,
    // 0.2025 and about 0.09.
    for (int octave = 0; octave < channel.octaves; ++octave, weight *= 0.45f, cells *= 2)
        sum += weight * glm::perlin(at * cells, Vector2(cells));
    // Clamping keeps 255 times the result within a byte.
    return Clamp01(0.5f + sum * 0.6f);
}

} // namespace

GlTexture MakeNoiseTexture() {
    constexpr NoiseChannel Channels[] = {{5, 4}, {7, 2}, {13, 2}, {29, 1}};
    std::vector<uint8_t> texels;
    for (int y = 0; y < NoiseSize; ++y)
        for (int x = 0; x < NoiseSize; ++x)
            for (NoiseChannel channel : Channels)
                texels.push_back(uint8_t(255 * LayeredNoise(Vector2(x, y) / float(NoiseSize), channel)));

    GlTexture texture;
    BindTexture(NoiseUnit, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, NoiseSize, NoiseSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    SetSampling(GL_LINEAR, GL_LINEAR, GL_REPEAT);
    return texture;
}

} // namespace Torvane
