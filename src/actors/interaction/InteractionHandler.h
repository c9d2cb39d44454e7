#pragma once

#include "actors/ActorEntity.h"
#include "actors/movement/MoveForce.h"

namespace Torvane {

// The part of a player through which it starts timed interactions. Dashes and shields hold it back with tokens of
// their own: no interaction starts while any is in `interactionBlockers`.
class InteractionHandler : public ActorComponent {
public:
    MoveForceBlockers interactionBlockers;

    bool IsInteractionBlocked() const { return !interactionBlockers.empty(); }
    void AddInteractionBlocker(const MoveForceBlockerRef& blocker) { AddBlocker(interactionBlockers, blocker); }
    void RemoveInteractionBlocker(const MoveForceBlockerRef& blocker) { RemoveBlocker(interactionBlockers, blocker); }
};

} // namespace Torvane
