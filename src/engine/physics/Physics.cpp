/*
 * Answers ray, sweep and overlap queries from the physics world's collider tree. Rays and sweeps
 * walk it along a path through `VisitHits`, which filters the colliders and then tests their exact
 * shapes; overlaps walk it by bounds. A path query's length is shared by reference, so a visitor
 * that has enough hits can shorten the rest of the search. Hits come in the tree's order, and the
 * public functions sort them or keep the nearest.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <utility>

namespace Torvane::Physics {

namespace {

// Gives a query of infinite length a finite end.
constexpr float LongestQuery = 1e6f;

using HitVisitor = Visitor<const PhysicsHit&>;

// The collider must be on a wanted layer, triggers count only on request, and whatever lies inside
// `passing` is ignored.
bool Sees(const QueryFilter& filter, const Collider& collider) {
    return filter.layers.Contains(collider.GetLayer()) &&
           (filter.triggers == TriggerMode::Hit || !collider.IsTrigger()) &&
           (!filter.passing || !collider.Host()->IsInside(filter.passing));
}

// Whether a query along the path walks the tree at all, which first brings the moved colliders into it.
bool Searches(const Ray& path, Vector3 extents, float length) {
    // A NaN length fails the comparison and is refused like a negative one, while 0 is still
    // searched.
    return length >= 0 && IsFinite(path.origin) && IsFinite(path.direction) && IsFinite(extents);
}

// Reports what `test` finds on each collider near the path. The visitor may shorten `length`.
template <class Test>
void VisitHits(const Ray& path, Vector3 extents, float& length, const QueryFilter& filter, HitVisitor visit,
               const Test& test) {
    // With `length` as the first argument a NaN survives the minimum, so that `Searches` can
    // refuse it.
    length = std::min(length, LongestQuery);
    if (!Searches(path, extents, length)) return;
    World::Get<PhysicsWorld>().Colliders().VisitAlong(path, extents, length, filter.layers, [&](Collider& collider) {
        if (!Sees(filter, collider)) return;
        if (const std::optional<Touch> touch = test(collider.Shape())) {
            visit({&collider, touch->point, touch->normal, touch->distance});
        }
    });
}

void VisitRayHits(const Ray& given, float& length, const QueryFilter& filter, HitVisitor visit) {
    const Ray ray(given.origin, given.direction);
    if (ray.direction == Vector3()) return;
    // The test captures `length` by reference and so casts only as far as the hits found until
    // then still allow.
    VisitHits(ray, {}, length, filter, visit, [&](const WorldShape& shape) { return shape.CastRay(ray, length); });
}

enum class StartOverlaps { Ignore, Report };

void VisitSweepHits(const Convex& volume, Vector3 direction, float& length, const QueryFilter& filter,
                    StartOverlaps overlaps, HitVisitor visit) {
    const Bounds bounds = volume.GetBounds();
    // The path starts at the centre of the bounds, not at the volume's origin, to match the
    // extents that the walk uses.
    const Ray path(bounds.center, direction);
    // Without a direction the query goes on at length 0 instead of returning, so that overlaps at
    // the start can still be reported.
    if (path.direction == Vector3()) length = 0;
    VisitHits(path, bounds.Extents(), length, filter, visit, [&](const WorldShape& shape) -> std::optional<Touch> {
        if (!shape.Overlaps(volume)) return shape.Sweep(volume, path.direction, length);
        if (overlaps == StartOverlaps::Ignore) return std::nullopt;
        // There is no single point of contact, so the hit has distance 0, an empty point and a
        // normal against the motion.
        return Touch{0, {}, -path.direction};
    });
}

void VisitOverlaps(const Convex& volume, const QueryFilter& filter, Visitor<Collider&> visit) {
    if (!IsFinite(volume.origin)) return;
    World::Get<PhysicsWorld>().Colliders().Visit(volume.GetBounds(), filter.layers, [&](Collider& collider) {
        if (Sees(filter, collider) && collider.Shape().Overlaps(volume)) visit(collider);
    });
}

// Keeps the nearest hits in a buffer, in order, and cuts the search short once it is full.
struct NearestHits {
    std::span<PhysicsHit> buffer;
    // Must be the very variable that the visit uses, or shortening it would have no effect.
    float& length;
    mutable size_t count = 0;

    void operator()(const PhysicsHit& hit) const {
        // The upper bound puts a hit behind others at the same distance. In a full buffer of two
        // with 3 and 5, a hit at 4 replaces the 5 and cuts the length to 4.
        const auto place = std::ranges::upper_bound(Filled(), hit.distance, {}, &PhysicsHit::distance);
        // The hit is no nearer than those of a full buffer, or the buffer has no room at all.
        if (place == buffer.end()) return;
        count = std::min(count + 1, buffer.size());
        // The count was raised first, so the shift has a free slot to move the last hit into
        // unless the buffer was full.
        std::shift_right(place, Filled().end(), 1);
        *place = hit;
        if (count == buffer.size()) length = buffer.back().distance;
    }

    std::span<PhysicsHit> Filled() const { return buffer.first(count); }
};

} // namespace

std::optional<PhysicsHit> CastRay(const Ray& ray, float length, QueryFilter filter) {
    PhysicsHit hit;
    return CastRayInto(ray, length, {&hit, 1}, filter).empty() ? std::nullopt : std::optional(hit);
}

// Two equal points give no direction and so no hit.
std::optional<PhysicsHit> CastLine(Vector3 from, Vector3 to, QueryFilter filter) {
    return CastRay({from, to - from}, Distance(from, to), filter);
}

void SettleAsLine(Vector3 from, Vector3 to) {
    // The line as its ray query takes it: the direction normalised again, and no search along a line of no length.
    const Ray given(from, to - from);
    const Ray ray(given.origin, given.direction);
    // Repeats the conditions under which `CastLine` would fetch the tree, so it must change along
    // with `VisitRayHits` and `VisitHits`. Fetching is the whole purpose; the result is not
    // needed.
    if (ray.direction != Vector3() && Searches(ray, {}, std::min(Distance(from, to), LongestQuery)))
        World::Get<PhysicsWorld>().Colliders();
}

void CastRayAll(const Ray& ray, float length, std::vector<PhysicsHit>& hits, QueryFilter filter) {
    hits.clear();
    VisitRayHits(ray, length, filter, [&](const PhysicsHit& hit) { hits.push_back(hit); });
    // This visitor never shortens the length, so all hits arrive, but in the tree's order.
    std::ranges::sort(hits, {}, &PhysicsHit::distance);
}

std::span<PhysicsHit> CastRayInto(const Ray& ray, float length, std::span<PhysicsHit> buffer, QueryFilter filter) {
    NearestHits nearest{buffer, length};
    VisitRayHits(ray, length, filter, nearest);
    // A view of the front of the caller's buffer, nearest first; it lasts no longer than that
    // buffer.
    return nearest.Filled();
}

// Colliders that the volume already overlaps at the start are left out, so it can move out of
// them.
std::optional<PhysicsHit> Sweep(const Convex& volume, Vector3 direction, float length, QueryFilter filter) {
    PhysicsHit hit;
    NearestHits nearest{{&hit, 1}, length};
    VisitSweepHits(volume, direction, length, filter, StartOverlaps::Ignore, nearest);
    return nearest.count == 0 ? std::nullopt : std::optional(hit);
}

void SweepAll(const Convex& volume, Vector3 direction, float length, std::vector<PhysicsHit>& hits,
              QueryFilter filter) {
    hits.clear();
    // Unlike `Sweep`, this reports overlaps at the start, which sort to the front at distance 0.
    VisitSweepHits(volume, direction, length, filter, StartOverlaps::Report,
                   [&](const PhysicsHit& hit) { hits.push_back(hit); });
    std::ranges::sort(hits, {}, &PhysicsHit::distance);
}

std::span<PhysicsHit> SweepInto(const Convex& volume, Vector3 direction, float length, std::span<PhysicsHit> buffer,
                                QueryFilter filter) {
    NearestHits nearest{buffer, length};
    VisitSweepHits(volume, direction, length, filter, StartOverlaps::Report, nearest);
    // The nearest hits are kept but handed back farthest first, the reverse of `CastRayInto`: 1,
    // 4, 6 becomes 6, 4, 1.
    std::ranges::reverse(nearest.Filled());
    return nearest.Filled();
}

bool OverlapsAny(const Convex& volume, QueryFilter filter) {
    Ref<Collider> found;
    return OverlapsAny(volume, filter, found);
}

// `found` goes both ways: on entry it may hold the last answer, which is tried first and often
// spares the walk; on return it holds the collider hit, or null.
bool OverlapsAny(const Convex& volume, QueryFilter filter, Ref<Collider>& found) {
    if (!IsFinite(volume.origin)) return (found = nullptr, false);
    // Fetched before the last answer is tried, since that brings moved colliders up to date.
    const ColliderTree& colliders = World::Get<PhysicsWorld>().Colliders();
    // A collider that overlaps the volume lies within reach of the tree's walk for it, so the answer is the same.
    const Ref<Collider> last = std::exchange(found, nullptr);
    const auto overlaps = [&](const Collider& collider) {
        return Sees(filter, collider) && collider.Shape().Overlaps(volume);
    };
    // The last answer may have left the tree or the wanted layers since, so it has to qualify
    // again.
    if (last && PhysicsWorld::IsInTree(*last, filter.layers) && overlaps(*last)) return (found = last, true);
    Collider* hit = nullptr;
    // The tree's walk goes on, but no other collider is tested exactly.
    colliders.Visit(volume.GetBounds(), filter.layers, [&, passed = last.Get()](Collider& collider) {
        // Skips the collider that has just failed the same test.
        if (!hit && &collider != passed && overlaps(collider)) hit = &collider;
    });
    found = hit;
    return hit;
}

void Overlap(const Convex& volume, std::vector<Ref<Collider>>& colliders, QueryFilter filter) {
    colliders.clear();
    VisitOverlaps(volume, filter, [&](Collider& collider) { colliders.emplace_back(&collider); });
}

std::span<Ref<Collider>> OverlapInto(const Convex& volume, std::span<Ref<Collider>> buffer, QueryFilter filter) {
    size_t count = 0;
    VisitOverlaps(volume, filter, [&](Collider& collider) {
        // Once the buffer is full, further colliders are dropped in the tree's order, so those
        // kept are not the nearest.
        if (count < buffer.size()) buffer[count++] = &collider;
    });
    return buffer.first(count);
}

} // namespace Torvane::Physics
