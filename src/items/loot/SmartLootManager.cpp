/*
 * Finds the battle's list of picked spells and adds to it while a started game still lacks enough
 * distinct ones.
 */
#include "items/loot/SmartLootManager.h"

#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "shell/BattleManager.h"

#include <algorithm>

namespace Torvane {

REGISTER(SmartLootManager);

Ref<SmartLootManager> SmartLootManager::Current() {
    return BattleManager::instance ? BattleManager::instance->smartLootManager : nullptr;
}

void SmartLootManager::AddPickedSpell(ImpactDataId impactDataId) {
    const Ref<GameModeManager> modes = MatchModes();
    if (!modes || !modes->IsGameStarted()) return;
    // With a limit of 4, a fifth distinct spell is ignored, and a repeat uses up no place.
    if (IsPickedEnoughUnique() || std::ranges::find(pickedSpells, impactDataId) != pickedSpells.end()) return;
    pickedSpells.push_back(impactDataId);
}

} // namespace Torvane
