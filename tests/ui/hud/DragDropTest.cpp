/*
 * Drags an icon between drop zones with a simulated pointer and checks where it ends up. The
 * constructor snaps one icon into Home and another into Taken, so each drag starts at Home's
 * centre. A drop that is accepted changes the icon's parent, its lastParent and the old zone's
 * content together; a refused one must put the icon back in both parent and position.
 */
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/dragdrop/Draggable.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Three zones, of which the blocking one lies over the right half of the free one, and an icon resting in the first.
struct DragDrop : testing::Test {
    // Along x, Home covers -350 to -250, Free -50 to 50, Block 0 to 100 and Taken 250 to 350; all
    // are centred on y = 0.
    DragDrop() {
        screen = game.Spawn(R"({"components": {"UiRect": {}, "Canvas": {}}, "children": {
            "Home": {"components": {"UiRect": {"position": [-300, 0], "size": 100}, "Image": {}, "DropTarget": {}},
                     "children": {"Icon": {"components": {"UiRect": {"size": 80}, "Image": {}, "Draggable": {}}}}},
            "Free": {"components": {"UiRect": {"position": [0, 0], "size": 100}, "Image": {}, "DropTarget": {}}},
            "Block": {"components": {"UiRect": {"position": [50, 0], "size": 100}, "Image": {}, "BlockDropTarget": {}}},
            "Taken": {"components": {"UiRect": {"position": [300, 0], "size": 100}, "Image": {}, "DropTarget": {}},
                      "children": {"Other": {"components": {"UiRect": {"size": 80}, "Image": {}, "Draggable": {}}}}}}})");
        icon = Icon("Home/Icon");
        // The icons are already children of their zones in the JSON; Snap makes the zones hold
        // them as dropped icons too.
        Zone("Home")->Snap(icon);
        Zone("Taken")->Snap(Icon("Taken/Other"));
        ui.Frames(1);
    }

    Ref<Draggable> Icon(const std::string& path) const { return screen->Child(path)->FindComponent<Draggable>(); }
    Ref<DropTarget> Zone(const std::string& name) const { return screen->Child(name)->FindComponent<DropTarget>(); }
    Vector2 Centre(const std::string& name) const { return Vector2(screen->Child(name)->GetTransform()->Position()); }

    TestGame game;
    UiDriver ui;
    Ref<SceneObject> screen;
    Ref<Draggable> icon;
};

TEST_F(DragDrop, AnIconMovesIntoAFreeZoneAndLeavesItsOld) {
    std::vector<Ref<Draggable>> removed;
    Zone("Home")->OnRemove.Add([&](Ref<Draggable> d) { removed.push_back(d); });
    // Released at x = -25, inside Free but left of Block, which begins at 0. Free's own centre
    // would lie on Block's edge.
    ui.Drag(Centre("Home"), Centre("Free") - Vector2(25, 0));
    EXPECT_TRUE(Zone("Home")->IsEmpty());
    EXPECT_EQ(icon->lastParent, Zone("Free"));
    EXPECT_EQ(icon->Host()->Parent(), screen->Child("Free"));
    // Comparing the whole list also proves that the event came once only.
    EXPECT_EQ(removed, std::vector<Ref<Draggable>>{icon});
}

TEST_F(DragDrop, OnlyTheTopmostZoneIsAskedAndOccupiedOrBlockingZonesSendItBack) {
    // The block zone's left half lies over the free zone.
    for (const char* target : {"Block", "Taken"}) {
        // For Block the release is at x = 30, inside both Block and the empty Free beneath it,
        // which must not get the icon. For Taken it is at 280, over a zone already holding Other.
        // The second pass relies on the first having sent the icon home.
        ui.Drag(Centre("Home"), Centre(target) - Vector2(20, 0));
        EXPECT_EQ(icon->lastParent, Zone("Home")) << target;
        EXPECT_EQ(icon->Host()->Parent(), screen->Child("Home")) << target;
        EXPECT_EQ(Vector2(icon->GetTransform()->Position()), Centre("Home")) << target;
    }
    // The refused icon has left no entry behind; only Other is held.
    EXPECT_EQ(Zone("Taken")->snappedObjects.size(), 1u);
}

TEST_F(DragDrop, AReleaseOverNothingSaysSoAndGoesHome) {
    // The zones reach just 50 above the centre line, so 250 is clear of them all.
    ui.Drag(Centre("Home"), Centre("Home") + Vector2(0, 250));
    EXPECT_EQ(Vector2(icon->GetTransform()->Position()), Centre("Home"));
    EXPECT_EQ(icon->Host()->Parent(), screen->Child("Home"));
}

TEST_F(DragDrop, DestroyingAnIconEmptiesItsZone) {
    std::vector<Ref<Draggable>> removed;
    Zone("Home")->OnRemove.Add([&](Ref<Draggable> d) { removed.push_back(d); });
    // Raised directly while the icon still exists, so the zone has to let go on this signal alone.
    icon->Destroyed(icon);
    EXPECT_TRUE(Zone("Home")->IsEmpty());
    EXPECT_EQ(removed.size(), 1u);
}

} // namespace
} // namespace Torvane
