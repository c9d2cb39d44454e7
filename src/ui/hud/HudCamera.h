#pragma once

#include "engine/core/Ref.h"

namespace Torvane {

class Camera;

// The camera that shows the battle, once its rig has registered; null before that and on a peer without one.
Ref<Camera> BattleCamera();

} // namespace Torvane
