#pragma once

#include "engine/scene/Component.h"
#include "statistics/ModeStatistics.h"

namespace Torvane {

class BaseController;
class PlayerUI;
class SpectatorManager;

// What every mode's presenter shares: the local player's HUD, and whom a loss names as the killer.
class WinLoseHandler : public Component {
protected:
    static Ref<PlayerUI> LocalPlayerUi();
    // The owner of the last death's cause, or else the first living player.
    static Ref<BaseController> FindDealer(const PlayerStatistic* statistic);
    static Ref<BaseController> FirstAlivePlayer();
    static void FreeCursor();
    static bool Presents();
    // What this client's camera follows.
    static Ref<SpectatorManager> Spectator();
};

// A presenter of one mode's statistics, which it finds on its object: it hears one win and one loss at most, and none
// on a dedicated instance.
template <class Statistic, class Result> class ModeWinLoseHandler : public WinLoseHandler {
public:
    void OnValidate() override {
        if (!statistic) statistic = FindComponent<Statistic>();
    }

protected:
    virtual void OnGameWin(Shared<Result> result) = 0;
    virtual void OnGameLose(Shared<Result> result) = 0;

    Ref<Statistic> statistic;

private:
    void WhenCreated() override {
        if (!Presents() || !statistic) return;
        statistic->GameModeWin.Add(this, [this](Shared<Result> result) {
            statistic->GameModeWin.RemoveAll(this);
            OnGameWin(result);
        });
        statistic->GameModeLose.Add(this, [this](Shared<Result> result) {
            statistic->GameModeLose.RemoveAll(this);
            OnGameLose(result);
        });
    }
    void WhenDestroyed() override {
        if (!statistic) return;
        statistic->GameModeWin.RemoveAll(this);
        statistic->GameModeLose.RemoveAll(this);
    }
};

// Battle royale: the place and the killer, then the camera follows whoever killed the player.
class BattleRoyaleWinLoseHandler : public ModeWinLoseHandler<BattleRoyaleStatistic, PlayerBattleRoyaleStatistic> {
public:
    void Describe(Fields& f) override { f("battleRoyaleStatistic", statistic); }

private:
    void OnGameWin(Shared<PlayerBattleRoyaleStatistic> result) override;
    void OnGameLose(Shared<PlayerBattleRoyaleStatistic> result) override;
    Routine DelayedSwitch(Ref<BaseController> dealer, float delay);
};

class DeathmatchWinLoseHandler : public ModeWinLoseHandler<DeathmatchStatistic, PlayerDeathmatchStatistic> {
public:
    void Describe(Fields& f) override { f("deathmatchStatistic", statistic); }

private:
    void OnGameWin(Shared<PlayerDeathmatchStatistic> result) override;
    void OnGameLose(Shared<PlayerDeathmatchStatistic> result) override;
};

class CaptureThePointWinLoseHandler : public ModeWinLoseHandler<CaptureThePointStatistic, SquadStatistic> {
public:
    void Describe(Fields& f) override { f("captureThePointStatistic", statistic); }

private:
    void OnGameWin(Shared<SquadStatistic> result) override;
    void OnGameLose(Shared<SquadStatistic> result) override;
};

class TeamBattleRoyaleWinLoseHandler
    : public ModeWinLoseHandler<TeamBattleRoyaleStatistic, SquadBattleRoyaleStatistic> {
public:
    void Describe(Fields& f) override { f("teamBattleRoyaleStatistic", statistic); }

private:
    void OnGameWin(Shared<SquadBattleRoyaleStatistic> result) override;
    void OnGameLose(Shared<SquadBattleRoyaleStatistic> result) override;
    Routine DelayedSwitch(Ref<BaseController> killer, float delay);
};

class TeamDeathmatchWinLoseHandler : public ModeWinLoseHandler<TeamDeathmatchStatistic, SquadStatistic> {
public:
    void Describe(Fields& f) override { f("teamDeathmatchStatistic", statistic); }

private:
    void OnGameWin(Shared<SquadStatistic> result) override;
    void OnGameLose(Shared<SquadStatistic> result) override;
};

} // namespace Torvane
