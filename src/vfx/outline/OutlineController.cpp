/*
 * Finds an outline on or below its object and passes on and off to it; while none is found, the
 * switches do nothing. A dedicated server skips the search at start.
 */
#include "vfx/outline/OutlineController.h"

#include "engine/core/Log.h"
#include "server/ServerMode.h"
#include "vfx/outline/OutlineBase.h"

namespace Torvane {

REGISTER(OutlineController);

void OutlineController::WhenStarted() {
    if (!ServerMode::IsDedicatedServer()) Init();
}

void OutlineController::Init() {
    // Replaces the earlier find even when nothing is found, so the switches do not go on using the
    // old outline.
    outline = FindInChildren<OutlineBase>();
    if (!outline) Log::Warning("Can't find outline object");
}

void OutlineController::EnableOutline() {
    if (outline) outline->SetOutline(true);
}

void OutlineController::DisableOutline() {
    if (outline) outline->SetOutline(false);
}

} // namespace Torvane
