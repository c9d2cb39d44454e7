#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

// The smoothed frame rate. It starts far too high and settles within some tens of frames.
class FpsCounter : public Component {
public:
    static inline Event<float> FpsUpdated;

    static float Fps();
    static float MillisecondsPerFrame();

private:
    void Update() override;
};

} // namespace Torvane
