#pragma once

#include "engine/scene/Component.h"
#include "foundation/components/IUpdateable.h"

#include <vector>

namespace Torvane {

// Drives the updateable components of its object and below, depth first. It finds them once, when it starts:
// those that are inactive then, or come later, or are not driven in this process, are never driven.
class ComponentsUpdater : public Component {
private:
    void WhenStarted() override;
    void Update() override;
    void LateUpdate() override;

    std::vector<Ref<IUpdateable>> updateComponents;
    std::vector<Ref<ILateUpdateable>> lateUpdateComponents;
};

} // namespace Torvane
