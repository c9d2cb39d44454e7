#pragma once

#include "actors/ActorEntity.h"
#include "foundation/components/IUpdateable.h"
#include "spells/casting/SpellEnums.h"

namespace Torvane {

class EffectReceiver;
class Health;
class Renderer;
class PlayerAimController;
class Spell;
class SpellController;
struct SpellSlot;

// The quick-fire assistant of a touch player: it keeps choosing the nearest visible enemy in front, marks it on the
// ground, and on a quick tap turns the player toward it, fires the tapped slot once it faces it and keeps facing it
// until the spell is done. Bots switch it off.
class PlayerAutoRotateAndShoot : public ActorComponent, public IUpdateable {
public:
    Ref<PlayerAimController> playerAimController;
    float offsetAngle = 10;
    float radius = 10;
    float halfSphereAngle = 90;
    float findTargetDelay = 0.1f;
    Ref<Renderer> currentTargetTelegraph;
    Vector3 sphereOffset{0, 1, 0};
    Ref<Transform> projectorTransform;
    Ref<SpellController> spellController;

    void Describe(Fields& f) override;
    void OnValidate() override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    bool IsShoot() const { return isShoot; }
    bool HasTarget() const { return bool(currentTarget); }
    Ref<EffectReceiver> CurrentTarget() const { return currentTarget; }

    // Starts turning toward the target and firing the slot; false when it cannot, and the slot is cast as usual.
    bool TryShoot(SpellSlot& slotToShoot);
    void StopShoot();
    void Disable();
    // The nearest enemy in sight within the cone in front, or null.
    Ref<EffectReceiver> FindTarget() const;

private:
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void OnSpellEvent(Ref<Spell> spell, SpellEvent spellEvent);
    void ShowTelegraph(bool show);
    // The yaw toward the target, and the flat heading to it.
    float HeadingToTarget(Vector3& heading) const;
    bool FacesTarget(Vector3 heading) const;
    // Turns the forced yaw after the target; with the target gone, stops the shot instead and answers false.
    bool FollowTarget(Vector3& heading);
    static bool CanCast(const SpellSlot& slot);
    Routine FindTargetLoop();
    Routine ShootSequence(Shared<SpellSlot> slot);

    Ref<EffectReceiver> currentTarget;
    Ref<Health> health;
    RoutineHandle findTargetRoutine, shootRoutine;
    bool isShoot = false;
};

} // namespace Torvane
