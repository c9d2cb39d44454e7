/*
 * Keeps the list of interactions that an actor is offered, and follows the one that it runs. A
 * countdown leads to a scan, which compares what the aim ray and the nearby items yield with the
 * list so far, and offers or withdraws the difference. The newest offer takes the outline, and the
 * outlined one is what a request starts. The running interaction's events are passed on as the
 * handler's own, and its end or interruption clears `currentInteraction`. Offers and the run are
 * separate state: withdrawing an offer does not stop a run.
 */
#include "actors/interaction/InteractionHandler.h"

#include "actors/aim/TargetDetection.h"
#include "actors/interaction/InteractionBehaviour.h"
#include "engine/physics/colliders/Collider.h"
#include "match/MatchHubs.h"
#include "server/ServerMode.h"
#include "shell/data/LayersManager.h"
#include "visuals/skins/SnapPoint.h"

#include <algorithm>

namespace Torvane {

REGISTER(InteractionHandler);

void InteractionHandler::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("updateInterval", updateInterval);
    f("aoeInteractionDistance", aoeInteractionDistance);
    f("checkAoeInteraction", checkAoeInteraction);
    f("raycastDetector", raycastDetector);
    f("snapController", snapController);
}

void InteractionHandler::OnValidate() {
    if (!raycastDetector) raycastDetector = FindComponent<RaycastDetector>();
    if (!snapController) snapController = FindComponent<SnapController>();
}

void InteractionHandler::DescribeOperations(Operations& op) {
    ActorComponent::DescribeOperations(op);
    op("TryInteract", &InteractionHandler::TryInteract);
    op("InterruptInteract", &InteractionHandler::InterruptInteract);
}

void InteractionHandler::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    updateIntervalTimeLeft = updateInterval;
}

float InteractionHandler::InteractionProgress() const {
    return currentInteraction ? currentInteraction->InteractionTimeLeft01() : 0;
}

Vector3 InteractionHandler::TargetPosition() const {
    const Ref<Transform> center =
        snapController ? snapController->GetSpanPointTransform(SnapPointType::Center) : nullptr;
    return center ? center->Position() : GetTransform()->Position() + Vector3(0, 1, 0);
}

void InteractionHandler::UpdateComponent() {
    if (!HasExecutionPermission()) return;
    updateIntervalTimeLeft -= Time::Delta();
    if (updateIntervalTimeLeft >= 0) return;
    // The overshoot is dropped, not carried over: with an interval of 0.3 and frames of 0.016, the
    // 19th frame reaches -0.004, scans, and the count restarts from 0.3.
    updateIntervalTimeLeft = updateInterval;
    CheckAvailableInteractions();
}

bool InteractionHandler::IsOffered(const Ref<InteractionBehaviour>& interaction) const {
    return std::ranges::find(availableInteractions, interaction) != availableInteractions.end();
}

// An interaction already listed is only struck off the lost list, so finding it again adds no
// second subscription or event. One that no longer admits this handler stays on that list.
void InteractionHandler::Offer(const Ref<InteractionBehaviour>& interaction) {
    if (!interaction || !interaction->CanInteractWith(*this)) return;
    if (IsOffered(interaction))
        std::erase(lostInteractionsOnThisFrame, interaction);
    else
        StartOffering(interaction);
}

void InteractionHandler::CheckAvailableInteractions() {
    // Each offer counts as lost until this scan finds it again. With A and B listed and a scan
    // that finds B and C, B is struck off, C is newly offered, and A remains to be withdrawn.
    lostInteractionsOnThisFrame = availableInteractions;
    // Without a hit the nearby items are withdrawn too, as their search comes after this return.
    if (!raycastDetector || !raycastDetector->IsHit()) return StopOfferingAll();
    // A dedicated instance plays only its bots' handlers, and a bot never asks to interact: what they would offer
    // would only light outlines and hints that no screen shows. The ask for the aim ray's hits above stays, since it
    // casts the ray at this point of the frame for whoever reads the hits next, such as a spell that aims.
    if (ServerMode::IsDedicatedServer()) return;
    if (checkAoeInteraction) {
        const Ref<LayersManager> layers = MatchLayers();
        const LayerMask items = layers ? layers->items : LayerMask::Of(20);
        const Vector3 position = GetTransform()->Position();
        Physics::Overlap(Convex::Sphere(position, aoeInteractionDistance), found, QueryFilter(items));
        Ref<InteractionBehaviour> best;
        // Also the limit for the first candidate. Interactions in reach at 4, 2 and 3 leave the
        // one at 2: 4 beats 100, 2 beats 4, and 3 is skipped before its component is looked up.
        float bestDistance = 100;
        for (const Ref<Collider>& collider : found) {
            const float distance = Distance(collider->GetTransform()->Position(), position);
            if (distance >= bestDistance) continue;
            const Ref<InteractionBehaviour> interaction = collider->FindComponent<InteractionBehaviour>();
            if (interaction && interaction->IsInAvailableDistance(position)) {
                best = interaction;
                bestDistance = distance;
            }
        }
        // Comes before the aimed ones, so that a newly aimed interaction takes the outline from a
        // nearby item offered in the same scan.
        Offer(best);
    }
    for (const PhysicsHit& hit : std::vector(raycastDetector->LastHits())) {
        if (!hit.collider) continue;
        // The collider may sit on a child of the object that holds the interaction, so the
        // ancestors are asked as well.
        for (Ref<SceneObject> object = hit.collider->Host(); object; object = object->Parent())
            for (const Ref<InteractionBehaviour>& interaction : object->FindComponents<InteractionBehaviour>())
                Offer(interaction);
    }
    for (const Ref<InteractionBehaviour>& lost : std::vector(lostInteractionsOnThisFrame)) StopOffering(lost);
}

