#pragma once

#include "actors/ActorEntity.h"
#include "actors/movement/MoveForce.h"
#include "foundation/components/IUpdateable.h"

#include <vector>

namespace Torvane {

class Collider;
class InteractionBehaviour;
class RaycastDetector;
class SnapController;

// The part of a player through which it starts timed interactions. A few times a second it gathers what the actor
// aims at (and, if asked, the nearest interactable item around it), outlines one, and starts that one on request.
// Dashes and shields hold it back with tokens of their own: no interaction starts while any is in
// `interactionBlockers`.
class InteractionHandler : public ActorComponent, public IUpdateable {
public:
    Event<Ref<InteractionBehaviour>> OnAvailableInteractionFounded, OnAvailableInteractionLost, OnStartInteraction,
        OnUpdateInteraction, OnInterruptInteraction, OnEndInteraction;
    float updateInterval = 0.3f;
    float aoeInteractionDistance = 5;
    bool checkAoeInteraction = false;
    // In the order that they were offered.
    std::vector<Ref<InteractionBehaviour>> availableInteractions;
    MoveForceBlockers interactionBlockers;
    Ref<RaycastDetector> raycastDetector;
    Ref<InteractionBehaviour> currentInteraction;
    Ref<InteractionBehaviour> currentOutlinedInteraction;
    float updateIntervalTimeLeft = 0.3f;
    Ref<SnapController> snapController;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void OnNetworkObjectInitialize() override;
    void DescribeOperations(Operations& op) override;

    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    bool HasAvailableInteractions() const { return !availableInteractions.empty(); }
    bool IsInInteraction() const { return bool(currentInteraction); }
    // 1 when it starts, 0 when it ends.
    float InteractionProgress() const;
    Vector3 TargetPosition() const;

    bool IsInteractionBlocked() const { return !interactionBlockers.empty(); }
    void AddInteractionBlocker(const MoveForceBlockerRef& blocker) { AddBlocker(interactionBlockers, blocker); }
    void RemoveInteractionBlocker(const MoveForceBlockerRef& blocker) { RemoveBlocker(interactionBlockers, blocker); }

    // The player's interact command.
    void TryInteract();
    bool StartInteract(Ref<InteractionBehaviour> interaction);
    void InterruptInteract();
    void StopInteract();
    void CheckAvailableInteractions();

private:
    void WhenDisabled() override;
    void StartOffering(const Ref<InteractionBehaviour>& interaction);
    void StopOffering(Ref<InteractionBehaviour> interaction);
    void StopOfferingAll();
    void Offer(const Ref<InteractionBehaviour>& interaction);
    void StopListening();
    bool IsOffered(const Ref<InteractionBehaviour>& interaction) const;

    std::vector<Ref<InteractionBehaviour>> lostInteractionsOnThisFrame;
    std::vector<Subscription> relays;
    std::vector<Ref<Collider>> found;
};

} // namespace Torvane
