#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

// The base of everything that comes from a pool. Between uses it stays active, with its parts disabled.
// A subclass's `WhenCreated`, `Enable` and `Disable` call these first.
class PoolableObject : public Component {
public:
    virtual void Enable();
    virtual void Disable();

protected:
    // Notes the parts on active objects; parts that come later are never switched.
    void WhenCreated() override;
    void SetPoolObjectState(bool state);

private:
    std::vector<Ref<Component>> behaviours, renderers, colliders;
};

} // namespace Torvane
