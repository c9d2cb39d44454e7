#pragma once

#include "engine/maths/Vector.h"
#include "foundation/components/PoolableObject.h"

namespace Torvane {

class ParticleEmitter;
class PlayerController;
class SpawnableObject;

// The pooled look of a spell-created object in two colours: the ally one for the local player's own objects and his
// squad's, the enemy one for everybody else's.
class ParticleSystemSquadVariant : public PoolableObject {
public:
    Ref<ParticleEmitter> allyVariant, enemyVariant;
    Ref<Transform> targetTransform;
    Vector3 targetScale{1};

    void Describe(Fields& f) override;

    void Enable() override;
    void Disable() override;

private:
    void ResetScale();

    Ref<SpawnableObject> spawnableObject;
    Ref<PlayerController> localPlayer;
};

} // namespace Torvane
