#pragma once

#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class Chest;
class ParticleEmitter;

// A chest that falls from the sky at a steady speed until it rests on the ground. Each peer runs the same fall from
// the spawn position.
class Airdrop : public Component {
public:
    RemoteSettableFloat fallingSpeed{"falling_speed", 10};
    RemoteSettableFloat lightDuration{"light_duration", 15};
    Ref<ParticleEmitter> effect;
    LayerMask environmentLayerMansk;
    Ref<Chest> chest;
    Event<> OnAirdropLand;
    bool moving = false;
    float chestHeight = 0;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void OnLanding();
    void DestroySelf() { Host()->Destroy(); }

private:
    void WhenStarted() override;
    void Update() override;
    Routine RemoveLight();

    std::vector<PhysicsHit> hits;
};

} // namespace Torvane
