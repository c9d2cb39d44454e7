#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/IImpactDataProvider.h"
#include "engine/core/Enum.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <optional>
#include <string>
#include <vector>

namespace Torvane {

class EffectReceiver;
class NetworkSpawner;
class Texture;

NAMED_ENUM(EffectImpactType, int, Positive, Negative);
NAMED_ENUM(EffectEventType, uint8_t, Activated, Destroyed);
// The animation that an effect plays on its actor while it lasts.
NAMED_ENUM(EffectAnimationId, int, None = 0, Dash = 6, Stun = 333);

// One line of a spell's statistics text: a name, a base value and what each level adds.
struct StatDescription {
    std::string name;
    float baseValue = 0;
    float upgradeValue = 0;
};

// A timed piece of behaviour on one actor. It lives only on the peer that owns the actor: created by the receiver,
// tested against the same effects already running, then delayed, activated, run for its duration and destroyed.
class EffectBase : public Component, public IImpactDataProvider {
public:
    Event<Ref<EffectBase>> Activated;
    Event<Ref<EffectBase>, float> CurrentDurationUpdated;
    Event<Ref<EffectBase>> Destroyed;

    EffectImpactType effectImpactType = EffectImpactType::Positive;
    RemoteSettableFloat duration{"duration", 0};
    RemoteSettableFloat levelDuration{"level_duration", 0};
    RemoteSettableFloat delay{"delay", 0};
    RemoteSettableFloat levelDelay{"level_delay", 0};
    RemoteSettableBool durationDependsFromCharge{"duration_from_charge", false};
    RemoteSettableBool canMerge{"can_merge", false};
    RemoteSettableBool canApplySameEffects{"apply_same_effects", true};
    RemoteSettableBool mergeDifferentImpactSources{"merge_different_impact_sources", false};
    bool displayOnStatusBar = true;
    int indicationPriority = -1;
    Ref<Texture> effectIco;
    bool ignoreEffectImmunity = false;

    bool IsInitiated = false;
    ImpactSourceRef impactSource;
    float currentDuration = 0;
    float currentDelay = 0;
    Ref<EffectReceiver> effectReceiver;
    Ref<NetworkSpawner> networkSpawner;

    void Describe(Fields& f) override;

    ImpactSourceRef GetImpactSource() const override { return impactSource; }
    Shared<ImpactOwner> GetImpactOwner() const override;
    Shared<ImpactData> GetImpactData() const override;
    int Level() const override;

    // The parts that the target must have for the effect to be created at all.
    virtual std::vector<const ActorComponentType*> NecessaryActorComponents() const;
    virtual void PlayAudio() {}
    virtual std::vector<StatDescription> GetStatsDescriptions() const = 0;
    // The statistics line of the leveled duration.
    StatDescription DurationStat() const { return {"Duration", duration, levelDuration}; }

    // Once, by the receiver, right after the instance was made.
    void Init(Ref<EffectReceiver> receiver, const ImpactSourceRef& source);
    // Ends the effect at once. Only the first call counts, and an ended effect never activates.
    void DestroyEffect();

    bool IsNegative() const { return effectImpactType == EffectImpactType::Negative; }
    // Whether `Activate` ran, so that `Deactivate` has something to undo.
    bool IsActivated() const { return activated; }
    bool IsEnded() const { return ended; }
    // The delay and duration computed at initialisation, before the level is added to the duration once more.
    float InitialDelay() const { return initialDelay; }
    float InitialDuration() const { return initialDuration; }
    float LeveledDuration() const { return Leveled(initialDuration, levelDuration); }
    float DurationPassed01() const;
    float CurrentDuration() const { return currentDuration; }
    void SetCurrentDuration(float value);
    // Another running instance in the same receiver that counts as this one.
    bool IsSameEffect(const EffectBase& other) const;

protected:
    virtual void InitComponents();
    virtual void OnMerge(EffectBase& existing);
    virtual void Activate();
    // Undoes what `Activate` did; called once, and only if it ran. The effect's own routines have stopped by then.
    virtual void Deactivate() {}
    // Once, when the effect ends, activated or not: undoes what the effect did before its activation.
    virtual void Ended() {}

    // The receiver and the given parts, as an override of `NecessaryActorComponents` lists them. It needs the parts'
    // classes whole, so the overrides live in the source files.
    template <class... Parts> static std::vector<const ActorComponentType*> Needs() {
        return {&ActorComponentType::Of<EffectReceiver>(), &ActorComponentType::Of<Parts>()...};
    }
    // A tuned value at the effect's level: the base and what each level adds.
    float Leveled(float base, float perLevel) const { return base + perLevel * float(Level()); }
    // The target's part, or null; an effect skips a step whose part the target lacks.
    template <class T> Ref<T> TargetPart() const;
    Ref<ActorEntity> TargetActor() const;
    // The actor that caused the effect, while it is still in the match.
    Ref<ActorEntity> CauserActor() const;
    // A point that the source carries, if it carries a well-formed one.
    std::optional<Vector3> PositionParameter(ImpactSourceParameter key) const;

    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    Routine Cast();
    bool End();

    float initialDelay = 0, initialDuration = 0;
    bool activated = false, ended = false;
};

} // namespace Torvane

#include "combat/effects/EffectReceiver.h"

namespace Torvane {

template <class T> Ref<T> EffectBase::TargetPart() const {
    Ref<T> part;
    if (effectReceiver) effectReceiver->TryGetActorComponent(part);
    return part;
}

} // namespace Torvane
