/*
 * Runs an emitter's rounds of emission and hands its sprites to the draw queue. `Begin` opens a
 * round and lists the emitter with the world's scheduler, which steps the listed ones after the
 * late update and drops each that is inactive or has neither emission nor particles left. A step
 * first advances the particles that exist and then adds births, which arrive already aged to their
 * moment within the frame. The emitters of a world share the scheduler's quad buffer.
 */
#include "engine/particles/ParticleEmitter.h"

#include "engine/render/DrawQueue.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Texture.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/World.h"

#include <string>
#include <unordered_map>

namespace Torvane {

// Steps the emitters that are playing, once everything has moved.
class ParticleScheduler : public WorldSystem {
public:
    // An emitter's `scheduled` flag mirrors its place in this list; the two must change together,
    // or it would be listed twice or never again.
    ComponentList<ParticleEmitter> emitters;
    bool simulated = true;
    // Scratch space that each `Submit` clears and refills, so its contents do not outlast the next
    // one.
    std::vector<WorldQuad> quads;
    // Particles have their own random numbers, so that adding an effect never changes a seeded match.
    uint64_t lastSeed = 0;
    // How many emitters of each place in the scene have started.
    std::unordered_map<std::string, uint64_t> startedAt;

    // An emitter's numbers follow from where it stands and how many stood there before it, so that other content,
    // loaded or pooled earlier, does not change how an effect looks.
    uint64_t SeedFor(const std::string& path) {
        // The count starts at 1 and grows with each emitter created at the path. The multiplier is
        // odd, so different counts give different products and two effects at one place get
        // different seeds.
        return std::hash<std::string>{}(path) ^ (++startedAt[path] * 0x9E3779B97F4A7C15ull);
    }

