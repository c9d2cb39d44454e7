#pragma once

#include "engine/maths/Curve.h"
#include "engine/scene/Component.h"

namespace Torvane {

class Image;

// The damage zone's warning: its image's alpha pulses along one curve over and over for as long as it is enabled,
// and is cleared when it is disabled. Enabled again, it goes on from where the pulse stood.
class DamageZoneFilter : public Component {
public:
    Ref<Image> targetGraphic;
    Curve fading = Curve::Linear(0, 0, 1, 1);
    float loopTime = 1;

    void Describe(Fields& f) override;
    float TimeLeft() const { return time; }

private:
    void WhenStarted() override { time = loopTime; }
    void Update() override;
    void WhenDisabled() override;
    void SetAlpha(float alpha);

    float time = 0;
};
} // namespace Torvane