void InteractionHandler::StartOffering(const Ref<InteractionBehaviour>& interaction) {
    interaction->OnLoseInteractionAbility.Add(this, &InteractionHandler::StopOffering);
    if (currentOutlinedInteraction) currentOutlinedInteraction->EnableOutline(false);
    currentOutlinedInteraction = interaction;
    interaction->EnableOutline(true);
    availableInteractions.push_back(interaction);
    OnAvailableInteractionFounded(currentOutlinedInteraction);
}

// Takes the reference by value, since one into the list would change under the erase below.
// Afterwards the outline goes to the oldest offer left, even if the lost one did not have it: with
// A, B and C listed and C outlined, losing B outlines A.
void InteractionHandler::StopOffering(Ref<InteractionBehaviour> interaction) {
    if (!interaction) {
        std::erase_if(availableInteractions, [](const auto& offered) { return !offered; });
        return;
    }
    interaction->OnLoseInteractionAbility.Remove(this, &InteractionHandler::StopOffering);
    interaction->EnableOutline(false);
    if (IsOffered(interaction)) {
        std::erase(availableInteractions, interaction);
        OnAvailableInteractionLost(interaction);
    }
    if (!availableInteractions.empty()) {
        if (currentOutlinedInteraction) currentOutlinedInteraction->EnableOutline(false);
        currentOutlinedInteraction = availableInteractions.front();
        currentOutlinedInteraction->EnableOutline(true);
    } else if (currentOutlinedInteraction == interaction) {
        currentOutlinedInteraction = nullptr;
    }
}

void InteractionHandler::StopOfferingAll() {
    // Walks a copy, as each call erases from the list.
    for (const Ref<InteractionBehaviour>& interaction : std::vector(availableInteractions)) StopOffering(interaction);
    availableInteractions.clear();
}

void InteractionHandler::TryInteract() {
    // The blockers are asked about here and not in `StartInteract`, so a direct call to that one
    // passes them by.
    if (IsInInteraction() || !HasAvailableInteractions() || IsInteractionBlocked()) return;
    StartInteract(currentOutlinedInteraction);
}

bool InteractionHandler::StartInteract(Ref<InteractionBehaviour> interaction) {
    // Asked again, since the offer dates from an earlier scan and the conditions may have changed.
    if (!interaction || !interaction->CanInteractWith(*this)) return false;
    StopListening();
    // `StopListening` removes the relays by position, so this order of start, update, interrupt
    // and end has to match its indices.
    relays.push_back(interaction->OnStartInteraction.Add(
        this, [this](Ref<InteractionBehaviour> running) { OnStartInteraction(running); }));
    relays.push_back(interaction->OnUpdateInteraction.Add(
        this, [this](Ref<InteractionBehaviour> running) { OnUpdateInteraction(running); }));
    relays.push_back(interaction->OnInterruptInteraction.Add(this, [this](Ref<InteractionBehaviour> running) {
        // Comes before the event is passed on, so that listeners find nothing running and can
        // start another interaction; clearing afterwards would wipe out the new one.
        StopListening();
        OnInterruptInteraction(running);
    }));
    relays.push_back(interaction->OnEndInteraction.Add(this, [this](Ref<InteractionBehaviour> running) {
        StopListening();
        OnEndInteraction(running);
    }));
    // Set before the start, so that a listener told from within that call already sees the
    // interaction as running, and an immediate end still clears it.
    currentInteraction = interaction;
    interaction->StartInteract(this);
    return true;
}

void InteractionHandler::StopListening() {
    if (currentInteraction) {
        const Ref<InteractionBehaviour> listened = currentInteraction;
        listened->OnStartInteraction.Remove(relays.size() > 0 ? relays[0] : Subscription::None);
        listened->OnUpdateInteraction.Remove(relays.size() > 1 ? relays[1] : Subscription::None);
        listened->OnInterruptInteraction.Remove(relays.size() > 2 ? relays[2] : Subscription::None);
        listened->OnEndInteraction.Remove(relays.size() > 3 ? relays[3] : Subscription::None);
    }
    relays.clear();
    currentInteraction = nullptr;
}

void InteractionHandler::InterruptInteract() {
    // The relay of the interruption clears `currentInteraction`, not this call.
    if (currentInteraction) currentInteraction->InterruptInteract();
}

void InteractionHandler::StopInteract() {
    if (currentInteraction) currentInteraction->StopInteract();
}

void InteractionHandler::WhenDisabled() {
    StopOfferingAll();
    InterruptInteract();
}

} // namespace Torvane
