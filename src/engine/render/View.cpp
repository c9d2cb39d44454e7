/*
 * Turns a view into a clip matrix, and that matrix into six planes against which boxes are tested.
 */
#include "engine/render/View.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Torvane {

Matrix4 View::WorldToClip() const {
    // The perspective projection wants its extent on the near plane, while halfSize is given at
    // depth 1.
    const Vector2 half = halfSize * (orthographic ? 1 : nearClip);
    const Matrix4 projection = orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                                            : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
    const Quaternion toView = Inverse(rotation);
    return projection * ComposeMatrix(toView * -position, toView);
}

Frustum::Frustum(const View& view) {
    // A point is inside when -w <= x <= w, and likewise for y and z, so each plane is the last row
    // plus or minus another. The planes are not normalized; only the sign of a result counts.
    const Matrix4 rows = glm::transpose(view.WorldToClip());
    for (int axis = 0; axis < 3; ++axis) {
        planes[2 * axis] = rows[3] + rows[axis];
        planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds) const {
    const Vector3 extents = bounds.Extents();
    for (const Vector4& plane : planes) {
        const Vector3 normal(plane);
        // Tests the corner farthest along the normal: a centre 3 behind the plane with a reach of
        // 2 gives -1, which is outside.
        if (Dot(normal, bounds.center) + plane.w + Dot(glm::abs(normal), extents) < 0) return false;
    }
    return true;
}

} // namespace Torvane
