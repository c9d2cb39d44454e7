#include "actors/money/MoneyController.h"

#include <algorithm>

namespace Torvane {

REGISTER(MoneyController);

void MoneyController::Describe(Fields& f) {
    f("startingMoney", startingMoney);
    f("maxMoney", maxMoney);
    f("minMoney", minMoney);
}

bool MoneyController::AddMoney(float amount) {
    if (amount < 0 || moneyCount > maxMoney) return false;
    moneyCount = std::clamp(moneyCount + amount, minMoney, std::max(minMoney, maxMoney));
    OnMoneyAdded(amount);
    return true;
}

bool MoneyController::SpendMoney(float amount) {
    if (amount < 0 || moneyCount - amount < minMoney) return false;
    // Spending only lowers the gold: a purse that starts above the maximum keeps what is left, not the maximum.
    moneyCount = std::max(moneyCount - amount, minMoney);
    OnMoneySpended(amount);
    return true;
}

} // namespace Torvane
