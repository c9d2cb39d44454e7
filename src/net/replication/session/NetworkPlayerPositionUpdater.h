#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

// Tells the session where the local player is. It asks nothing of ownership: enable it on the local human alone.
class NetworkPlayerPositionUpdater final : public Component {
    void Update() override;
};

} // namespace Torvane
