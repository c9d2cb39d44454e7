#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class BaseController;
class GameMode;

// A rule beside the game mode that decides results. Its owner starts, updates and ends it; a rule reports on the
// frame after the one in which it decided.
class GameModeCondition : public Component {
public:
    Event<Ref<BaseController>> OnWinCondition, OnLoseCondition;
    Ref<GameMode> gameMode;

    void OnValidate() override;

    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnEnd() {}
    virtual void WinConditionAfterFrame(Ref<BaseController> winnerPlayer);
    virtual void WinCondition(Ref<BaseController> winnerPlayer) { OnWinCondition(winnerPlayer); }
    virtual void LoseConditionAfterFrame(Ref<BaseController> loserPlayer);
    virtual void LoseCondition(Ref<BaseController> loserPlayer) { OnLoseCondition(loserPlayer); }

private:
    Routine AfterFrame(Ref<BaseController> player, bool win);
};

} // namespace Torvane
