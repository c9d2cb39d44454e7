#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/layout/UiRect.h"

namespace Torvane {

NAMED_ENUM(CanvasSpace, int, Screen, World);

// Draws the graphics on and below its object, in hierarchy order. While it is disabled they neither show nor take hits,
// but their components run on. A canvas inside another is only such a switch.
// A screen canvas covers the screen, is 1920 units wide, or 1080 tall on a screen wider than 16:9, and has screen
// pixels for world positions; nothing above it may move. A world canvas keeps its own rect and transform and takes no
// hits.
class Canvas : public UiElement {
public:
    static constexpr Vector2 ReferenceSize{1920, 1080};

    CanvasSpace space = CanvasSpace::Screen;
    int order = 0;           // on the screen, the higher lies on top
    bool facesCamera = true; // in the world
    // In the world, the bounds of its size on the screen, in units of a screen canvas to one of its own; none at 0. A
    // label over a player thus stays readable far off and does not fill the view up close.
    float minScreenScale = 0, maxScreenScale = 0;

    void Describe(Fields& f) override;

    // Whether this object is active, and every canvas above it enabled.
    static bool Shows(Ref<SceneObject> object);
    // The screen's pixels to a unit of a screen canvas: a wide phone keeps the height of the layout, and so its room.
    static float Scale();

    bool CoversScreen() const;
    void FitToScreen();
    // Its graphics as they are now: in screen pixels, or in its own units if it stands in the world.
    const DrawList& Paint();

private:
    void WhenCreated() override;

    DrawList list;
    // Whether another canvas stands above, as of a lineage revision of the object; 0 before the first search.
    mutable bool belowCanvas = false;
    mutable uint64_t belowCanvasRevision = 0;
};

} // namespace Torvane
