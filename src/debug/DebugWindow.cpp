/*
 * Gives debug tools a window that a hot key opens and closes, and draws such components in one
 * pass. A window registers with the debug manager when created and leaves it when destroyed; its
 * key flips `drawWindow`. OnGuiInvoker gathers the components that implement IOnGuiInvokable once,
 * at its creation, and on each pass calls OnGui on those whose DrawGui agrees.
 */
#include "debug/DebugWindow.h"

#include "debug/DebugManager.h"
#include "engine/content/MathsFields.h"
#include "engine/ui/immediate/Gui.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"

namespace Torvane {

REGISTER(OnGuiInvoker);

void DebugWindow::Describe(Fields& f) {
    f("drawWindow", drawWindow);
    f("windowId", windowId);
    f("drawKey", drawKey);
    f("windowPosition", windowPosition);
    f("windowSize", windowSize);
}

void DebugWindow::WhenCreated() {
    windowRect = {windowPosition.x, windowPosition.y, windowSize.x, windowSize.y};
    // Without a GameManager the window goes unlisted, but it still has its rectangle and its key.
    if (!GameManager::instance) return;
    debugManager = GameDebug();
    if (debugManager) debugManager->AddDebugWindow(this);
}

void DebugWindow::WhenDestroyed() {
    if (const Ref<DebugManager> manager = GameDebug()) manager->RemoveDebugWindow(this);
}

void DebugWindow::Update() {
    if (drawKey.IsPressed()) drawWindow = !drawWindow;
}

bool DebugWindow::DrawGui() const { return IsActiveAndEnabled() && drawWindow && DebugManager::DebugMode(); }

void DebugWindow::OnGui() {
    // The returned rectangle is kept for the next pass, or a dragged window would jump back.
    windowRect = Gui::Window(windowId, windowRect, WindowInfoString(), [this](int id) { DrawGuiWindow(id); });
}

std::string DebugWindow::WindowInfoString() const {
    return WindowHeader() + " [" + drawKey.PrintCombination() + " - to hide]";
}

void OnGuiInvoker::WhenCreated() {
    for (const Ref<Component>& component : FindComponents<Component>())
        if (auto* drawing = dynamic_cast<IOnGuiInvokable*>(component.Get())) invokables.push_back({component, drawing});
}

void OnGuiInvoker::OnGui() {
    bool drew = false;
    for (const auto& [component, invokable] : invokables) {
        // The Ref is tested first, because the raw pointer beside it cannot tell that its
        // component is gone.
        if (!component || !invokable->DrawGui()) continue;
        SwitchGuiLayout(true);
        invokable->OnGui();
        drew = true;
    }
    if (!drew) SwitchGuiLayout(false);
}

void OnGuiInvoker::SwitchGuiLayout(bool state) {
    if (useGuiLayoutState != state) useGuiLayoutState = state;
}

} // namespace Torvane
