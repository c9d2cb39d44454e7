#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <string>

namespace Torvane {

class Animator;
class SpawnableObject;

// The base of the special collision parts of spell-created and match objects.
class UniqueCollision : public Component {};

// The dome of a shield: as large as its range, and fading out just before its life ends.
class ArcShieldCollision : public UniqueCollision {
public:
    Ref<SpawnableObject> spawnableObject;
    Ref<Animator> animator;
    std::string fadeAnimationName = "fade";
    float fadeAnimationTime = 0.4f;
    RemoteSettableFloat range{"range", 10};

    void Describe(Fields& f) override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void Active(Ref<SpawnableObject> spawned);
    Routine Fade(float delay);
};

} // namespace Torvane
