#pragma once

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavRoute.h"
#include "engine/scene/WorldSystem.h"

#include <DetourObstacleAvoidance.h>
#include <memory>
#include <vector>

namespace Torvane {

// Moves the enabled agents once a frame.
class Navigation : public WorldSystem {
public:
    // Before animation, which plants feet and aims from where the agent has arrived.
    static constexpr int Order = -100;

    Navigation();

    void Add(NavGround& ground) { grounds.emplace_back(&ground); }
    void Remove(NavGround& ground) { std::erase(grounds, &ground); }
    void Add(NavAgent& agent) { agents.emplace_back(&agent); }
    void Remove(NavAgent& agent) { std::erase(agents, &agent); }

    // Null without a mesh.
    Ref<NavSearch> Search();

    void AfterUpdate() override;

private:
    Vector3 SteerAroundOthers(const NavAgent& agent);

    std::vector<Ref<NavGround>> grounds;
    std::vector<Ref<NavAgent>> agents;
    std::unique_ptr<NavSearch> search;
    dtObstacleAvoidanceQuery avoidance;
};

} // namespace Torvane