    void AfterLateUpdate() override {
        emitters.ForEach([&](ParticleEmitter& emitter) {
            if (emitter.IsActiveAndEnabled()) emitter.Step(Time::Delta());
            // Activity is read again, since the step may have ended the last particle. Removal
            // happens during the walk, so the list has to allow that.
            emitter.scheduled = emitter.IsActiveAndEnabled() && emitter.IsPlaying();
            if (!emitter.scheduled) emitters.Remove(&emitter);
        });
    }
};

REGISTER(ParticleEmitter);

// This seed from a running count is provisional: `WhenCreated` replaces it with one that follows
// from the path. The cloud refers to `settings` instead of copying them, so changes take effect
// while it plays.
ParticleEmitter::ParticleEmitter()
    : cloud(settings, RandomGenerator(++World::Get<ParticleScheduler>().lastSeed).Bits()) {
    castShadows = ShadowCasting::Off;
    receiveShadows = receiveDecals = false;
}

void ParticleEmitter::Describe(Fields& f) {
    Renderer::Describe(f);
    f("sprite", sprite);
    f("blend", blend);
    f("playWhenEnabled", playWhenEnabled);
    // Passes on the same `f`, so the settings sit beside the emitter's own fields and not in a
    // group below them.
    settings.Describe(f);
}

void ParticleEmitter::DescribeOperations(Operations& op) {
    op("Play", &ParticleEmitter::PlayAll);
    op("Stop", &ParticleEmitter::StopAll);
}

void ParticleEmitter::WhenCreated() {
    cloud.Reseed(World::Get<ParticleScheduler>().SeedFor(Host()->Path()));
    // A material that was set explicitly wins over `blend`.
    if (!GetMaterial())
        SetMaterial(Load<Material>(blend == ParticleBlend::Additive ? "materials/additive" : "materials/blended"));
    if (!sprite) return;
    // Starts from the present properties so that setting the sprite does not lose the others.
    PropertyBlock block = Properties();
    block.SetTexture(MainTextureProperty, sprite);
    SetProperties(block);
}

void ParticleEmitter::WhenEnabled() {
    Renderer::WhenEnabled();
    if (playWhenEnabled) Begin();
}

void ParticleEmitter::WhenDisabled() {
    Renderer::WhenDisabled();
    // The emitter stays listed until the scheduler's next pass. If it is enabled again before
    // then, its flag keeps `Begin` from listing it twice.
    Reset();
}

void ParticleEmitter::Play(Emitters reach) { ForEach(reach, &ParticleEmitter::Begin); }
void ParticleEmitter::StopEmitting(Emitters reach) { ForEach(reach, &ParticleEmitter::End); }
void ParticleEmitter::StopAndClear(Emitters reach) { ForEach(reach, &ParticleEmitter::Reset); }

void ParticleEmitter::ForEach(Emitters reach, void (ParticleEmitter::*action)()) {
    if (reach == Emitters::Alone) return (this->*action)();
    for (const Ref<ParticleEmitter>& emitter : FindAllInChildren<ParticleEmitter>()) (*emitter.*action)();
}

void ParticleEmitter::Begin() {
    // Playing during a round does nothing; after `StopEmitting` it opens a new round while the old
    // particles live on.
    if (emitting || !IsActiveAndEnabled()) return;
    emitting = burstDue = true;
    time = -settings.delay;
    owed = 0;
    // A pool moves an effect after it has started it; that jump must leave no trail.
    lastPosition.reset();
    ParticleScheduler& scheduler = World::Get<ParticleScheduler>();
    // An emitter whose particles outlived the last round is still listed, so it is added only if
    // the flag was down.
    if (scheduler.simulated && !std::exchange(scheduled, true)) scheduler.emitters.Add(this);
}

void ParticleEmitter::SetSimulated(bool simulated) {
    ParticleScheduler& scheduler = World::Get<ParticleScheduler>();
    scheduler.simulated = simulated;
    if (simulated) return;
    scheduler.emitters.ForEach([&](ParticleEmitter& emitter) {
        emitter.scheduled = false;
        scheduler.emitters.Remove(&emitter);
    });
}

void ParticleEmitter::Reset() {
    End();
    cloud.Clear();
}

void ParticleEmitter::Step(float seconds) {
    const Transform& transform = *GetTransform();
    // Must come before the births below, which `Emit` has already moved by their age; otherwise
    // they would age twice.
    cloud.Advance(transform, seconds, emitting);
    if (!emitting) return;

    const Vector3 position = transform.Position(), travelled = position - lastPosition.value_or(position);
    // Kept up during the delay too, so that the way travelled before emission does not count.
    lastPosition = position;
    time += seconds;
    if (time <= 0) return;

    const float overrun = time - settings.duration;
    // Only the part of the frame inside the round emits. With a duration of 1 and a frame of 0.1
    // that ends at 1.04, a single round emits over 0.06 seconds; a looping one uses the whole 0.1.
    EmitOver(std::min(time, seconds) - (settings.looping ? 0 : std::max(overrun, 0.f)), travelled);
    if (overrun < 0) return;
    emitting = burstDue = settings.looping;
    // A loop keeps its overrun: 1.04 becomes 0.04, so rounds do not drift with the frame rate.
    time = Wrap(time, settings.duration);
}

// Births are spread over the frame and the way travelled, so that a fast trail is even at any frame rate.
void ParticleEmitter::EmitOver(float seconds, Vector3 travelled) {
    const int burst = std::exchange(burstDue, false) ? settings.burst : 0;
    // A rate of 25 over 0.05 seconds earns 1.25: one birth now, and 0.25 carried over.
    owed += std::max(settings.rate * seconds + settings.ratePerMetre * Magnitude(travelled), 0.f);
    const int steady = std::min(FloorToInt(owed), settings.maxParticles);
    // Drops the whole part even where the limit cut it, so a long frame leaves no backlog.
    owed = Wrap(owed, 1);
    if (burst + steady <= 0 || !cloud.CanEmit()) return;

    const Transform& transform = *GetTransform();
    const Color color = StartColor();
    for (int i = 0; i < burst; ++i) cloud.Emit(transform, color, seconds / 2, {});
    for (int i = steady - 1; i >= 0; --i) {
        // With 2 births and 0.5 left over, they lie 0.6 and 0.2 of the frame back, evenly spaced.
        // Counting down adds the oldest first.
        const float ago = (i + owed) / (steady + owed);
        cloud.Emit(transform, color, ago * seconds, -travelled * ago);
    }
}

// Climbs until an emitter with a colour is found, or ends in white. It is looked up at emission,
// so a later change reaches new particles only.
Color ParticleEmitter::StartColor() const {
    if (settings.color) return *settings.color;
    const Ref<SceneObject> parent = Host()->Parent();
    const Ref<ParticleEmitter> above = parent ? parent->FindInParents<ParticleEmitter>() : nullptr;
    return above ? above->StartColor() : Colors::White;
}

void ParticleEmitter::Submit(DrawQueue& queue) {
    if (Particles().empty() || !GetMaterial()) return;
    std::vector<WorldQuad>& quads = World::Get<ParticleScheduler>().quads;
    quads.clear();
    // Built anew for each view, since facing and fading depend on the camera.
    cloud.AppendQuads(*GetTransform(), queue.CameraView(), quads);
    if (!quads.empty()) queue.AddQuads(quads);
}

} // namespace Torvane
