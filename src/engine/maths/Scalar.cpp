/*
 * Runs the spring along the x axis of the vector version, so both obey the same rules; the caller
 * keeps velocity between steps.
 */
#include "engine/maths/Scalar.h"

#include "engine/maths/Vector.h"

namespace Torvane {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    Vector3 speed(velocity, 0, 0);
    const Vector3 next =
        SmoothDamp(Vector3(current, 0, 0), Vector3(target, 0, 0), speed, smoothTime, deltaTime, maxSpeed);
    velocity = speed.x;
    return next.x;
}

} // namespace Torvane
