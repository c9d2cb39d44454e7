#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Random.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/particles/ShapeSampler.h"

#include <span>
#include <vector>

namespace Torvane {

class Transform;
struct View;
struct WorldQuad;

struct Particle {
    // In the space that the settings name.
    Vector3 position, velocity;
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0, spin = 0;
    Color color;
};

// The live particles of one emitter.
class ParticleCloud {
public:
    ParticleCloud(const ParticleSettings& settings, uint64_t seed) : settings(settings), random(seed) {}

    void Reseed(uint64_t seed) { random = RandomGenerator(seed); }
    // Makes ready for `Emit`; false if the shape has nowhere to emit from.
    bool CanEmit() { return sampler.Prepare(settings); }
    // A particle born `age` seconds ago, when the emitter was `behind` where it is now.
    void Emit(const Transform& emitter, Color color, float age, Vector3 behind);
    void Advance(const Transform& emitter, float seconds, bool emitting);
    void Clear() { particles.clear(); }

    std::span<const Particle> Particles() const { return particles; }
    Bounds WorldBounds(const Transform& emitter) const;
    // Oldest first.
    void AppendQuads(const Transform& emitter, const View& camera, std::vector<WorldQuad>& quads) const;

private:
    // What acts on every particle in one step, in the particles' space.
    struct Forces {
        float seconds;
        Vector3 fall, pivot;
        float slowing;
        Quaternion turn;
    };

    Forces ForcesOver(const Transform& emitter, float seconds) const;
    void Move(Particle& particle, const Forces& forces, bool emitting) const;
    bool IsLocal() const { return settings.space == ParticleSpace::Local; }
    float SizeFactor(const Transform& emitter) const;
    Color ColorOf(const Particle& particle, float life) const;

    const ParticleSettings& settings;
    RandomGenerator random;
    ShapeSampler sampler;
    std::vector<Particle> particles;
};

} // namespace Torvane
