#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

namespace Torvane {

// Gives the view its motion when the camera arrives at a snap point in a new mode.
class BaseCamState : public Component {
public:
    virtual void Trigger(Ref<Transform> target, LayerMask mask) = 0;
};

} // namespace Torvane
