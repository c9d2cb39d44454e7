#pragma once

#include "engine/core/Shared.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class ModalParameters;
class ModalWindow;

// Makes the modal windows, under its canvas, and keeps the list of the open ones.
class ModalManager : public Component {
public:
    void Describe(Fields& f) override;

    // Null when the library has no such window, or when one is open of a type that allows only one.
    Ref<ModalWindow> CreateModal(Shared<ModalParameters> parameters);
    const std::vector<Ref<ModalWindow>>& ActiveModalWindows() const { return activeModalWindows; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;

    Ref<SceneObject> modalUiCanvas;
    std::vector<Ref<ModalWindow>> activeModalWindows;
};

// Opens and closes the core menu and the help window of a battle.
class MenuManager : public Component {
public:
    void DescribeOperations(Operations& op) override;

    // Each is a toggle.
    void ShowMenu();
    void ShowHelp();
    void ShowHelp(bool flag);
    // With `withoutCallback`, the menu's input layer is left as it is.
    void DestroyAll(bool withoutCallback);

    Ref<ModalWindow> CoreMenuModal() const { return coreMenuModal; }
    Ref<ModalWindow> HelpMenuModal() const { return helpMenuModal; }

private:
    Ref<ModalWindow> coreMenuModal, helpMenuModal;
};

} // namespace Torvane
