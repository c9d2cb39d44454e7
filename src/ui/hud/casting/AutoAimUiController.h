#pragma once

#include "combat/impacts/Impact.h"
#include "engine/ui/events/PointerEvent.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "spells/casting/SpellEnums.h"

namespace Torvane {

class CancelCastOnStartPositionUi;
class FloatingElement;
class Health;
class PlayerAutoRotateAndShoot;
class ProjectorController;
class Spell;
class SpellAimer;
class SpellDraggable;

// Drives a spell button whose spell aims by itself: a quick tap turns the player to the nearest foe and fires, a
// longer hold shows the marker and aims by the button's stick.
class AutoAimUiController : public Component, public PressHandler {
public:
    RemoteSettableFloat tapDurationTime{"tap_duration", 0.1f};
    Ref<FloatingElement> floatingElement;
    Ref<SpellDraggable> spellDraggable;
    Ref<CancelCastOnStartPositionUi> cancelCast;

    void Describe(Fields& f) override;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void UpdateSpell(Ref<Spell> spell);
    void UpdatePosition();
    void OnSpellEvent(SpellEvent spellEvent);
    void StopHoldOnDeath(Ref<Health> target, ImpactSourceRef source);
    bool IsActive() const { return isActive; }
    bool IsTaped() const { return isTaped; }
    bool IsHolding() const { return isHolding; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void StopWaitingForPlayer();
    Routine Tap();
    void AutoShot();
    void Press();
    void Release();
    void BlockTelegraph(bool blocked);

    bool isTaped = false, isHolding = false, isActive = false;
    Ref<PlayerAutoRotateAndShoot> playerAutoShoot;
    Ref<SpellAimer> currentSpellAimer;
    Ref<ProjectorController> spellProjectorController;
    Ref<Spell> connectedSpell;
    Ref<Health> playerHealth;
    RoutineHandle tapRoutine;
    Subscription waitingForPlayer = Subscription::None;
};

} // namespace Torvane
