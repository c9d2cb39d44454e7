#pragma once

#include "engine/maths/Rect.h"
#include "engine/ui/immediate/GuiSystem.h"

#include <imgui.h>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Torvane {

// The immediate-mode library's state, and what the `Gui` functions remember between frames.
struct GuiSystem::Context {
    struct Row {
        bool horizontal = false, first = true;
    };

    ImGuiContext* imgui = nullptr;
    // Null where the game's fonts could not be read: the library's own then serves.
    ImFont* bold = nullptr;
    // The placements that `Window` returned last, and the windows that asked to be dragged by their bodies.
    std::unordered_map<int, Rect> placements;
    std::unordered_set<int> draggable, dragging;
    std::unordered_map<ImGuiID, Vector2> scrollOffsets;
    std::vector<Row> rows;
    int windowId = -1, scrollDepth = 0, areaDepth = 0, areasThisFrame = 0;
    // Counts the controls of the innermost window or area, in whose id each one stands, so that ids hold from frame
    // to frame.
    int controlIndex = 0;
    std::vector<int> outerControlIndices; // of the areas that are open
    // Of the areas that are open inside windows: where the window's rows stood and reached before each.
    std::vector<std::optional<std::pair<Vector2, Vector2>>> outerCursors;
    // The clickable controls drawn in this frame and in the last one.
    std::vector<GuiSystem::DrawnControl> controls, lastControls;

    Context();
    ~Context();
};

} // namespace Torvane
