#pragma once

#include "debug/DebugKey.h"
#include "match/conditions/GameModeCondition.h"

namespace Torvane {

class Squad;
class SquadMember;

// Listens to every squad while the match runs.
class SquadListeningCondition : public GameModeCondition {
public:
    void OnStart() override;

protected:
    virtual const char* Tag() const = 0;
    virtual void OnSquadChanged(Ref<Squad> squad, Ref<SquadMember> member) = 0;
    // Once every squad is listened to, as the match begins.
    virtual void OnListeningStarted() {}
    void ListeningStart();
    void ListeningStop();

private:
    void WhenDestroyed() override;
    void Listen(Ref<Squad> squad);
    void StopListen(Ref<Squad> squad);

    bool listening = false;
};

// The last squad with a living member wins, its dead members too.
class WinOnLastAliveSquad : public SquadListeningCondition {
protected:
    const char* Tag() const override { return "WinOnLastAliveSquad"; }
    void OnSquadChanged(Ref<Squad> squad, Ref<SquadMember> member) override;
};

// A squad without a living member loses.
class LoseOnSquadDeath : public SquadListeningCondition {
public:
    void OnEnd() override { ListeningStop(); }

protected:
    const char* Tag() const override { return "LoseOnSquadDeath"; }
    void OnSquadChanged(Ref<Squad> squad, Ref<SquadMember> member) override;
    void OnListeningStarted() override;
};

// Tester keys that hand a random undecided player a win or a loss.
class DebugWinLose : public GameModeCondition {
public:
    DebugKey winKey{KeyCode::LeftControl, KeyCode::F1};
    DebugKey loseKey{KeyCode::LeftControl, KeyCode::F2};

    void Describe(Fields& f) override;
    void OnUpdate() override;

private:
    Ref<BaseController> RandomUndecided() const;
};

} // namespace Torvane
