/*
 * Makes modal windows from the library's prefabs and tracks the open ones. CreateModal does not
 * list the new window itself; the opened and closed events of ModalWindow maintain the list.
 * MenuManager builds on this: it remembers the core menu and help windows it asked for, and a
 * further call closes a window that is still there.
 */
#include "shell/modals/ModalManager.h"

#include "actors/input/InputManager.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "ui/menus/modals/ModalLibrary.h"
#include "ui/menus/modals/ModalWindow.h"

#include <algorithm>

namespace Torvane {

REGISTER(ModalManager);
REGISTER(MenuManager);

void ModalManager::Describe(Fields& f) { f("modalUiCanvas", modalUiCanvas); }

void ModalManager::WhenCreated() {
    ModalWindow::ModalWindowOpened.Add(this, [this](Ref<ModalWindow> window) { activeModalWindows.push_back(window); });
    ModalWindow::ModalWindowClosed.Add(this, [this](Ref<ModalWindow> window) {
        const auto found = std::ranges::find(activeModalWindows, window);
        if (found != activeModalWindows.end()) activeModalWindows.erase(found);
    });
}

void ModalManager::WhenDestroyed() {
    // The events belong to the ModalWindow class, not to this component, and the handlers capture
    // `this`, so they must not outlive it.
    ModalWindow::ModalWindowOpened.RemoveAll(this);
    ModalWindow::ModalWindowClosed.RemoveAll(this);
}

Ref<ModalWindow> ModalManager::CreateModal(Shared<ModalParameters> parameters) {
    const Ref<ModalWindow> prefab = GameData::Current()->modalLibrary->FindModalPrefab(*parameters);
    if (!prefab) return nullptr;
    // Empty references go first, since the type check below dereferences the entries it visits.
    std::erase_if(activeModalWindows, [](const Ref<ModalWindow>& window) { return !window; });
    if (!prefab->AllowMultipleInstances() &&
        std::ranges::any_of(activeModalWindows,
                            [&](const Ref<ModalWindow>& window) { return window->Type() == prefab->Type(); }))
        return nullptr;
    const Ref<ModalWindow> window = Instantiate(prefab, modalUiCanvas);
    // The parameters are moved away only now, after the prefab lookup has used them.
    window->Init(std::move(parameters));
    return window;
}

void MenuManager::DescribeOperations(Operations& op) {
    op("ShowMenu", &MenuManager::ShowMenu);
    op("ShowHelp", static_cast<void (MenuManager::*)()>(&MenuManager::ShowHelp));
}

void MenuManager::ShowMenu() {
    if (coreMenuModal) return coreMenuModal->CloseWindow();
    // Fetched on opening and tested again inside the callback, which may run after the reference
    // has become empty.
    const Ref<InputManager> input = GameInput();
    coreMenuModal = GameModals()->CreateModal(MakeShared<CoreMenuParameters>([input] {
        if (input) input->ToggleCurrentLayerExit();
    }));
}

void MenuManager::DestroyAll(bool withoutCallback) {
    if (coreMenuModal) coreMenuModal->CloseWindow(withoutCallback);
}

void MenuManager::ShowHelp() {
    if (helpMenuModal) return helpMenuModal->CloseWindow();
    // A null result leaves the reference empty, so the next call tries to open the window again.
    helpMenuModal = GameModals()->CreateModal(MakeShared<HelpModalParameters>());
}

void MenuManager::ShowHelp(bool flag) {
    // Toggles only on a difference: true with the window open, or false with it closed, changes
    // nothing.
    if (flag != bool(helpMenuModal)) ShowHelp();
}

} // namespace Torvane
