#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <utility>

namespace Torvane::DelayInvoker {

// Calls the method, if there is one, after so much game time, unless the owner has gone by then.
inline void DelayedInvoke(Ref<Component> owner, std::function<void()> method, float delay) {
    if (method) owner->CallAfter(delay, std::move(method));
}

} // namespace Torvane::DelayInvoker
