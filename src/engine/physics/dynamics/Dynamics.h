#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/dynamics/SimulatedBody.h"
#include "engine/physics/geometry/ColliderTree.h"

#include <btBulletDynamicsCommon.h>
#include <map>
#include <memory>
#include <vector>

namespace Torvane {

// Steps the simulated rigid bodies. The solver is shown only the few colliders that are near them, so a map's
// thousands of props and its running players cost it nothing.
class Dynamics {
public:
    Dynamics();
    ~Dynamics();

    void Add(RigidBody& body);
    void Step(const ColliderTree& colliders);

private:
    // A collider that the solver may not move.
    struct Obstacle {
        Obstacle(Collider& source, btCollisionWorld& world);
        ~Obstacle();

        Ref<Collider> collider;
        btCollisionWorld& world;
        uint32_t revision;
        Bounds bounds;
        NativeShape shape;
        btCollisionObject object;
        bool needed = true;
    };

    struct BodyContact {
        Ref<Collider> own;
        PhysicsHit hit;
    };

    void RefreshBodies();
    void CutJoints();
    void Join(SimulatedBody& body, const RagdollJoint& joint);
    void RefreshObstacles(const ColliderTree& colliders);
    void WakeAround(const Bounds& bounds);
    void Simulate();
    void CollectContacts();
    static void Report(const BodyContact& contact);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<Ref<RigidBody>> arrivals;
    std::vector<std::unique_ptr<SimulatedBody>> bodies; // parents before their children
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::map<uint64_t, Obstacle> obstacles; // by presence
    std::vector<std::pair<SimulatedBody*, Collider*>> nearby;
    std::vector<BodyContact> contacts;
};

} // namespace Torvane
