#pragma once

#include "engine/maths/Vector.h"

namespace Torvane {

// An axis-aligned box, given by its centre and its whole size.
struct Bounds {
    Vector3 center, size;

    static Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) / 2.f, max - min}; }

    Vector3 Extents() const { return size / 2.f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }

    bool Contains(Vector3 point) const { return Intersects({point, {}}); }
    bool Intersects(const Bounds& other) const {
        return glm::all(glm::lessThanEqual(glm::abs(center - other.center), Extents() + other.Extents()));
    }
    Vector3 ClosestPoint(Vector3 point) const { return glm::clamp(point, Min(), Max()); }

    // Grows the box to hold the point or the other box.
    void Include(Vector3 point) { Include(Bounds{point, {}}); }
    void Include(const Bounds& other) {
        *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
    }

    // The box around this one once it is transformed.
    Bounds Transformed(const Matrix4& affine) const {
        const Vector4 reach =
            glm::abs(affine[0]) * size.x + glm::abs(affine[1]) * size.y + glm::abs(affine[2]) * size.z;
        return {MultiplyPoint(affine, center), Vector3(reach)};
    }

    bool operator==(const Bounds&) const = default;
};

} // namespace Torvane
