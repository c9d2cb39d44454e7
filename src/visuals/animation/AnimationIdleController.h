#pragma once

#include "engine/scene/Component.h"
#include "foundation/ids/Scenes.h"

#include <vector>

namespace Torvane {

class Animator;
class PlayerController;
class Skin;

// After a while without input, blends the local player's idle into a resting one through "idleSwap"; any input
// brings the plain idle back in the next frame.
class AnimationIdleController : public Component {
public:
    Ref<Animator> animator;
    Ref<Skin> skin;
    float delay = 3, speedSwap = 2;
    // The scenes in which it works.
    std::vector<Scenes> activeScene;

    void Describe(Fields& f) override;
    bool IsHybernating() const { return hybernation; }

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void Update() override;
    template <class T> bool Find(Ref<T>& reference);
    Routine Idle();

    Ref<PlayerController> controller;
    bool hybernation = false;
    RoutineHandle idleRoutine;
};

} // namespace Torvane
