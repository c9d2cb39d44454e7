#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

// A player's gold, within its bounds. Each peer counts it in its own copy; it is not replicated.
class MoneyController : public Component {
public:
    float startingMoney = 322;
    float maxMoney = 0;
    float minMoney = 0;
    // The amount asked for, also when the bounds kept less of it.
    Event<float> OnMoneyAdded;
    Event<float> OnMoneySpended;

    void Describe(Fields& f) override;

    float MoneyCount() const { return moneyCount; }
    // Refuses a negative amount, or while the gold is already above the maximum.
    bool AddMoney(float amount);
    // Refuses a negative amount, or one that would leave less than the minimum.
    bool SpendMoney(float amount);

private:
    void WhenStarted() override { moneyCount = startingMoney; }

    float moneyCount = 0;
};

} // namespace Torvane
