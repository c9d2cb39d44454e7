#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/maths/Vector.h"

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <optional>
#include <utility>
#include <vector>

namespace Torvane {

class NavMesh;

// The working memory for searching one mesh, which all its walkers share.
struct NavSearch : Object {
    explicit NavSearch(Ref<NavMesh> mesh);

    // The nearest polygon within reach on each axis, or 0, and the nearest point on it.
    std::pair<dtPolyRef, Vector3> Nearest(Vector3 point, Vector3 reach) const;

    Ref<NavMesh> mesh;
    dtNavMeshQuery query;
    dtQueryFilter filter;
    std::vector<dtPolyRef> path;
};

// A walker's place on the mesh, and the polygons that lead from there to its destination.
class NavRoute {
public:
    // The level way to the next corner.
    struct Leg {
        Vector3 way;
        bool isLast;
    };

    NavRoute();

    // Finds the walker where it now stands, and plans again if that is far from where it was. False off the mesh.
    bool Locate(Ref<NavSearch> on, Vector3 position);
    bool IsLocated() const { return search && corridor.getFirstPoly() != 0; }
    void Forget();

    // These need a located walker.
    bool Plan(Vector3 to);
    Leg NextLeg();
    // Slides along the mesh's edges, and returns the new position.
    Vector3 Advance(Vector3 way);

private:
    Vector3 Position() const;

    Ref<NavSearch> search;
    dtPathCorridor corridor;
    std::optional<Vector3> destination;
    bool cutShort = false;
};

} // namespace Torvane
