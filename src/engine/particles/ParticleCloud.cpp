/*
 * Keeps the live particles of one emitter in a vector, moves and ages them, and turns them into
 * quads for a camera. A step works out the shared forces once, applies them to each particle and
 * then drops those whose age has reached their lifetime. Local particles are stored in the
 * emitter's space and the others in world space, so births convert on the way in and drawing
 * converts on the way out. `CanEmit` must have returned true for the present shape before `Emit`
 * samples it.
 */
#include "engine/particles/ParticleCloud.h"

#include "engine/render/DrawQueue.h"
#include "engine/scene/Transform.h"

namespace Torvane {
namespace {

// A sprite that reaches past this share of the picture's half height fades out: it would blind the player, and
// filling the screen again and again is what makes particles slow.
constexpr float NearFadeStart = 1.2f, NearFadeEnd = 2.4f;

// The length of the emitter's x axis in the world. Only that axis counts: a scale of (2, 5, 1)
// doubles a sprite's size.
float WidthScale(const Transform& emitter) { return Magnitude(Vector3(emitter.LocalToWorld()[0])); }

// Unit vectors along a sprite's width and height.
std::pair<Vector3, Vector3> SpriteAxes(ParticleFacing facing, Quaternion emitter, const View& camera, Vector3 sight,
                                       Vector3 velocity) {
    if (facing == ParticleFacing::Flat) return {emitter * Directions::Right, emitter * Directions::Forward};
    if (facing == ParticleFacing::Forward) return {emitter * Directions::Right, emitter * Directions::Up};
    if (facing != ParticleFacing::Camera) {
        // When facing by velocity, only the part of the motion across the line of sight gives a
        // direction on the picture.
        const Vector3 up =
            facing == ParticleFacing::Upright ? Directions::Up : Normalized(ProjectOnPlane(velocity, sight));
        // The cross product vanishes for a particle that rests or flies straight along the line of
        // sight, or for an upright one seen from straight above. The camera's own axes then stand
        // in.
        if (const Vector3 right = Normalized(Cross(up, sight)); right != Vector3()) return {right, up};
    }
    return {camera.Right(), camera.Up()};
}

} // namespace

void ParticleCloud::Emit(const Transform& emitter, Color color, float age, Vector3 behind) {
    // At the limit a birth is dropped, not put off, and no live particle makes way for it.
    if (std::ssize(particles) >= settings.maxParticles) return;
    const auto draw = [&](RandomRange range) { return random.Range(range.min, range.max); };
    const Ray start = sampler.Sample(settings, random);
    // The draws run in the order of the fields, after those of the shape, so reordering them
    // changes what a given seed produces. The least lifetime keeps age / lifetime from dividing by
    // zero.
    Particle particle{.position = start.origin,
                      .velocity = start.direction * draw(settings.speed),
                      .lifetime = std::max(draw(settings.lifetime), TinyLength),
                      .size = draw(settings.size),
                      .rotation = draw(settings.rotation),
                      .spin = draw(settings.spin),
                      .color = color};
    // `behind` matters only in world space, since a local particle has moved along with its
    // emitter anyway.
    if (!IsLocal()) {
        particle.position = emitter.TransformPoint(particle.position) + behind;
        particle.velocity = MultiplyVector(emitter.LocalToWorld(), particle.velocity);
        if (settings.scaleSize) particle.size *= WidthScale(emitter);
    }
    // However slow the frame, a flash is drawn once.
    Move(particle, ForcesOver(emitter, std::min(age, particle.lifetime / 2)), true);
    particles.push_back(particle);
}

void ParticleCloud::Advance(const Transform& emitter, float seconds, bool emitting) {
    if (particles.empty()) return;
    const Forces forces = ForcesOver(emitter, seconds);
    for (Particle& particle : particles) Move(particle, forces, emitting);
    // Erasing keeps the order of the rest, on which the oldest-first drawing relies.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

ParticleCloud::Forces ParticleCloud::ForcesOver(const Transform& emitter, float seconds) const {
    // Gravity pulls towards the world's down even if a local emitter is tilted, so that direction
    // is turned into its space.
    const Vector3 down = IsLocal() ? emitter.InverseTransformDirection(Directions::Down) : Directions::Down;
    // The exponential makes drag independent of the frame rate: two steps of half a second slow a
    // particle as much as one of a second.
    return {seconds, down * settings.gravity * seconds, IsLocal() ? Vector3() : emitter.Position(),
            std::exp(-settings.drag * seconds),
            AngleAxis(settings.orbit * seconds, IsLocal() ? Directions::Up : emitter.Up())};
}

void ParticleCloud::Move(Particle& particle, const Forces& forces, bool emitting) const {
    const Vector3 before = particle.velocity;
    particle.velocity = (before + forces.fall) * forces.slowing;
    // Uses the mean of the old and new velocity. From rest, with gravity 10 and no drag, one
    // second gives speed 10 and a fall of 5, as exact motion would.
    particle.position += (before + particle.velocity) * (forces.seconds / 2);
    if (settings.orbit != 0) {
        particle.position = forces.pivot + forces.turn * (particle.position - forces.pivot);
        // The velocity turns with the position, or the particle would drift off its circle.
        particle.velocity = forces.turn * particle.velocity;
    }
    particle.rotation += particle.spin * forces.seconds;
    // With a lifetime of 2 and a sustain of 0.5, ageing halts at 1 second until emission stops.
    const float oldest = emitting && settings.sustain > 0 ? settings.sustain * particle.lifetime : Infinity;
    // A particle already past that point, as when emission begins again, holds its age instead of
    // growing younger.
    particle.age = Clamp(particle.age + forces.seconds, 0.f, std::max(oldest, particle.age));
}

// World particles took the emitter's scale at birth in `Emit`; applying it here too would count it
// twice.
float ParticleCloud::SizeFactor(const Transform& emitter) const {
    return IsLocal() && settings.scaleSize ? WidthScale(emitter) : 1;
}

Bounds ParticleCloud::WorldBounds(const Transform& emitter) const {
    if (particles.empty()) return {emitter.Position(), {}};
    Vector3 min(Infinity), max(-Infinity);
    float reach = 0, growth = 0;
    for (const Particle& particle : particles) {
        min = glm::min(min, particle.position);
        max = glm::max(max, particle.position);
        reach = std::max(reach, particle.size);
    }
    for (const CurveKey& key : settings.sizeOverLife.keys) growth = std::max(growth, key.value);
    Bounds bounds = Bounds::FromMinMax(min, max);
    if (IsLocal()) bounds = bounds.Transformed(emitter.LocalToWorld());
    // Half of the diagonal falls on each side, which leaves room for rotation: size 1 and aspect 1
    // add about 1.41 in all.
    bounds.size += Vector3(reach * growth * std::hypot(1.f, settings.aspect) * SizeFactor(emitter));
    return bounds;
}

Color ParticleCloud::ColorOf(const Particle& particle, float life) const {
    // White borrows the particle's alpha, so that cooling changes the hue and not the
    // transparency.
    const Color white = Colors::White.WithAlpha(particle.color.a);
    // With `hot` at 0.2, a life of 0.1 is halfway from white. With `hot` at 0 the test fails, so
    // nothing is divided by zero.
    const Color own = life < settings.hot ? Lerp(white, particle.color, life / settings.hot) : particle.color;
    return own * settings.colorOverLife.Evaluate(life);
}

void ParticleCloud::AppendQuads(const Transform& emitter, const View& camera, std::vector<WorldQuad>& quads) const {
    const Matrix4 toWorld = IsLocal() ? emitter.LocalToWorld() : Matrix4();
    const Quaternion turned = emitter.Rotation();
    const float sizeFactor = SizeFactor(emitter);
    const bool fadesNearby = !camera.orthographic && settings.facing != ParticleFacing::Flat;

    for (const Particle& particle : particles) {
        const float life = particle.age / particle.lifetime;
        const Vector3 center = MultiplyPoint(toWorld, particle.position), sight = center - camera.position;
        const Vector3 velocity = MultiplyVector(toWorld, particle.velocity);
        const float halfWidth = particle.size * settings.sizeOverLife.Evaluate(life) * sizeFactor / 2;
        Color color = ColorOf(particle, life);
        // At a share of 1.8 half of the alpha is left; from 2.4 on the next test skips the sprite.
        if (fadesNearby)
            color.a *= InverseLerp(NearFadeEnd, NearFadeStart, halfWidth / (Magnitude(sight) * camera.halfSize.y));
        // Written as a negation so that a NaN is skipped as well.
        if (!(color.a > 0 && halfWidth > 0)) continue;

        const auto [right, up] = SpriteAxes(settings.facing, turned, camera, sight, velocity);
        // A speed of 4 along the height with a stretch of 0.5 adds 1 to the half height, thus 2 to
        // the height.
        const float halfHeight = halfWidth * settings.aspect + std::abs(Dot(velocity, up)) * settings.stretch / 2;
        const float angle = particle.rotation * RadiansPerDegree, cos = std::cos(angle), sin = std::sin(angle);
        // The axes are turned before they are scaled, so the sprite keeps its proportions at any
        // angle.
        quads.push_back({center, (right * cos - up * sin) * halfWidth, (up * cos + right * sin) * halfHeight, color});
    }
}

} // namespace Torvane
