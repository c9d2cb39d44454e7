#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class LevitationMoveForce;
class Movement;
class MovementController;

// Lets an airborne player glide down slowly while holding the control; damage ends it and bans it for a while.
// Its timed steps run on the movement controller.
class LevitationModule : public Object {
public:
    Event<bool> OnLevitation;
    RemoteSettableFloat levitationSpeed{"levitation_speed", 0.5f};
    RemoteSettableFloat levitationMaxSpeed{"levitation_max_speed", 0.6f};
    RemoteSettableFloat levitationSpeedIncrease{"levitation_speed_increase", 0.03f};
    RemoteSettableFloat levitationDamageBanDuration{"levitation_damage_ban_duration", 5};
    RemoteSettableFloat levitationPreparationDuration{"levitation_preparation_duration", 2};

    void Describe(Fields& f);

    void Init(Ref<Movement> movement, Ref<MovementController> movementController);
    void LevitationPressed();
    void LevitationUnpressed();
    bool IsLevitating() const { return levitationForceAdded; }
    bool AllowLevitate() const { return allowLevitate; }

private:
    friend class MovementController;

    Routine Preparation();
    Routine Ban();
    void OnGrounded(bool isGrounded);
    void DamageBan();

    float lastLevitationSpeed = 0.5f;
    Ref<Movement> movement;
    Ref<MovementController> movementController;
    bool levitationForceAdded = false;
    bool allowLevitate = true;
    RoutineHandle preparationCoroutine;
};

} // namespace Torvane
