#pragma once

#include "engine/core/Shared.h"

#include <vector>

namespace Torvane {

// A marker that its owner puts into a blocker list: the list blocks while it holds any, and counts each entry, so
// every owner takes out only its own.
struct MoveForceBlocker {};
using MoveForceBlockerRef = Shared<MoveForceBlocker>;
using MoveForceBlockers = std::vector<MoveForceBlockerRef>;

} // namespace Torvane
