#pragma once

#include "combat/impacts/Impact.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class Collider;
class EffectBase;
class EffectReceiver;
class Health;

// A trigger volume that gives its effects, from the environment, to the actors that stand in it, once a `hitDelay`.
// Each peer runs it for the actors that it owns.
class HitBox : public Component, public TriggerListener {
public:
    RemoteSettableFloat hitDelay{"hitDelay", 1};
    std::vector<Ref<EffectBase>> effects;
    std::vector<Ref<EffectReceiver>> targets;
    Ref<Collider> hitCollider;

    void Describe(Fields& f) override;
    void WhenTriggerEntered(Ref<Collider> other) override;
    void WhenTriggerExited(Ref<Collider> other) override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    Routine Applying();
    void RemoveTarget(const Ref<EffectReceiver>& receiver);
    void OnTargetDied(Ref<Health> died, ImpactSourceRef source);

    RoutineHandle applying;
};

} // namespace Torvane
