/*
 * Sorts the parts into three lists at creation, then switches them all together. Earlier states
 * are not remembered, so Enable also turns on a part that was disabled by other code.
 */
#include "foundation/components/PoolableObject.h"

#include "engine/physics/colliders/Collider.h"
#include "engine/render/components/Renderer.h"

namespace Torvane {

void PoolableObject::WhenCreated() {
    for (const Ref<Component>& part : FindAllInChildren<Component>())
        (part.As<Renderer>() ? renderers : part.As<Collider>() ? colliders : behaviours).push_back(part);
}

void PoolableObject::Enable() {
    SetEnabled(true);
    SetPoolObjectState(true);
}

void PoolableObject::Disable() {
    SetEnabled(false);
    SetPoolObjectState(false);
}

void PoolableObject::SetPoolObjectState(bool state) {
    // Behaviours are switched before renderers and colliders, and parts destroyed since creation
    // are skipped.
    for (const auto* parts : {&behaviours, &renderers, &colliders})
        for (const Ref<Component>& part : *parts)
            if (part) part->SetEnabled(state);
}

} // namespace Torvane
