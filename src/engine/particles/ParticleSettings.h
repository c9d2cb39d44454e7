#pragma once

#include "engine/content/Fields.h"
#include "engine/maths/Color.h"
#include "engine/maths/Curve.h"
#include "engine/maths/Gradient.h"

#include <optional>
#include <vector>

namespace Torvane {

class Mesh;

// Local particles move with their emitter; those in the world stay where they were born.
NAMED_ENUM(ParticleSpace, int, Local, World);
// A sphere and a circle send particles outwards, a cone along +z, a hemisphere and a mesh upwards.
NAMED_ENUM(EmissionShape, int, Sphere, Hemisphere, Cone, Circle, Mesh);
// Flat lies in the emitter's xz plane; Forward stands in its xy plane; Upright turns to the camera about the vertical.
NAMED_ENUM(ParticleFacing, int, Camera, Velocity, Upright, Flat, Forward);

// A value that each particle draws for itself. Written as one number or as [min, max].
struct RandomRange {
    float min = 0, max = 0;

    RandomRange(float value = 0) : min(value), max(value) {}
    RandomRange(float min, float max) : min(min), max(max) {}
    void ReadField(const FieldSource& source);
};

// What an emitter emits. Any of it may be changed while it plays. Times are seconds, angles degrees.
struct ParticleSettings {
    float duration = 1;
    bool looping = false;
    float delay = 0;
    // Particles at the start of each round, in a second, and for each metre that the emitter travels.
    int burst = 0;
    float rate = 0, ratePerMetre = 0;
    int maxParticles = 200;

    ParticleSpace space = ParticleSpace::Local;
    EmissionShape shape = EmissionShape::Sphere;
    float radius = 0;
    // From the sphere's surface or the circle's edge only.
    bool shell = false;
    float coneAngle = 25;
    Ref<Mesh> mesh;

    RandomRange lifetime = 1, speed, size = 1, rotation, spin;
    // Without one, that of the nearest emitter above that has one.
    std::optional<Color> color;

    // Downwards, in metres per second squared; below 0 they rise.
    float gravity = 0;
    // The share of its speed that a particle loses in a second, as an exponent.
    float drag = 0;
    // About the emitter's vertical axis, in a second.
    float orbit = 0;
    // Multiplies the colour.
    Gradient colorOverLife;
    Curve sizeOverLife = Curve::Constant(1);
    // For this share of its life a particle cools from white to its colour.
    float hot = 0;
    // If above 0, a particle stops ageing at this share of its life for as long as the emitter emits.
    float sustain = 0;

    ParticleFacing facing = ParticleFacing::Camera;
    // Height over width, and the height added for each metre per second when facing by velocity.
    float aspect = 1, stretch = 0;
    // The emitter's scale always spreads the shape; with this it also sizes the particles.
    bool scaleSize = true;

    void Describe(Fields& f);
};

} // namespace Torvane
