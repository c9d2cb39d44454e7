#pragma once

#include "combat/impacts/ImpactDataId.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/core/Enum.h"
#include "engine/maths/Color.h"
#include "engine/maths/Gradient.h"
#include "engine/render/materials/PropertyBlock.h"
#include "engine/scene/Component.h"
#include "vfx/materials/Rim.h"

#include <string>
#include <vector>

namespace Torvane {

class Animator;
class BaseController;
class Health;
class Impact;
class Skin;
enum class SpellEvent : uint8_t;

NAMED_ENUM(EmissionFadeMode, int32_t, None, FadeIn, FadeLoop, FadeOut);

// Shows an actor's state on its skin through one property block: the idle rim, a rim flash when it is hurt and
// a glow that swells, pulses and fades while it prepares a spell. Nothing of it runs on a dedicated instance.
class ActorMaterialController : public Component {
public:
    using FadeMode = EmissionFadeMode;

    Ref<Skin> skin;
    std::string rimPowerName = "_RimPower", rimColorName = "_RimColor";
    std::string emissionPowerName = "_EmissionPower", emissionColorName = "_EmissionColor";
    Rim selfRim, selectedRim, onHitRim;
    float onHitDuration = 0.25f;
    float emissionInDuration = 0.3f, emissionLoopDuration = 1, emissionOutDuration = 0.3f;
    Gradient emissionInGradient, emissionLoopGradient, emissionOutGradient;
    float emissionMultiplier = 1;

    void Describe(Fields& f) override;

    // Makes it the rim that shows whenever no hit flashes.
    void SetRim(Rim rim);
    // The selected rim, or the skin's own self rim.
    void SetSelection(bool active);
    // Starts the glow's fade-in, or its fade-out, from the beginning.
    void SetEmission(bool active);
    void ApplyToActor();

    const Rim& IdleRim() const { return idleRim; }
    FadeMode EmissionState() const { return emissionState; }
    const PropertyBlock& Properties() const { return properties; }

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnSkinInit();
    void OnImpactReceived(Ref<Health> target, const Impact& impact, float received);
    void OnNetworkSpellEvent(ImpactDataId impactId, SpellEvent spellEvent, int netId, uint8_t spellLevel);
    void WriteRim(const Rim& rim);
    void WriteEmissionColor(Color color);
    Routine GetHit();

    Rim idleRim;
    PropertyId rimPowerId, rimColorId, emissionPowerId, emissionColorId;
    PropertyBlock properties;
    Ref<BaseController> owner;
    RoutineHandle getHitRoutine;
    FadeMode emissionState = FadeMode::None;
    float emissionTime = 0;
};

// Put on the animator states during which an actor glows: the glow comes on with the first and goes with the last.
class EmissionController : public StateBehaviour {
public:
    void WhenEntered(Animator& animator) override;
    void WhenExited(Animator& animator) override;

    // How many marked states the animator is in.
    static int EnterCount(const Animator& animator);

private:
    struct Entry {
        Ref<Animator> animator;
        Ref<ActorMaterialController> actorMaterialController;
        int enterCounter = 0;
    };

    // Finds or makes the animator's entry, and forgets the animators that are gone.
    static Entry& EntryOf(Animator& animator);

    static std::vector<Entry> enterCounters;
};

} // namespace Torvane
