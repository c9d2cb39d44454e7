#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Torvane {

class NavMesh;
class NavRoute;

// Puts a map's navigation mesh to use for as long as it is enabled. Of several, the last to be enabled counts.
class NavGround : public Component {
public:
    Ref<NavMesh> mesh;

    void Describe(Fields& f) override;

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

// How carefully an agent steers around other agents.
NAMED_ENUM(AvoidanceQuality, int, None, Low, High);

// Walks its object to a destination over the navigation mesh, between `Update` and `LateUpdate`, and never turns it.
// Others may move the object meanwhile. Each time it is enabled it starts afresh from where the object stands.
class NavAgent : public Component {
public:
    float speed = 3.5f, acceleration = 8, radius = 0.5f;
    AvoidanceQuality avoidance = AvoidanceQuality::High;

    NavAgent();
    ~NavAgent() override;

    void Describe(Fields& f) override;

    // Heads for the reachable point that is nearest to this one, whatever its height. The order is ignored, and the
    // result false, if the agent is disabled or off the mesh, or if there is no mesh anywhere near the point.
    bool SetDestination(Vector3 point);
    bool IsOnMesh();
    // False again once it has arrived.
    bool HasPath() const { return underWay; }
    Vector3 Velocity() const { return velocity; }

private:
    friend class Navigation;

    void WhenEnabled() override;
    void WhenDisabled() override;
    Vector3 WantedVelocity(float seconds);
    void Advance(Vector3 steered, float seconds);
    float GroundHeightNear(Vector3 point) const;

    std::unique_ptr<NavRoute> route;
    Vector3 velocity, wantedVelocity;
    bool underWay = false, arriving = false;
};

} // namespace Torvane
