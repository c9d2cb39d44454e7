/*
 * Runs one timed effect on its receiver, from setup to undoing. Init computes the delay and
 * duration, and has to come before WhenStarted, which compares the effect with those already
 * running and starts Cast, merges or gives up. Cast waits out the delay, activates and counts down
 * frame by frame. Timeout, an outside call and the loss of the actor all finish in End, which
 * undoes an activation and raises Destroyed.
 */
#include "combat/effects/EffectBase.h"

#include "combat/effects/EffectReceiver.h"
#include "engine/render/materials/Texture.h"
#include "match/MatchHubs.h"
#include "net/replication/values/DataHelper.h"
#include "net/transport/protocol/ProtocolError.h"

#include <algorithm>

namespace Torvane {

void EffectBase::Describe(Fields& f) {
    f("effectImpactType", effectImpactType);
    f("duration", duration);
    f("levelDuration", levelDuration);
    f("delay", delay);
    f("levelDelay", levelDelay);
    f("durationDependsFromCharge", durationDependsFromCharge);
    f("canMerge", canMerge);
    f("canApplySameEffects", canApplySameEffects);
    f("mergeDifferentImpactSources", mergeDifferentImpactSources);
    f("displayOnStatusBar", displayOnStatusBar);
    f("indicationPriority", indicationPriority);
    f("effectIco", effectIco);
    f("ignoreEffectImmunity", ignoreEffectImmunity);
}

Shared<ImpactOwner> EffectBase::GetImpactOwner() const { return impactSource ? impactSource->impactOwner : nullptr; }

Shared<ImpactData> EffectBase::GetImpactData() const { return impactSource ? impactSource->GetImpactData() : nullptr; }

int EffectBase::Level() const { return impactSource ? impactSource->Level() : 0; }

std::vector<const ActorComponentType*> EffectBase::NecessaryActorComponents() const { return Needs<>(); }

Ref<ActorEntity> EffectBase::TargetActor() const { return effectReceiver ? effectReceiver->Actor() : nullptr; }

Ref<ActorEntity> EffectBase::CauserActor() const {
    const Shared<ImpactOwner> owner = GetImpactOwner();
    return owner ? owner->Actor() : nullptr;
}

std::optional<Vector3> EffectBase::PositionParameter(ImpactSourceParameter key) const {
    if (!impactSource || !impactSource->ContainParameter(key)) return std::nullopt;
    try {
        return DataHelper::ToVector3(impactSource->GetParameter(key));
    } catch (const NetworkBase::ProtocolError&) {
        return std::nullopt;
    }
}

void EffectBase::Init(Ref<EffectReceiver> receiver, const ImpactSourceRef& source) {
    effectReceiver = std::move(receiver);
    // The effect gets its own source object, so the level set in InitComponents does not land on
    // the one passed in, which ReceiveEffects hands to several templates.
    impactSource = MakeShared<ImpactSource>(*source, ImpactSourceType::Effect);
    InitComponents();
    IsInitiated = true;
}

void EffectBase::InitComponents() {
    initialDelay = Leveled(delay, levelDelay);
    // With a duration of 2, 0.5 a level and level 2 this gives 3. A Duration parameter replaces
    // the result, charge included. The Level parameter is applied last, so it bears on later
    // Leveled calls and not on these two values.
    initialDuration = Leveled(duration, levelDuration);
    if (durationDependsFromCharge) initialDuration *= impactSource->charge;
    if (impactSource->ContainParameter(ImpactSourceParameter::Delay))
        initialDelay = impactSource->GetParameter<float>(ImpactSourceParameter::Delay);
    if (impactSource->ContainParameter(ImpactSourceParameter::Duration))
        initialDuration = impactSource->GetParameter<float>(ImpactSourceParameter::Duration);
    if (impactSource->ContainParameter(ImpactSourceParameter::Level))
        impactSource->SetLevel(impactSource->GetParameter<int>(ImpactSourceParameter::Level));
    networkSpawner = MatchSpawner();
}

float EffectBase::DurationPassed01() const {
    // The small addend avoids a division by zero. With 1 second left of 4 this gives 0.75; before
    // activation no time is set yet, so it reads 1.
    return std::clamp(1 - currentDuration / (LeveledDuration() + 0.000001f), 0.f, 1.f);
}

void EffectBase::SetCurrentDuration(float value) {
    currentDuration = value;
    CurrentDurationUpdated(this, value);
}

bool EffectBase::IsSameEffect(const EffectBase& other) const {
    if (&other == this || typeid(other) != typeid(*this) || other.ended) return false;
    if (!impactSource || !other.impactSource || impactSource->impactDataId != other.impactSource->impactDataId)
        return false;
    return mergeDifferentImpactSources || *impactSource == *other.impactSource;
}

void EffectBase::WhenStarted() {
    if (ended || !effectReceiver) return;
    Ref<EffectBase> newest;
    // New effects are appended, so the last match is the newest. This effect is in the list too,
    // and IsSameEffect skips it.
    for (const Ref<EffectBase>& effect : effectReceiver->Effects())
        if (effect && IsSameEffect(*effect)) newest = effect;
    if (!newest) {
        StartRoutine(Cast());
        return;
    }
    if (canMerge) {
        if (newest->canMerge) OnMerge(*newest);
        IsInitiated = false;
        DestroyEffect();
    } else if (!canApplySameEffects) {
        IsInitiated = false;
        DestroyEffect();
    } else {
        StartRoutine(Cast());
    }
}

// Refills the running effect to its own full time, not the newcomer's: one with 1 of 5 seconds
// left returns to 5.
void EffectBase::OnMerge(EffectBase& existing) { existing.SetCurrentDuration(existing.LeveledDuration()); }

Routine EffectBase::Cast() {
    currentDelay = initialDelay;
    while (currentDelay > 0) {
        currentDelay -= Time::Delta();
        co_await NextFrame();
    }
    if (ended) co_return;
    // The time and the flag are set before Activate, so an override can read the duration, and one
    // that ends the effect still gets its Deactivate.
    currentDuration = LeveledDuration();
    activated = true;
    Activate();
    while (!ended) {
        // Tested before the first wait, so a zero duration activates and ends without a frame
        // between.
        if (currentDuration <= 0) {
            DestroyEffect();
            co_return;
        }
        currentDuration -= Time::Delta();
        co_await NextFrame();
    }
}

void EffectBase::Activate() { Activated(this); }

void EffectBase::DestroyEffect() {
    if (End()) Host()->Destroy();
}

bool EffectBase::End() {
    if (ended) return false;
    // Set before the calls below, so that one of them calling DestroyEffect again does not undo
    // things twice.
    ended = true;
    StopAllRoutines();
    if (activated) Deactivate();
    Ended();
    Destroyed(this);
    return true;
}

void EffectBase::WhenDestroyed() {
    // An instance that goes with its actor still undoes what it did, and leaves the receiver's list.
    End();
}

} // namespace Torvane
