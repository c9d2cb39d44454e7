/*
 * Keeps a rim and a glow colour in one property block and writes its values to the skin's
 * renderers whenever either changes. Once the skin is initialised, its owner's events drive both:
 * damage starts a timed rim flash, and spell events start the glow's fade-in or fade-out, which
 * Update steps frame by frame. Animator states reach the same glow through EmissionController,
 * which counts the marked states per animator. Both sources call SetEmission, so the latest call
 * decides the glow.
 */
#include "vfx/materials/ActorMaterialController.h"

#include "actors/BaseController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/render/components/MeshRenderer.h"
#include "server/ServerMode.h"
#include "spells/casting/SpellEnums.h"
#include "spells/controller/SpellController.h"
#include "visuals/skins/Skin.h"

#include <algorithm>

namespace Torvane {

REGISTER(ActorMaterialController);
REGISTER(EmissionController);

// One list serves all instances, so overlapping states that each carry their own
// EmissionController still add up to one count per animator.
std::vector<EmissionController::Entry> EmissionController::enterCounters;

void Rim::Describe(Fields& f) {
    f("power", power);
    f("color", color);
}

void ActorMaterialController::Describe(Fields& f) {
    f("skin", skin);
    f("rimPowerName", rimPowerName);
    f("rimColorName", rimColorName);
    f("emissionPowerName", emissionPowerName);
    f("emissionColorName", emissionColorName);
    f("selfRim", selfRim);
    f("selectedRim", selectedRim);
    f("onHitRim", onHitRim);
    f("onHitDuration", onHitDuration);
    f("emissionInDuration", emissionInDuration);
    f("emissionInGradient", emissionInGradient);
    f("emissionLoopDuration", emissionLoopDuration);
    f("emissionLoopGradient", emissionLoopGradient);
    f("emissionOutDuration", emissionOutDuration);
    f("emissionOutGradient", emissionOutGradient);
    f("emissionMultiplier", emissionMultiplier);
}

void ActorMaterialController::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    // The ids are taken from the names once, here, so a name changed later has no effect on them.
    rimPowerId = rimPowerName;
    rimColorId = rimColorName;
    emissionPowerId = emissionPowerName;
    emissionColorId = emissionColorName;
    idleRim = selfRim;
    if (skin) skin->onInit.WaitEvent(this, &ActorMaterialController::OnSkinInit);
}

void ActorMaterialController::OnSkinInit() {
    skin->onInit.StopWaitEvent(this, &ActorMaterialController::OnSkinInit);
    owner = skin->controller;
    if (!owner) return;
    if (owner->health) owner->health->ImpactReceived.Add(this, &ActorMaterialController::OnImpactReceived);
    if (owner->spellController)
        owner->spellController->OnNetworkSpellEvent.Add(this, &ActorMaterialController::OnNetworkSpellEvent);
}

void ActorMaterialController::WhenEnabled() {
    if (ServerMode::IsDedicatedServer()) return;
    WriteRim(idleRim);
    properties.SetFloat(emissionPowerId, emissionMultiplier);
    properties.SetColor(emissionColorId, emissionInGradient.Evaluate(0));
    ApplyToActor();
}

void ActorMaterialController::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    if (skin) skin->onInit.StopWaitEvent(this, &ActorMaterialController::OnSkinInit);
    if (!owner) return;
    if (owner->health) owner->health->ImpactReceived.Remove(this, &ActorMaterialController::OnImpactReceived);
    if (owner->spellController)
        owner->spellController->OnNetworkSpellEvent.Remove(this, &ActorMaterialController::OnNetworkSpellEvent);
}

void ActorMaterialController::SetRim(Rim rim) {
    if (ServerMode::IsDedicatedServer()) return;
    // GetHit reads idleRim when its flash ends, so a rim set during a flash is the one that stays
    // afterwards.
    idleRim = rim;
    WriteRim(idleRim);
    ApplyToActor();
}

// Deselecting goes back to selfRim, not to a rim given earlier through SetRim.
void ActorMaterialController::SetSelection(bool active) { SetRim(active ? selectedRim : selfRim); }

void ActorMaterialController::SetEmission(bool active) {
    if (ServerMode::IsDedicatedServer()) return;
    emissionState = active ? FadeMode::FadeIn : FadeMode::FadeOut;
    WriteEmissionColor((active ? emissionInGradient : emissionOutGradient).Evaluate(0));
    emissionTime = active ? emissionInDuration : emissionOutDuration;
}

// The skin's other values, such as its colours, stay in each renderer's block.
void ActorMaterialController::ApplyToActor() {
    if (!skin || !skin->meshSkinContainer) return;
    for (const Ref<SkinnedMeshRenderer>& renderer : skin->meshSkinContainer->SkinMeshRenderers()) {
        if (!renderer) continue;
        PropertyBlock block = renderer->Properties();
        for (const PropertyBlock::Entry& entry : properties.Entries()) block.SetVector(entry.id, entry.value);
        renderer->SetProperties(block);
    }
}

