#pragma once

#include "engine/ui/graphics/Label.h"
#include "shell/GameManager.h"
#include "shell/modals/ModalManager.h"
#include "ui/menus/modals/ModalWindow.h"

#include <string>
#include <vector>

namespace Torvane {

// The messages of the information windows that stand open, oldest first.
inline std::vector<std::string> OpenWindowMessages() {
    std::vector<std::string> texts;
    for (const Ref<ModalWindow>& window : GameManager::instance->modalManager->ActiveModalWindows())
        if (const Ref<SceneObject> message = window->Host()->Child("Body/Window/Message"))
            texts.push_back(message->FindComponent<Label>()->Text());
    return texts;
}

} // namespace Torvane
