#pragma once

#include "ui/menus/modals/ModalWindow.h"

namespace Torvane {

class Label;
class ModalButton;

// One button of a window: a label and what a tap does.
class ModalButton : public Component {
public:
    Event<Ref<ModalButton>> ButtonClicked;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init(const ModalButtonParameters& parameters);
    void ButtonClick();

private:
    Ref<Label> buttonTitle;
    std::function<void()> clickCallback;
};

// A title, a message and a row of buttons; "Close" when the caller gives none.
class InfoModal : public ModalWindow {
public:
    void Describe(Fields& f) override;
    void Init(Shared<ModalParameters> parameters) override;

protected:
    virtual ModalButtonParameters DefaultButton();
    virtual Ref<ModalButton> SpawnButton(const ModalButtonParameters& parameters);

private:
    Ref<Label> titleText, messageText;
    Ref<SceneObject> buttonPanel;
    Ref<ModalButton> buttonPrefab;
    Shared<InfoModalParameters> infoModalParameters;
};

} // namespace Torvane
