#pragma once

#include "engine/maths/Bounds.h"
#include "engine/physics/geometry/Convex.h"
#include "engine/physics/geometry/Visitor.h"

#include <array>
#include <memory>
#include <optional>

class btConcaveShape;

namespace Torvane {

class Mesh;
class TerrainData;

// One-sided triangles, arranged for quick searches. Colliders of the same asset share one.
class TriangleSurface {
public:
    using Corners = std::array<Vector3, 3>;

    // Null if there are no triangles. The middle of a terrain's surface is the origin of its space.
    static std::shared_ptr<TriangleSurface> Of(const Mesh& mesh);
    static std::shared_ptr<TriangleSurface> Of(const TerrainData& terrain);

    virtual ~TriangleSurface() = default;

    Bounds GetBounds() const;
    // Those that do not lie wholly to one side of the box along an axis, in the order of the native search, each
    // with the corners that it gives.
    virtual void VisitTriangles(const Bounds& within, Visitor<const Corners&> visit) const;
    // The touch's distance is a fraction of the way.
    virtual std::optional<Touch> CastLine(Vector3 from, Vector3 to) const = 0;
    virtual btConcaveShape& Native() const = 0;
};

} // namespace Torvane
