/*
 * Delays each win or loss by one frame in a shared coroutine, then hands it to the virtual method
 * that raises the event.
 */
#include "match/conditions/GameModeCondition.h"

#include "actors/BaseController.h"
#include "match/modes/GameMode.h"

namespace Torvane {

void GameModeCondition::OnValidate() { gameMode = FindComponent<GameMode>(); }

void GameModeCondition::WinConditionAfterFrame(Ref<BaseController> winnerPlayer) {
    StartRoutine(AfterFrame(winnerPlayer, true));
}

void GameModeCondition::LoseConditionAfterFrame(Ref<BaseController> loserPlayer) {
    StartRoutine(AfterFrame(loserPlayer, false));
}

Routine GameModeCondition::AfterFrame(Ref<BaseController> player, bool win) {
    co_await NextFrame();
    // Tested after the wait: a player who is gone by then gets no event.
    if (!player) co_return;
    if (win)
        WinCondition(player);
    else
        LoseCondition(player);
}

} // namespace Torvane
