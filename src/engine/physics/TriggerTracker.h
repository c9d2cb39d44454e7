#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/geometry/ColliderTree.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Torvane {

// Tells trigger listeners what has entered and left. Only colliders that have changed cost anything.
class TriggerTracker {
public:
    // What the tracker keeps in each collider.
    struct Marks {
        bool queued = false, stepped = false, roams = false;
    };

    void NoteArrival(Collider& collider);
    void NoteChange(Collider& collider);
    // `holdingTriggersFor` gives, for each layer, the layers that hold a trigger that meets it.
    void Step(const ColliderTree& colliders, const std::array<LayerMask, 32>& holdingTriggersFor);

private:
    // The presences of two colliders, the lower first.
    using Key = std::pair<uint64_t, uint64_t>;

    struct Pair {
        Ref<Collider> first, second;
        bool confirmed = true;
    };

    struct News {
        Key key;
        Pair pair;
        bool entered;
    };

    static bool IsMobile(const Collider& collider);
    static bool StillStands(const Key& key, const Pair& pair);
    void FindPartners(Collider& collider, const ColliderTree& colliders, LayerMask layers);
    void DropPartedPairs();
    static void Tell(const News& item, Ref<Collider> side, Ref<Collider> other);

    std::vector<Ref<Collider>> changed;
    std::map<Key, Pair> pairs;
    std::vector<News> news;
};

} // namespace Torvane
