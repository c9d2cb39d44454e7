/*
 * Moves an agent along its route in two steps that Navigation calls in turn: WantedVelocity looks
 * up the next leg and sets the speed, and Advance turns the steered answer into a real step. The
 * route slides over the mesh, then a ray into the physics world gives the real height.
 * SetDestination sets underWay, arrival and disabling clear it, and without it the agent stands
 * still.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavRoute.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <array>

namespace Torvane {

namespace {

constexpr float ArrivalDistance = 0.05f;
// This near its goal an agent gives way no more, or a group with one goal would circle it for ever.
constexpr float InsistingDistance = 3;
// How far the mesh may lie above or below the real ground.
constexpr float MeshHeightError = 1.2f;

} // namespace

REGISTER(NavGround);
REGISTER(NavAgent);

void NavGround::Describe(Fields& f) { f("mesh", mesh); }
void NavGround::WhenEnabled() { World::Get<Navigation>().Add(*this); }
void NavGround::WhenDisabled() { World::Get<Navigation>().Remove(*this); }

NavAgent::NavAgent() : route(std::make_unique<NavRoute>()) {}
NavAgent::~NavAgent() = default;

void NavAgent::Describe(Fields& f) {
    f("speed", speed);
    f("acceleration", acceleration);
    f("radius", radius);
    f("avoidance", avoidance);
}

void NavAgent::WhenEnabled() { World::Get<Navigation>().Add(*this); }

void NavAgent::WhenDisabled() {
    World::Get<Navigation>().Remove(*this);
    route->Forget();
    velocity = wantedVelocity = {};
    underWay = false;
}

// Not a mere question: Locate also moves the route to where the object now stands, which Plan and
// NextLeg need.
bool NavAgent::IsOnMesh() {
    return IsActiveAndEnabled() && route->Locate(World::Get<Navigation>().Search(), GetTransform()->Position());
}

bool NavAgent::SetDestination(Vector3 point) {
    if (!IsOnMesh() || !route->Plan(point)) return false;
    underWay = true;
    return true;
}

Vector3 NavAgent::WantedVelocity(float seconds) {
    if (!underWay || !IsOnMesh()) return {};
    const NavRoute::Leg leg = route->NextLeg();
    const float distance = Magnitude(leg.way);
    arriving = leg.isLast && distance < InsistingDistance;
    if (!leg.isLast) return Normalized(leg.way) * speed;
    underWay = distance > ArrivalDistance;
    if (!underWay) return {};
    // The root lets the agent brake in time: 0.5 from the goal with acceleration 8 it gives 2,
    // which takes 2 * 2 / (2 * 8) = 0.25 to shed. The last term stops a long frame from
    // overshooting.
    return Normalized(leg.way) * std::min({speed, std::sqrt(acceleration * distance), distance / seconds});
}

void NavAgent::Advance(Vector3 steered, float seconds) {
    if (!underWay || !route->IsLocated()) {
        velocity = {};
        return;
    }
    velocity = MoveTowards(velocity, steered, acceleration * seconds);
    Vector3 position = route->Advance(velocity * seconds);
    position.y = GroundHeightNear(position);
    GetTransform()->SetPosition(position);
}

float NavAgent::GroundHeightNear(Vector3 point) const {
    std::array<PhysicsHit, 8> buffer;
    const Ray down(point + Directions::Up * MeshHeightError, Directions::Down);
    // The agent's own colliders are passed by before they are searched.
    const QueryFilter solids(QueryFilter::DefaultLayers, TriggerMode::Ignore, Host());
    // Things that can move, bodies and capsule movers, are no ground. Without another hit the mesh
    // height stays.
    for (const PhysicsHit& hit : Physics::CastRayInto(down, 2 * MeshHeightError, buffer, solids))
        if (!hit.collider->Body() && !hit.collider->FindInParents<CapsuleMover>()) return hit.point.y;
    return point.y;
}

} // namespace Torvane
