/*
 * Finds overlapping colliders of which at least one is a trigger, and reports when such a pair
 * forms or parts. Changed colliders are queued; the next step searches the tree around each,
 * confirms the pairs that it finds, drops those of queued colliders that went unconfirmed, and
 * only then calls the listeners. Pairs are keyed by presence numbers, which change when a collider
 * leaves the world or returns.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/dynamics/RigidBody.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <optional>

namespace Torvane {

void TriggerTracker::NoteArrival(Collider& collider) {
    collider.marks.stepped = collider.marks.roams = false;
    NoteChange(collider);
}

void TriggerTracker::NoteChange(Collider& collider) {
    // A trigger roams once it changes after its first step; merely arriving does not make it
    // mobile.
    collider.marks.roams = collider.marks.stepped && collider.IsTrigger();
    if (!std::exchange(collider.marks.queued, true)) changed.emplace_back(&collider);
}

void TriggerTracker::Step(const ColliderTree& colliders, const std::array<LayerMask, 32>& holdingTriggersFor) {
    news.clear();
    std::erase_if(changed, [](const Ref<Collider>& collider) { return !collider; });
    for (const Ref<Collider>& collider : changed) {
        // Its pairs no longer stand, so DropPartedPairs erases them without an exit.
        if (collider->Presence() == 0) continue;
        // Of two colliders, one must be a trigger that meets the other.
        LayerMask layers = collider->CollidesWith();
        if (!collider->IsTrigger()) layers.bits &= holdingTriggersFor[size_t(collider->GetLayer() & 31)].bits;
        FindPartners(*collider, colliders, layers);
    }
    // Exits come first, so that stepping from one zone into the next ends with the next.
    const auto entries = std::ssize(news);
    DropPartedPairs();
    // With two entries and one exit, E1 E2 X1 becomes X1 E1 E2.
    std::rotate(news.begin(), news.begin() + entries, news.end());

    // After DropPartedPairs, which reads the queued marks, and before the listeners, whose own
    // changes must queue for the next step.
    for (const Ref<Collider>& collider : changed) {
        collider->marks.queued = false;
        collider->marks.stepped = true;
    }
    changed.clear();

    for (const News& item : news) {
        Tell(item, item.pair.first, item.pair.second);
        Tell(item, item.pair.second, item.pair.first);
    }
}

bool TriggerTracker::IsMobile(const Collider& collider) {
    return collider.marks.roams || dynamic_cast<const CapsuleMover*>(&collider) || collider.Body();
}

bool TriggerTracker::StillStands(const Key& key, const Pair& pair) {
    // A key (4, 7) fails once the second collider is disabled and its presence is 0, and still
    // fails when it returns under a new number.
    return pair.first && pair.second && key == Key(pair.first->Presence(), pair.second->Presence());
}

void TriggerTracker::FindPartners(Collider& collider, const ColliderTree& colliders, LayerMask layers) {
    // Each is looked up once, when first needed: the visit leaves the colliders' objects as they are.
    std::optional<bool> mobile;
    std::optional<Ref<RigidBody>> body;
    colliders.Visit(collider.Shape().GetBounds(), layers, [&](Collider& other) {
        if (&other == &collider || !(collider.IsTrigger() || other.IsTrigger()) || !collider.Meets(other)) return;
        if (!mobile) mobile = IsMobile(collider);
        if (!(*mobile || IsMobile(other)) || !collider.Shape().Overlaps(other.Shape())) return;
        if (!body) body = collider.Body();
        // Two colliders without a body must not count as sharing one, hence the test for null.
        if (collider.Host() == other.Host() || (*body && *body == other.Body())) return;

        // The lower presence goes first, so that searches from either side reach the same entry
        // and an arrival is news only once.
        const Pair pair = collider.Presence() < other.Presence() ? Pair{&collider, &other} : Pair{&other, &collider};
        const auto [entry, isNew] = pairs.try_emplace({pair.first->Presence(), pair.second->Presence()}, pair);
        entry->second.confirmed = true;
        if (isNew) news.push_back({entry->first, pair, true});
    });
}

void TriggerTracker::DropPartedPairs() {
    for (auto entry = pairs.begin(); entry != pairs.end();) {
        auto& [key, pair] = *entry;
        const bool confirmed = std::exchange(pair.confirmed, false), stands = StillStands(key, pair);
        // If neither was queued, no search looked for the pair in this step, and its lack of
        // confirmation means nothing.
        const bool parted = stands && !confirmed && (pair.first->marks.queued || pair.second->marks.queued);
        if (parted) news.push_back({key, pair, false});
        entry = parted || !stands ? pairs.erase(entry) : std::next(entry);
    }
}

void TriggerTracker::Tell(const News& item, Ref<Collider> side, Ref<Collider> other) {
    // An earlier listener may have taken either collider away.
    if (!StillStands(item.key, item.pair)) return;
    std::vector<Ref<TriggerListener>> listeners = side->FindComponents<TriggerListener>();
    // A body on the collider's own object is left out, as its listeners are already in the list.
    if (const Ref<RigidBody> body = side->Body(); body && body->Host() != side->Host()) {
        std::ranges::copy(body->FindComponents<TriggerListener>(), std::back_inserter(listeners));
    }
    for (const Ref<TriggerListener>& listener : listeners) {
        if (!listener || !other) continue;
        Guarded("A trigger listener",
                [&] { item.entered ? listener->WhenTriggerEntered(other) : listener->WhenTriggerExited(other); });
    }
}

} // namespace Torvane
