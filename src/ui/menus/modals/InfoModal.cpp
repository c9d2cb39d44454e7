/*
 * Fills an information window from its parameters: title, message and a row of buttons spawned
 * from a prefab. Each spawned button keeps its own callback and runs it when clicked.
 */
#include "ui/menus/modals/InfoModal.h"

#include "engine/ui/graphics/Label.h"

namespace Torvane {

REGISTER(ModalButton);
REGISTER(InfoModal);

void ModalButton::Describe(Fields& f) { f("buttonTitle", buttonTitle); }

void ModalButton::DescribeOperations(Operations& op) { op("ButtonClick", &ModalButton::ButtonClick); }

void ModalButton::Init(const ModalButtonParameters& parameters) {
    if (buttonTitle) buttonTitle->SetPlainText(parameters.title);
    clickCallback = parameters.clickCallback;
}

// The callback runs before the listeners of `ButtonClicked`, and may be empty.
void ModalButton::ButtonClick() {
    if (clickCallback) clickCallback();
    ButtonClicked(this);
}

void InfoModal::Describe(Fields& f) {
    ModalWindow::Describe(f);
    f("titleText", titleText);
    f("messageText", messageText);
    f("buttonPanel", buttonPanel);
    f("buttonPrefab", buttonPrefab);
}

void InfoModal::Init(Shared<ModalParameters> parameters) {
    infoModalParameters = Expect<InfoModalParameters>(parameters);
    // Parameters of another kind end the setup here, before any button is spawned or the base
    // class is initialised.
    if (!infoModalParameters) return;
    // Messages may carry colour; they are the game's own texts, never a player's.
    if (!infoModalParameters->title.empty()) titleText->SetText(infoModalParameters->title);
    if (!infoModalParameters->message.empty()) messageText->SetText(infoModalParameters->message);
    // A window given no buttons still gets one that closes it. Callers who pass their own do not
    // get "Close" added.
    if (infoModalParameters->buttons.empty()) {
        SpawnButton(DefaultButton());
    } else {
        for (const ModalButtonParameters& button : infoModalParameters->buttons) SpawnButton(button);
    }
    ModalWindow::Init(parameters);
}

ModalButtonParameters InfoModal::DefaultButton() {
    // The reference is tested at the click, not when the button is made, as the window may be gone
    // by then.
    return {"Close", [window = Ref<InfoModal>(this)] {
                if (window) window->CloseWindow();
            }};
}

Ref<ModalButton> InfoModal::SpawnButton(const ModalButtonParameters& parameters) {
    const Ref<ModalButton> button = Instantiate(buttonPrefab, buttonPanel);
    button->Host()->SetActive(true);
    button->Init(parameters);
    return button;
}

} // namespace Torvane
