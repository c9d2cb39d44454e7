/*
 * Runs a timed interaction between a scene object and one handler: a check of reach, a start,
 * ticks in a routine, and an end by completion, stop or interruption. The inInteraction flag
 * guards it all: while it is set, the object is out of reach for everyone and a second start is
 * refused. Each way of finishing clears the flag before its hook runs, so listeners find the
 * object free again.
 */
#include "actors/interaction/InteractionBehaviour.h"

#include "actors/interaction/InteractionHandler.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "foundation/DebugUtils.h"
#include "foundation/ids/Layer.h"
#include "match/MatchHubs.h"
#include "shell/data/LayersManager.h"
#include "vfx/outline/OutlineController.h"

#include <algorithm>

namespace Torvane {

void InteractionBehaviour::Describe(Fields& f) {
    f("interactionTime", interactionTime);
    f("updateInterval", updateInterval);
    f("interactionDistance", interactionDistance);
    f("interactThroughEnvironment", interactThroughEnvironment);
    f("outlineController", outlineController);
    f("hasSpecialInteraction", hasSpecialInteraction);
    f("interactionNameColor", interactionNameColor);
    // DescribePart gets the fields here and a null pointer in OnValidate, so it has to work with
    // both.
    InteractionPart part(&f, this);
    DescribePart(part);
}

void InteractionBehaviour::OnValidate() {
    if (!outlineController) outlineController = FindComponent<OutlineController>();
    InteractionPart part(nullptr, this);
    DescribePart(part);
}

std::string InteractionBehaviour::InteractionNameColored() const {
    return DebugUtils::AddColorTag(InteractionName(), interactionNameColor);
}

bool InteractionBehaviour::CanInteractWith(InteractionHandler& handler) { return Reaches(handler, true); }

// A line that cannot change the answer is not cast. Its ends are still read, which poses the bones that they stand on
// as before, and the physics world is brought up to date as the line would have done it: the order in which a later
// query of the frame reports its colliders follows the tree's shape, and so when the tree was last brought up to date.
bool InteractionBehaviour::Reaches(InteractionHandler& handler, bool allowed) {
    if (!Host()->IsActive()) return false;
    bool blocked = false;
    if (!interactThroughEnvironment) {
        const Ref<LayersManager> layers = MatchLayers();
        const LayerMask scenery =
            layers ? layers->environmentAndTerrain : LayerMask::Of(Layer::Environment, Layer::Terrain);
        const Vector3 from = GetTransform()->Position(), to = handler.TargetPosition();
        // The line ends at the handler's target position, while the distance below is measured to
        // its transform.
        if (allowed && !inInteraction)
            blocked = Physics::CastLine(from, to, QueryFilter(scenery, TriggerMode::Ignore)).has_value();
        else
            Physics::SettleAsLine(from, to);
    }
    if (inInteraction) return false;
    return allowed && !blocked && IsInAvailableDistance(handler.GetTransform()->Position());
}

void InteractionBehaviour::EnableOutline(bool enabled) {
    if (!outlineController) return;
    if (enabled)
        outlineController->EnableOutline();
    else
        outlineController->DisableOutline();
}

// Falls from 1 to 0: with 0.5 of 2 seconds left it gives 0.25. The clamp is needed because the
// last tick can take timeLeft below zero, and a duration of zero gives 0 instead of a division by
// zero.
float InteractionBehaviour::InteractionTimeLeft01() const {
    return interactionTime.value > 0 ? std::clamp(timeLeft / interactionTime.value, 0.f, 1.f) : 0.f;
}

Ref<InteractionHandler> InteractionBehaviour::CurrentInteractionHandler() const {
    if (!currentInteractionHandler)
        Log::Warning(inInteraction ? "Missed InteractionHandler!" : "Not in interaction with someone!");
    return currentInteractionHandler;
}

// The limit itself still counts as in reach.
bool InteractionBehaviour::IsInAvailableDistance(Vector3 position) const {
    return Distance(GetTransform()->Position(), position) <= interactionDistance.value;
}

void InteractionBehaviour::StartInteract(Ref<InteractionHandler> handler) {
    if (inInteraction)
        return Log::Info(DebugUtils::AddColorTag(
            fmt::format("[Interaction Behaviour][{0}] already in interaction with someone!", Name()),
            Color(1, 0.5f, 0.2f, 1)));
    // The handler and the flag are set before the routine starts, so that its hooks find both in
    // place.
    currentInteractionHandler = handler;
    inInteraction = true;
    interactionRoutine = StartRoutine(Interact());
    LoseInteractionAbility();
}

Routine InteractionBehaviour::Interact() {
    timeLeft = interactionTime.value;
    OnStart();
    while (timeLeft > 0) {
        OnUpdate();
        // Time is counted in whole intervals, not measured. With 1 second and an interval of 0.3
        // there are four updates, and the end comes after about 1.2 seconds. The interval must be
        // above zero, or the loop would not finish.
        timeLeft -= updateInterval.value;
        co_await Seconds(updateInterval.value);
    }
    // Cleared before the hook, so that code run by OnEnd no longer finds an interaction in
    // progress. The handler stays set and can still be read there.
    ClearRoutine();
    OnEnd();
}

void InteractionBehaviour::ClearRoutine() {
    interactionRoutine = RoutineHandle();
    inInteraction = false;
}

bool InteractionBehaviour::StopRunning() {
    if (!inInteraction) return false;
    // Stopped before ClearRoutine, which overwrites the handle that is needed for it.
    StopRoutine(interactionRoutine);
    ClearRoutine();
    return true;
}

void InteractionBehaviour::InterruptInteract() {
    if (!StopRunning()) return;
    OnInterruption();
    // Dropped only after the hook, whose listeners may still ask for the handler.
    currentInteractionHandler = nullptr;
}

// Ends early but counts as a completed interaction: OnEnd runs, not OnInterruption, however much
// time was left.
void InteractionBehaviour::StopInteract() {
    if (!StopRunning()) return;
    OnEnd();
    currentInteractionHandler = nullptr;
    LoseInteractionAbility();
}

void InteractionBehaviour::LoseInteractionAbility() { OnLoseInteractionAbility(this); }

void InteractionBehaviour::OnStart() { OnStartInteraction(this); }
void InteractionBehaviour::OnUpdate() { OnUpdateInteraction(this); }
void InteractionBehaviour::OnEnd() { OnEndInteraction(this); }
void InteractionBehaviour::OnInterruption() { OnInterruptInteraction(this); }

// An object that is hidden or goes away, such as an item that someone else picked, ends its interaction.
void InteractionBehaviour::WhenDisabled() { InterruptInteract(); }

void InteractionBehaviour::WhenDestroyed() {
    // Does nothing if WhenDisabled has already broken the interaction off, so the interruption is
    // not reported twice.
    InterruptInteract();
    LoseInteractionAbility();
}

} // namespace Torvane
