#pragma once

#include "engine/physics/geometry/BulletMaths.h"
#include "engine/physics/geometry/TriangleSurface.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <optional>

namespace Torvane {

// The nearest front face that the native search of a triangle shape meets along the line from `from` to `to`.
template <class NativeShape> std::optional<Touch> NativeNearestFront(NativeShape& shape, Vector3 from, Vector3 to) {
    struct NearestFront : btTriangleRaycastCallback {
        NearestFront(Vector3 from, Vector3 to)
            : btTriangleRaycastCallback(ToBullet(from), ToBullet(to), kF_FilterBackfaces) {}

        btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
            touch = Touch{fraction, FromBullet(m_from.lerp(m_to, fraction)), FromBullet(normal)};
            return fraction;
        }

        std::optional<Touch> touch;
    } nearest(from, to);
    shape.performRaycast(&nearest, ToBullet(from), ToBullet(to));
    return nearest.touch;
}

} // namespace Torvane
