#pragma once

#include "actors/movement/MoveForce.h"
#include "engine/core/Ref.h"
#include "spells/blockers/SpellBlocker.h"

namespace Torvane {

class EffectReceiver;
class InteractionHandler;
class MovementController;
class SpellController;

// Which of the movement controller's lists a blocker token sits in while it holds.
struct MoveBlock {
    MoveForceBlockerRef token;
    // No walking input, no jumps, no new force on the movement, and no motion at all (forces and gravity stop).
    bool walking = false, jumping = false, pushes = false, motion = false;
};

// How each kind of hold goes onto its part and comes off again.
namespace Holds {
void PutOn(SpellController& target, SpellBlockerId blocker);
void TakeOff(SpellController& target, SpellBlockerId blocker);
void PutOn(InteractionHandler& target, const MoveForceBlockerRef& blocker);
void TakeOff(InteractionHandler& target, const MoveForceBlockerRef& blocker);
void PutOn(EffectReceiver& target, const MoveForceBlockerRef& immunity);
void TakeOff(EffectReceiver& target, const MoveForceBlockerRef& immunity);
void PutOn(MovementController& target, const SpeedModifier& modifier);
void TakeOff(MovementController& target, const SpeedModifier& modifier);
void PutOn(MovementController& target, const MoveBlock& block);
void TakeOff(MovementController& target, const MoveBlock& block);
} // namespace Holds

// Something that an effect puts on a part of its actor when it takes hold and takes off when it ends: a cast blocker,
// a blocker token, an immunity token, a speed modifier. The parts' lists count entries, so the effect must take off
// exactly what it put on, once: a hold puts its token on at most once, only where the part is there, and takes it
// off only where it put it. An effect that ended before activating, or whose target lacked the part, therefore
// releases nothing.
template <class Part, class Token> class PartHold {
public:
    void Take(const Ref<Part>& target, Token value) {
        if (part || !target) return;
        part = target;
        token = std::move(value);
        Holds::PutOn(*part, token);
    }

    void Release() {
        if (!part) return;
        Holds::TakeOff(*part, token);
        part = nullptr;
    }

    bool IsHeld() const { return bool(part); }

private:
    Ref<Part> part;
    Token token{};
};

using CastBlockHold = PartHold<SpellController, SpellBlockerId>;
using InteractionBlockHold = PartHold<InteractionHandler, MoveForceBlockerRef>;
using ImmunityHold = PartHold<EffectReceiver, MoveForceBlockerRef>;
using SpeedModifierHold = PartHold<MovementController, SpeedModifier>;
using MoveBlockHold = PartHold<MovementController, MoveBlock>;

// Multiplies the speed that it modifies by `factor`; `owner` and `name` make it the same modifier again on removal.
SpeedModifier ScalingModifier(const void* owner, std::string name, float factor);
// The speed left by a slow: a deceleration of 1 or more stops, a negative one changes nothing.
float SlowFactor(float deceleration);

} // namespace Torvane
