/*
 * Keeps a walker's place on the mesh in step with its object and leads it to its destination.
 * Locate comes first, and Plan, NextLeg and Advance work from the place it found; the corridor
 * holds that place and the polygons ahead. The NavSearch is shared between walkers, so its path
 * buffer holds good only within one Plan.
 */
#include "engine/navigation/NavRoute.h"

#include "engine/maths/Bounds.h"
#include "engine/navigation/NavMesh.h"

#include <glm/gtc/type_ptr.hpp>
#include <tuple>

namespace Torvane {

namespace {

constexpr int SearchNodes = 65535, LongestPath = 2048;
constexpr Vector3 StandingReach{2, 2, 2};
// Tried in turn until one finds a polygon: close by, then wider, then far up and down, then both.
constexpr Vector3 DestinationReaches[] = {StandingReach, {8, 4, 8}, {2, 1000, 2}, {32, 1000, 32}};
// A walker that is nearer than this to its place on the mesh has not been carried off.
constexpr float StrayDistance = 0.25f;
constexpr float ShortcutRange = 30;

Vector3 LevelWay(Vector3 from, Vector3 to) { return {to.x - from.x, 0, to.z - from.z}; }

} // namespace

// One less than the corridor's capacity, so that a full path still fits.
NavSearch::NavSearch(Ref<NavMesh> mesh) : mesh(mesh), path(LongestPath - 1) {
    query.init(&mesh->Native(), SearchNodes);
}

std::pair<dtPolyRef, Vector3> NavSearch::Nearest(Vector3 point, Vector3 reach) const {
    dtPolyRef polygon = 0;
    Vector3 nearest;
    if (IsFinite(point)) query.findNearestPoly(&point.x, &reach.x, &filter, &polygon, &nearest.x);
    // The search goes by the polygons' bounding boxes.
    return {Bounds{point, 2.f * reach}.Contains(nearest) ? polygon : 0, nearest};
}

NavRoute::NavRoute() {
    corridor.init(LongestPath);
    Forget();
}

Vector3 NavRoute::Position() const { return glm::make_vec3(corridor.getPos()); }

void NavRoute::Forget() {
    const Vector3 nowhere;
    corridor.reset(0, &nowhere.x);
    destination.reset();
}

bool NavRoute::Locate(Ref<NavSearch> on, Vector3 position) {
    const auto isThere = [&] {
        return Magnitude(LevelWay(Position(), position)) < StrayDistance &&
               std::abs(Position().y - position.y) < StandingReach.y;
    };
    // The cheap case slides the corridor to the walker. If an edge holds it back by 0.25 or more,
    // or the search is a new one, the walker is looked up afresh and its route planned again.
    if (IsLocated() && on == search && IsFinite(position)) {
        if (LevelWay(Position(), position) != Vector3()) corridor.movePosition(&position.x, &on->query, &on->filter);
        if (isThere()) return true;
    }
    search = on;
    if (!search) return false;
    const auto [polygon, nearest] = search->Nearest(position, StandingReach);
    corridor.reset(polygon, &nearest.x);
    if (polygon != 0 && destination) Plan(*destination);
    return polygon != 0;
}

bool NavRoute::Plan(Vector3 to) {
    dtNavMeshQuery& query = search->query;
    dtPolyRef goal = 0;
    Vector3 target;
    for (const Vector3& reach : DestinationReaches) {
        if (goal == 0) std::tie(goal, target) = search->Nearest(to, reach);
    }
    if (goal == 0) return false;

    std::vector<dtPolyRef>& path = search->path;
    int length = 0;
    const dtStatus status = query.findPath(corridor.getFirstPoly(), goal, corridor.getPos(), &target.x, &search->filter,
                                           path.data(), &length, int(path.size()));
    if (length == 0) return false;
    // The path stops short of the goal, because that is out of reach or the search hit a limit, so
    // the target moves onto the last polygon.
    if (path[length - 1] != goal) {
        const Vector3 unreached = target;
        query.closestPointOnPoly(path[length - 1], &unreached.x, &target.x, nullptr);
    }
    corridor.setCorridor(&target.x, path.data(), length);
    // The point asked for, not the target found, so that a later plan can come closer.
    destination = to;
    cutShort = dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    return true;
}

NavRoute::Leg NavRoute::NextLeg() {
    // On the last polygon of a path that filled the buffer, the next stretch is planned from here.
    if (cutShort && corridor.getPathCount() == 1) Plan(*destination);

    constexpr int MaxCorners = 3;
    Vector3 corners[MaxCorners];
    uint8_t flags[MaxCorners];
    dtPolyRef polygons[MaxCorners];
    const int count = corridor.findCorners(&corners[0].x, flags, polygons, MaxCorners, &search->query, &search->filter);
    if (count == 0) return {{}, true};
    // The search follows the middles of polygon edges, which leaves corners that can be cut.
    if (count > 1) corridor.optimizePathVisibility(&corners[1].x, ShortcutRange, &search->query, &search->filter);
    // The end of a cut path is no arrival, so the agent does not brake there.
    return {LevelWay(Position(), corners[0]), (flags[0] & DT_STRAIGHTPATH_END) != 0 && !cutShort};
}

Vector3 NavRoute::Advance(Vector3 way) {
    const Vector3 to = Position() + way;
    corridor.movePosition(&to.x, &search->query, &search->filter);
    return Position();
}

} // namespace Torvane
