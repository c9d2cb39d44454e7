#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/geometry/ColliderTree.h"
#include "engine/physics/geometry/TriangleSurface.h"
#include "engine/scene/WorldSystem.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Torvane {

class Dynamics;
class RigidBody;

// Knows the enabled colliders and steps bodies and triggers. Gameplay asks it through the functions of Physics.h.
class PhysicsWorld : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // With every change so far worked in.
    const ColliderTree& Colliders();
    // Whether a search of the tree's layers would meet the collider where its box is, as of the last `Colliders`.
    static bool IsInTree(const Collider& collider, LayerMask layers) {
        return collider.leaf && layers.Contains(collider.leafLayer);
    }

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void NoteChange(Collider& collider);
    void StartSimulating(RigidBody& body);

    // Of a mesh or terrain asset; shared for as long as a collider holds it.
    template <class Source> std::shared_ptr<TriangleSurface> TrianglesOf(Ref<Source> source) {
        if (!source) return nullptr;
        std::shared_ptr<TriangleSurface> triangles = surfaces[source].lock();
        if (!triangles) surfaces[source] = triangles = TriangleSurface::Of(*source);
        return triangles;
    }

    void FixedStep() override;

private:
    // Keeps the count of triggers by layer and by the layers that they meet, as the collider stands.
    void CountTrigger(Collider& collider);
    void UncountTrigger(Collider& collider);

    ColliderTree tree;
    std::vector<Ref<Collider>> outdated;
    TriggerTracker triggers;
    std::unique_ptr<Dynamics> dynamics;
    std::unordered_map<Ref<Object>, std::weak_ptr<TriangleSurface>> surfaces;
    uint64_t presences = 0;
    // For each layer, how many of its triggers meet each layer.
    std::array<std::array<uint32_t, 32>, 32> triggersMeeting{};
};

} // namespace Torvane
