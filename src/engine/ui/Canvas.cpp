/*
 * Sets up a canvas, fits it to the screen and paints its object tree into a draw list. A screen
 * canvas registers with `UiSystem`, which refits and draws those that cover the screen; a world
 * canvas gets a renderer component instead.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldCanvasRenderer.h"
#include "engine/ui/graphics/Painter.h"

#include <algorithm>
#include <utility>

namespace Torvane {

REGISTER(Canvas);

void Canvas::Describe(Fields& f) {
    f("space", space);
    f("order", order);
    f("facesCamera", facesCamera);
    f("minScreenScale", minScreenScale);
    f("maxScreenScale", maxScreenScale);
}

void Canvas::WhenCreated() {
    GetRect();
    if (space == CanvasSpace::World) {
        if (!FindComponent<WorldCanvasRenderer>()) Host()->AddComponent<WorldCanvasRenderer>();
        return;
    }
    UiSystem::Current().Add(Ref(this));
    if (CoversScreen()) FitToScreen();
}

// Walks from the object itself to the root, so one disabled canvas anywhere on the way hides it.
// With no canvas on the way, the active state alone decides.
bool Canvas::Shows(Ref<SceneObject> object) {
    if (!object->IsActive()) return false;
    for (; object; object = object->Parent())
        if (const Ref<Canvas> canvas = object->FindComponent<Canvas>(); canvas && !canvas->IsEnabled()) return false;
    return true;
}

bool Canvas::CoversScreen() const {
    if (space != CanvasSpace::Screen) return false;
    const uint64_t revision = Host()->LineageRevision();
    // Stores the new revision and compares the old one in a single step, so the parents are
    // searched again only after the lineage has changed.
    if (std::exchange(belowCanvasRevision, revision) != revision) {
        const Ref<SceneObject> parent = Host()->Parent();
        belowCanvas = parent && parent->FindInParents<Canvas>();
    }
    return !belowCanvas;
}

float Canvas::Scale() {
    const Vector2 screen = Screen::Size();
    // The smaller ratio wins. At 2400 by 1080 the ratios are 1.25 and 1, so the scale is 1 and the
    // canvas is 2400 units wide.
    return std::min(screen.x / ReferenceSize.x, screen.y / ReferenceSize.y);
}

void Canvas::FitToScreen() {
    const Vector2 screen = Screen::Size();
    const float scale = Scale();
    GetRect()->SetAnchors({}, {});
    GetRect()->SetSize(screen / scale);
    Transform& transform = *GetTransform();
    // The pivot's place in pixels: a pivot of (0.5, 0.5) on a 1920 by 1080 screen gives (960,
    // 540).
    const Vector3 position(screen * GetRect()->Pivot(), 0);
    if (transform.LocalScale() != Vector3(scale)) transform.SetLocalScale(Vector3(scale));
    if (transform.Position() != position) transform.SetPose(position, {});
}

const DrawList& Canvas::Paint() {
    // The list is reused, so the reference from an earlier call shows the new painting too.
    list.Clear();
    const bool onScreen = space == CanvasSpace::Screen;
    Painter(list, onScreen ? Matrix4() : GetTransform()->WorldToLocal(), onScreen).PaintTree(*Host());
    return list;
}

} // namespace Torvane