void ActorMaterialController::Update() {
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    // The time left becomes a position from 0 to 1: with a fade-in of 0.3 s and 0.1 s left, 1 -
    // 0.1 / 0.3 gives about 0.67. A duration of 0 fails the check for time left, so it is never
    // divided by.
    emissionTime -= Time::Delta();
    switch (emissionState) {
    case FadeMode::FadeIn:
        if (emissionTime > 0)
            return WriteEmissionColor(emissionInGradient.Evaluate(1 - emissionTime / emissionInDuration));
        // The fade-in hands over to the loop by itself, and the loop then repeats until
        // SetEmission is called.
        emissionState = FadeMode::FadeLoop;
        emissionTime = emissionLoopDuration;
        return WriteEmissionColor(emissionLoopGradient.Evaluate(0));
    case FadeMode::FadeLoop:
        if (emissionTime > 0)
            return WriteEmissionColor(emissionLoopGradient.Evaluate(1 - emissionTime / emissionLoopDuration));
        emissionTime = emissionLoopDuration;
        return WriteEmissionColor(emissionLoopGradient.Evaluate(0));
    case FadeMode::FadeOut:
        if (emissionTime > 0)
            return WriteEmissionColor(emissionOutGradient.Evaluate(1 - emissionTime / emissionOutDuration));
        // In None the glow is no longer written, so the gradient's last colour stays on the skin.
        emissionState = FadeMode::None;
        return WriteEmissionColor(emissionOutGradient.Evaluate(1));
    case FadeMode::None: return;
    }
}

void ActorMaterialController::OnImpactReceived(Ref<Health> target, const Impact& impact, float) {
    // Heals do not flash, nor does a target in pre-death; an impact with a null target still does.
    if (impact.IsHealImpact() || (target && target->IsPreDeath())) return;
    // A new hit stops the running flash first; otherwise the older routine would put the idle rim
    // back in the middle of the new flash.
    StopRoutine(getHitRoutine);
    getHitRoutine = StartRoutine(GetHit());
}

Routine ActorMaterialController::GetHit() {
    WriteRim(onHitRim);
    ApplyToActor();
    for (float left = onHitDuration; left > 0; left -= Time::Delta()) co_await NextFrame();
    WriteRim(idleRim);
    ApplyToActor();
    getHitRoutine = {};
}

void ActorMaterialController::OnNetworkSpellEvent(ImpactDataId, SpellEvent spellEvent, int, uint8_t) {
    switch (spellEvent) {
    case SpellEvent::OnStartPreparing: return SetEmission(true);
    case SpellEvent::OnEndExecuting:
    case SpellEvent::OnCancelation:
    case SpellEvent::OnInterruption: return SetEmission(false);
    default: return;
    }
}

void ActorMaterialController::WriteRim(const Rim& rim) {
    properties.SetFloat(rimPowerId, rim.power);
    properties.SetColor(rimColorId, rim.color);
}

void ActorMaterialController::WriteEmissionColor(Color color) {
    properties.SetColor(emissionColorId, color);
    ApplyToActor();
}

// The reference points into the vector, so it holds good only until a later call adds or erases an
// entry. The controller is looked up once, when the entry is made, and may be null; the states are
// counted all the same.
EmissionController::Entry& EmissionController::EntryOf(Animator& animator) {
    std::erase_if(enterCounters, [](const Entry& entry) { return !entry.animator; });
    const Ref<Animator> key(&animator);
    const auto found = std::ranges::find(enterCounters, key, &Entry::animator);
    if (found != enterCounters.end()) return *found;
    return enterCounters.emplace_back(Entry{key, animator.FindComponent<ActorMaterialController>(), 0});
}

void EmissionController::WhenEntered(Animator& animator) {
    Entry& entry = EntryOf(animator);
    // With two overlapping states the count goes 0, 1, 2, 1, 0: the glow starts on the first step
    // up and fades on the last step down.
    if (entry.enterCounter == 0 && entry.actorMaterialController) entry.actorMaterialController->SetEmission(true);
    ++entry.enterCounter;
}

// A state left that was never entered, as when the behaviour is added while the state plays, changes nothing.
void EmissionController::WhenExited(Animator& animator) {
    Entry& entry = EntryOf(animator);
    if (entry.enterCounter == 0) return;
    if (--entry.enterCounter == 0 && entry.actorMaterialController) entry.actorMaterialController->SetEmission(false);
}

// Looks without making or erasing an entry, so it has to skip animators that are already gone.
int EmissionController::EnterCount(const Animator& animator) {
    const auto found = std::ranges::find_if(
        enterCounters, [&](const Entry& entry) { return entry.animator && entry.animator.Get() == &animator; });
    return found == enterCounters.end() ? 0 : found->enterCounter;
}

} // namespace Torvane
