#pragma once

#include "engine/maths/Curve.h"
#include "engine/maths/Gradient.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class Light;
class PlayerController;

// A lantern's flame: its lights flicker along a looping curve and colour, and go out while the local player is
// farther than the square root of `sqrCullRange`, which it checks every `cullPeriod` seconds.
class LaternControl : public Component {
public:
    float sqrCullRange = 1600;
    float cullPeriod = 0.5f;
    float loopDuration = 2;
    Curve intensity = Curve::Linear(0, 1, 1, 1);
    Gradient color;
    std::vector<Ref<Light>> lights;

    void Describe(Fields& f) override;

    bool IsCulled() const { return culled; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> player);

    Ref<PlayerController> localPlayer;
    bool waiting = false;
    float cullTime = 0, blinkTime = 0;
    bool culled = false;
};

} // namespace Torvane
