#pragma once

#include "actors/input/InputLayer.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class Button;
class ButtonOnHold;
class InputController;
class Image;
class MobileSelectController;
class PlayerUI;

// The hub of the touch controls: the menu button, the fire button and the outlines of the spell slots.
class MobileUIController : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<Button> mapButton;
    Ref<ButtonOnHold> fireButton;
    std::vector<Ref<Image>> spellSlotsOutlines;
    // The inventory icon that a tap has chosen; the outlines show while there is one.
    Ref<MobileSelectController> mobileSelect;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    Ref<InputController> GetInputController() const;
    void EnableSpellViewOutline(bool flag);
    // As if that input's key had gone down: the touch buttons' way into the player's inputs.
    void PressInput(InputType type);
    // While the fire button is held: the weapon spell whenever it is ready, and else the auto attack.
    void FireOnHold();

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
};

} // namespace Torvane
