/*
 * Maps each kind of hold to the pair of calls that adds it to an actor's part and removes it.
 * PartHold picks the overload by part and token type, calling PutOn from Take and TakeOff from
 * Release. The functions keep no record themselves, so the pairing rests on the hold.
 */
#include "combat/effects/EffectHolds.h"

#include "actors/interaction/InteractionHandler.h"
#include "actors/movement/MovementController.h"
#include "combat/effects/EffectReceiver.h"
#include "spells/controller/SpellController.h"

#include <algorithm>

namespace Torvane {

namespace Holds {

void PutOn(SpellController& target, SpellBlockerId blocker) { target.AddBlockCastModifier(blocker); }

void TakeOff(SpellController& target, SpellBlockerId blocker) { target.RemoveBlockCastModifier(blocker); }

void PutOn(InteractionHandler& target, const MoveForceBlockerRef& blocker) { target.AddInteractionBlocker(blocker); }

void TakeOff(InteractionHandler& target, const MoveForceBlockerRef& blocker) {
    target.RemoveInteractionBlocker(blocker);
}

void PutOn(EffectReceiver& target, const MoveForceBlockerRef& immunity) { target.AddImmunityModifier(immunity); }

void TakeOff(EffectReceiver& target, const MoveForceBlockerRef& immunity) { target.RemoveImmunityModifier(immunity); }

void PutOn(MovementController& target, const SpeedModifier& modifier) { target.AddActorSpeedModifier(modifier); }

void TakeOff(MovementController& target, const SpeedModifier& modifier) { target.RemoveActorSpeedModifier(modifier); }

// One token may enter up to four lists. TakeOff reads the same flags, so the block must not change
// while it is held, or entries stay behind.
void PutOn(MovementController& target, const MoveBlock& block) {
    if (block.walking) AddBlocker(target.actorMoveBlockers, block.token);
    if (block.jumping) AddBlocker(target.jumpBlockers, block.token);
    if (block.pushes) target.AddMovementAddForceBlocker(block.token);
    if (block.motion) target.AddMovementBlocker(block.token);
}

void TakeOff(MovementController& target, const MoveBlock& block) {
    if (block.walking) RemoveBlocker(target.actorMoveBlockers, block.token);
    if (block.jumping) RemoveBlocker(target.jumpBlockers, block.token);
    if (block.pushes) target.RemoveMovementAddForceBlocker(block.token);
    if (block.motion) target.RemoveMovementBlocker(block.token);
}

} // namespace Holds

SpeedModifier ScalingModifier(const void* owner, std::string name, float factor) {
    return {owner, std::move(name),
            [factor](ModifiableFloat& speed) { speed.SetCurrentValue(speed.CurrentValue() * factor); }};
}

// A deceleration of 0.3 leaves 0.7; the lower bound keeps 1.5 from giving a negative speed.
float SlowFactor(float deceleration) { return std::clamp(1 - deceleration, 0.f, 1.f); }

} // namespace Torvane
