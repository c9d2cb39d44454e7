/*
 * Moves all agents once a frame. AfterUpdate first collects every wanted velocity and then
 * advances the agents one by one, each steered around its neighbours by Detour's obstacle
 * sampling. Search hands out the shared search for the mesh in use, so a change of ground reaches
 * a route at its next Locate.
 */
#include "engine/navigation/Navigation.h"

#include "engine/navigation/NavMesh.h"

#include <algorithm>

namespace Torvane {

namespace {

constexpr int MostNeighbours = 8;
constexpr float NeighbourRange = 5, NeighbourHeight = 2;

dtObstacleAvoidanceParams SamplingFor(AvoidanceQuality quality) {
    // High tries up to 1 + 7 * 3 = 22 velocities in each of 3 rounds, Low up to 1 + 5 * 2 = 11 in
    // one.
    const bool high = quality == AvoidanceQuality::High;
    return {.velBias = 0.5f,
            .weightDesVel = 2,
            .weightCurVel = 0.75f,
            .weightSide = 0.75f,
            .weightToi = 2.5f,
            .horizTime = 2.5f,
            .adaptiveDivs = uint8_t(high ? 7 : 5),
            .adaptiveRings = uint8_t(high ? 3 : 2),
            .adaptiveDepth = uint8_t(high ? 3 : 1)};
}

} // namespace

Navigation::Navigation() { avoidance.init(MostNeighbours, 1); }

Ref<NavSearch> Navigation::Search() {
    const Ref<NavMesh> mesh = grounds.empty() ? nullptr : grounds.back()->mesh;
    if (!mesh) {
        search.reset();
    } else if (!search || search->mesh != mesh) {
        search = std::make_unique<NavSearch>(mesh);
    }
    return search.get();
}

void Navigation::AfterUpdate() {
    const float seconds = Time::Delta();
    // WantedVelocity divides by the seconds, so a halted clock must stop here.
    if (seconds <= 0) return;
    // All of these are set before anyone steers, since SteerAroundOthers reads the wanted velocity
    // of the others.
    for (const Ref<NavAgent>& agent : agents) agent->wantedVelocity = agent->WantedVelocity(seconds);
    for (const Ref<NavAgent>& agent : agents) agent->Advance(SteerAroundOthers(*agent), seconds);
}

Vector3 Navigation::SteerAroundOthers(const NavAgent& agent) {
    const Vector3 position = agent.GetTransform()->Position(), wanted = agent.wantedVelocity;
    if (agent.avoidance == AvoidanceQuality::None || agent.arriving || wanted == Vector3()) return wanted;

    avoidance.reset();
    for (const Ref<NavAgent>& other : agents) {
        const Vector3 place = other->GetTransform()->Position();
        if (other == &agent || Distance(place, position) > NeighbourRange) continue;
        if (std::abs(place.y - position.y) > NeighbourHeight) continue;
        avoidance.addCircle(&place.x, other->radius, &other->velocity.x, &other->wantedVelocity.x);
    }
    if (avoidance.getObstacleCircleCount() == 0) return wanted;

    const dtObstacleAvoidanceParams sampling = SamplingFor(agent.avoidance);
    Vector3 steered;
    // The wanted speed bounds the samples, so giving way means turning or slowing down.
    avoidance.sampleVelocityAdaptive(&position.x, agent.radius, Magnitude(wanted), &agent.velocity.x, &wanted.x,
                                     &steered.x, &sampling);
    return steered;
}

} // namespace Torvane
