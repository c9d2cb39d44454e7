/*
 * Answers each call with a fresh physics ray and keeps no result.
 */
#include "foundation/components/HillChecker.h"

#include "engine/physics/Physics.h"

namespace Torvane {

REGISTER(HillChecker);

void HillChecker::Describe(Fields& f) {
    f("raycastLength", raycastLength);
    f("layerMask", layerMask);
}

bool HillChecker::OnHill() const {
    // A hit counts only within raycastLength and on a layer in layerMask.
    return Physics::CastRay({GetTransform()->Position(), -GetTransform()->Up()}, raycastLength, layerMask).has_value();
}

} // namespace Torvane
