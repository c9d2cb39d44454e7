#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class Label;
class MoneyController;
class PlayerUI;

// The player's gold on the HUD, counting smoothly to the new balance whenever gold is spent or earned.
class MoneyTextController : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<Label> moneyText;

    void Describe(Fields& f) override;

    void Init();
    void Init(Ref<MoneyController> controller);
    void ChangeMoney(float amount);
    float CurrentMoneyOnText() const { return currentMoneyOnText; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    Routine Count();

    Ref<MoneyController> moneyController;
    float currentMoneyOnText = 0;
    RoutineHandle counting;
};

} // namespace Torvane
