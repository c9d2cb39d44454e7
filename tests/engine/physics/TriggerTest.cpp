/*
 * Scripts small physics scenes and checks which entry and exit calls each side of a trigger
 * contact gets. Every diary appends "+name" or "-name" to one string as the calls come in, so the
 * string also proves their order. The tables work row by row: an action changes the scene, the
 * next world step delivers the calls, and the string is compared and emptied, so that a row sees
 * only its own calls. The rows build on one another, because each starts from the scene that the
 * one before left.
 */
#include "engine/physics/PhysicsListeners.h"
#include "support/PhysicsRig.h"

namespace Torvane {

namespace {

struct TriggerDiary : Component, TriggerListener {
    void WhenTriggerEntered(Ref<Collider> other) override {
        entries += "+" + other->Name();
        // Destroys its own host from inside the callback, while the physics step is still handing
        // out calls.
        if (swallows) Host()->DestroyNow();
    }
    void WhenTriggerExited(Ref<Collider> other) override { entries += "-" + other->Name(); }

    std::string entries;
    bool swallows = false;
};

Ref<TriggerDiary> PlaceZone(const std::string& name, Vector3 position) {
    const Ref<SphereCollider> zone = PlaceNew<SphereCollider>(name, position, Vector3(4));
    zone->SetTrigger(true);
    return zone->Host()->AddComponent<TriggerDiary>();
}

} // namespace

TEST(Trigger, TellsBothSidesOfEntriesAndExits) {
    World world;
    PlaceFloor();
    const Ref<TriggerDiary> zone = PlaceZone("Zone", {0, 0, 10});
    PlaceZone("Next", {0, 0, 20});
    const Ref<CapsuleMover> mover = PlaceMover({});
    const Ref<TriggerDiary> walker = mover->Host()->AddComponent<TriggerDiary>();
    const auto place = [](Ref<Component> what, Vector3 where) { what->GetTransform()->SetPosition(where); };

    // Switching off the mover or the zone's host is silent, yet switching it on again brings a new
    // entry: the contact is forgotten, not ended.
    const struct {
        std::function<void()> action;
        std::string zoneHears, walkerHears;
    } steps[] = {
        {[&] {
             // The moves add up from the origin. This one ends 2.2 from the zone's centre on X and
             // on Z, about 3.1 in a straight line, which is still outside.
             mover->Move({2.2f, 0, 7.8f});
         },
         "", ""},
        {[&] {
             mover->Move({-2.2f, 0, 1});
         },
         "+Mover", "+Zone"},
        {[&] {
             mover->Move({0, 0, 1});
         },
         "", ""},
        {[&] {
             // A jump from one zone into the other is told in a single step, the exit before the
             // entry.
             place(mover, {0, 0, 20});
         },
         "-Mover", "-Zone+Next"},
        {[&] {
             place(mover, {0, 0, 10});
         },
         "+Mover", "-Next+Zone"},
        {[&] { mover->SetEnabled(false); }, "", ""},
        {[&] { mover->SetEnabled(true); }, "+Mover", "+Zone"},
        {[&] {
             // Here the trigger moves and the mover stands still, and both sides must hear of it
             // all the same.
             place(zone, {0, 9, 10});
         },
         "-Mover", "-Zone"},
        {[&] {
             // Touches the floor but is far from the mover, so the walker hears nothing.
             place(zone, {0, 1, 50});
         },
         "+Floor", ""},
        {[&] {
             // Height 3 clears the floor and still meets the mover at Z 10.
             place(zone, {0, 3, 10});
         },
         "-Floor+Mover", "+Zone"},
        {[&] { zone->Host()->SetActive(false); }, "", ""},
        {[&] { zone->Host()->SetActive(true); }, "+Mover", "+Zone"},
    };
    for (const auto& [action, zoneHears, walkerHears] : steps) {
        SCOPED_TRACE(&action - &steps[0].action);
        action();
        world.Step(0.1f);
        EXPECT_EQ(std::exchange(zone->entries, ""), zoneHears);
        EXPECT_EQ(std::exchange(walker->entries, ""), walkerHears);
    }
    mover->Host()->Destroy();
    // The mover is inside the zone when it is destroyed, and that sends no exit either.
    world.Step(0.1f);
    EXPECT_EQ(zone->entries, "");
}

TEST(Trigger, MayDestroyItselfWhileOthersAreStillToBeTold) {
    World world;
    const Ref<TriggerDiary> pickup = PlaceZone("Pickup", {});
    pickup->swallows = true;
    PlaceMover({-1, 0, 0});
    const Ref<TriggerDiary> second = PlaceMover({1, 0, 0})->Host()->AddComponent<TriggerDiary>();
    world.Step(0.1f);
    // The reference turns false by itself once its component is gone.
    EXPECT_FALSE(pickup);
    EXPECT_EQ(second->entries, "");
}

// A collider that moves among still ones looks only in the layers that hold a trigger meeting it. A still collider
// that becomes such a trigger, meets it again, or moves to another layer, is found there at the mover's next move.
TEST(Trigger, AStillColliderThatBecomesATriggerIsFoundByAMoverInItsLayer) {
    World world;
    const Ref<BoxCollider> gate = PlaceNew<BoxCollider>("Gate", {0, 0, 10}, Vector3(4));
    const Ref<TriggerDiary> diary = gate->Host()->AddComponent<TriggerDiary>();
    const Ref<CapsuleMover> walker = PlaceMover({});
    // Leaves without a step of its own, so the exit is heard only after the step that follows the
    // visit.
    const auto visit = [&] {
        walker->GetTransform()->SetPosition({0, 0, 10});
        world.Step(0.1f);
        walker->GetTransform()->SetPosition({});
    };

    const struct {
        std::function<void()> change;
        std::string heard;
    } steps[] = {
        {[] {}, ""},
        {[&] { gate->SetTrigger(true); }, "+Mover-Mover"},
        {[&] { gate->SetCollidesWith(LayerMask::Of(5)); }, ""},
        {[&] { gate->SetCollidesWith(LayerMask::All()); }, "+Mover-Mover"},
        {[&] { gate->Host()->SetLayer(7); }, "+Mover-Mover"},
        {[&] { gate->SetTrigger(false); }, ""},
    };
    for (const auto& [change, heard] : steps) {
        SCOPED_TRACE(&change - &steps[0].change);
        change();
        // Lets the change settle while the walker is away, so that the visit alone can cause what
        // is heard.
        world.Step(0.1f);
        visit();
        world.Step(0.1f);
        EXPECT_EQ(std::exchange(diary->entries, ""), heard);
    }
}

} // namespace Torvane
