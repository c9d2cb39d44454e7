#pragma once

#include "engine/particles/ParticleCloud.h"
#include "engine/particles/ParticleSettings.h"
#include "engine/render/components/Renderer.h"

#include <optional>

namespace Torvane {

class Texture;

NAMED_ENUM(ParticleBlend, int, Alpha, Additive);
// Whether an operation also reaches the emitters on the objects below.
enum class Emitters { WithChildren, Alone };

// Emits, moves and draws sprites. Disabling it clears it, so that a pooled effect starts clean.
class ParticleEmitter : public Renderer {
public:
    ParticleSettings settings;

    ParticleEmitter();
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    // Begins a round of emission, unless it is emitting already.
    void Play(Emitters reach = Emitters::WithChildren);
    // The live particles finish their lives.
    void StopEmitting(Emitters reach = Emitters::WithChildren);
    void StopAndClear(Emitters reach = Emitters::WithChildren);

    // Whether the world's emitters move at all. A process that never draws, as a dedicated instance, leaves them
    // still: nothing but the picture reads them.
    static void SetSimulated(bool simulated);

    bool IsEmitting() const { return emitting; }
    // Emitting, or with live particles.
    bool IsPlaying() const { return emitting || !Particles().empty(); }
    std::span<const Particle> Particles() const { return cloud.Particles(); }

    Bounds WorldBounds() const override { return cloud.WorldBounds(*GetTransform()); }
    void Submit(DrawQueue& queue) override;

protected:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    friend class ParticleScheduler;

    void ForEach(Emitters reach, void (ParticleEmitter::*action)());
    void Begin();
    void End() { emitting = false; }
    void Reset();
    void PlayAll() { Play(); }
    void StopAll() { StopEmitting(); }
    void Step(float seconds);
    void EmitOver(float seconds, Vector3 travelled);
    Color StartColor() const;

    Ref<Texture> sprite;
    ParticleBlend blend = ParticleBlend::Alpha;
    bool playWhenEnabled = true;

    ParticleCloud cloud;
    bool emitting = false, scheduled = false, burstDue = false;
    // Into the present round; below 0 during the delay.
    float time = 0;
    // The fraction of a particle that the rates have earned.
    float owed = 0;
    std::optional<Vector3> lastPosition;
};

} // namespace Torvane
