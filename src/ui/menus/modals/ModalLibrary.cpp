/*
 * Indexes the configured window prefabs by modal type, and looks one up for given parameters.
 * `Init` must run before a lookup can find anything.
 */
#include "ui/menus/modals/ModalLibrary.h"

#include "engine/core/Log.h"
#include "ui/menus/modals/ModalWindow.h"

namespace Torvane {

REGISTER(ModalLibrary);

void ModalLibrary::Describe(Fields& f) { f("modalWindows", modalWindows); }

void ModalLibrary::Init() {
    // Starting empty lets `Init` run again without taking its own earlier entries for duplicates.
    modalWindowsDictionary.clear();
    for (const Ref<ModalWindow>& window : modalWindows) {
        if (!window) continue;
        // An undefined type is logged and left out; the remaining windows are still indexed.
        if (window->Type() == ModalType::Undefined) {
            Log::Error("{0}: ModalType is Undefined! Change type to defined!", window->Name());
        } else if (!modalWindowsDictionary.emplace(window->Type(), window).second) {
            // `emplace` does not overwrite, so the first window of a type stays and later ones are
            // only reported.
            Log::Error("{0}: library already contain modal window with ModalType [{1}]! Change modal window ModalType "
                       "or remove dublicate!",
                       window->Name(), EnumName(window->Type()));
        }
    }
}

// Returns null for an undefined or unregistered type, so callers must check the result.
Ref<ModalWindow> ModalLibrary::FindModalPrefab(const ModalParameters& parameters) const {
    const ModalType type = parameters.Type();
    if (type == ModalType::Undefined) {
        Log::Error("Try to find undefined modal window! Fix modal parameters Type property getter overload!");
        return nullptr;
    }
    const auto found = modalWindowsDictionary.find(type);
    if (found != modalWindowsDictionary.end()) return found->second;
    Log::Warning("Modal window with type [{0}] not found!", EnumName(type));
    return nullptr;
}

} // namespace Torvane
