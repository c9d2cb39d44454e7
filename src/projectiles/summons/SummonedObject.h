#pragma once

#include "projectiles/spawnables/SpawnableObject.h"

namespace Torvane {

class Animator;
class AnimatorView;
class CapsuleMover;
class EffectReceiver;
class GameMode;
class Health;

// A creature that a spell summons to hunt one target. It thinks only on the peer that spawned it; the others show
// its replicated copy.
class SummonedObject : public SpawnableObject {
public:
    // Known only on the spawning peer.
    Ref<EffectReceiver> target;
    Ref<CapsuleMover> character;
    Ref<Animator> animator;
    Ref<Health> health;
    float dodgeRadians = 0;

    Ref<GameMode> GetGameMode() const;
    void OnNetworkObjectInitialize() override;
    // Before the object is initialised, so the target is in place when that runs.
    virtual void SetTarget(int netId);
    // Its caster cannot hurt it; anybody else makes it flinch.
    void OnModifyImpact(Ref<Health> health, Impact& impact);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void PrepareForGameStart();
    void KillSelf();
    // The common tests of a hunt step: false when the summon has nothing to hunt, and has killed itself.
    bool HasLiveTarget();
    void MoveTo(Vector3 velocity);
    // This frame's swing to the right and, if given, upward, out of the way of shots; it moves the weave on.
    Vector3 Weave(float horizontal, float frequency, float vertical = 0);
    // Sets a trigger of its animator and has it sent with the next regular data, before a transition uses it.
    void SetAnimatorTrigger(const char* name);

private:
    bool waitsForStart = false;
    Ref<AnimatorView> animatorView;
};

} // namespace Torvane
