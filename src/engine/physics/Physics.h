#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Ray.h"
#include "engine/physics/geometry/Convex.h"
#include "engine/scene/LayerMask.h"

#include <optional>
#include <span>
#include <vector>

namespace Torvane {

class Collider;
class SceneObject;

// Where something met a collider. The normal points out of that collider.
struct PhysicsHit {
    Ref<Collider> collider;
    Vector3 point, normal;
    float distance = 0;
};

enum class TriggerMode { Hit, Ignore };

// Which colliders a query sees: `{mask, TriggerMode::Ignore}`, a mask alone, or by default all but those of layer 2.
struct QueryFilter {
    static constexpr LayerMask DefaultLayers = ~LayerMask::Of(2).bits;

    QueryFilter(LayerMask layers = DefaultLayers, TriggerMode triggers = TriggerMode::Hit,
                Ref<SceneObject> passing = {})
        : layers(layers), triggers(triggers), passing(passing) {}

    LayerMask layers;
    TriggerMode triggers;
    // An object whose own colliders, and those of all below it, the query passes by, as one's own body.
    Ref<SceneObject> passing;
};

// Questions to the enabled colliders of the current world, as they stand at this very moment. Volumes are made by
// `Convex::Sphere`, `Capsule` and `Box`. Directions need not be normalised, and lengths may be `Infinity`.
// Each collider is reported once. Meshes and terrain are hollow shells, and are hit from the front only.
// No query allocates: results go into a buffer, or replace the contents of a list that the caller can keep.
namespace Physics {

constexpr Vector3 Gravity{0, -9.81f, 0};

// Rays ignore a collider that they start inside.
std::optional<PhysicsHit> CastRay(const Ray& ray, float length = Infinity, QueryFilter filter = {});
std::optional<PhysicsHit> CastLine(Vector3 from, Vector3 to, QueryFilter filter = {});
// Brings the colliders that moved into the tree as `CastLine(from, to)` would, without casting it: for a caller that
// can do without the line's answer, so that every later query finds what it would have found, in the same order.
void SettleAsLine(Vector3 from, Vector3 to);
// From near to far.
void CastRayAll(const Ray& ray, float length, std::vector<PhysicsHit>& hits, QueryFilter filter = {});
// The nearest hits that fit, from near to far.
std::span<PhysicsHit> CastRayInto(const Ray& ray, float length, std::span<PhysicsHit> buffer, QueryFilter filter = {});

// Ignores a collider that the volume overlaps at the start.
std::optional<PhysicsHit> Sweep(const Convex& volume, Vector3 direction, float length, QueryFilter filter = {});
// From near to far. A collider that the volume overlaps at the start is reported with distance 0 and point (0, 0, 0).
void SweepAll(const Convex& volume, Vector3 direction, float length, std::vector<PhysicsHit>& hits,
              QueryFilter filter = {});
// The nearest hits of `SweepAll` that fit, but from far to near: the last is the first to be met.
std::span<PhysicsHit> SweepInto(const Convex& volume, Vector3 direction, float length, std::span<PhysicsHit> buffer,
                                QueryFilter filter = {});

// Ends at the first collider that it finds.
bool OverlapsAny(const Convex& volume, QueryFilter filter = {});
// The same, for a caller that asks again and again where it last found one, such as a ground check: the collider
// that it found last is tested first, and `found` is given the one found now, or none.
bool OverlapsAny(const Convex& volume, QueryFilter filter, Ref<Collider>& found);
void Overlap(const Convex& volume, std::vector<Ref<Collider>>& colliders, QueryFilter filter = {});
std::span<Ref<Collider>> OverlapInto(const Convex& volume, std::span<Ref<Collider>> buffer, QueryFilter filter = {});

} // namespace Physics

} // namespace Torvane
