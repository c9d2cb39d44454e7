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
    // The player while it lives, or else the first living player.
    static Ref<BaseController> AliveOrFirstAlive(Ref<BaseController> player);
    static void FreeCursor();
    // The game-over panel for the local player's win, naming the local player; hideHud also hides the rest of the HUD.
    static void PresentWin(int place, const Shared<PlayerStatistic>& statistic, bool hideHud);
    // The panel for a loss, naming the dealer, whom it returns.
    static Ref<BaseController> PresentLoss(int place, const Shared<PlayerStatistic>& statistic, bool hideHud);
    static void PresentSquadWin();
    static void PresentSquadLoss();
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

// A squad mode: its own screens tell the result.
template <class Statistic> class SquadModeWinLoseHandler : public ModeWinLoseHandler<Statistic, SquadStatistic> {
private:
    void OnGameWin(Shared<SquadStatistic>) override { WinLoseHandler::PresentSquadWin(); }
    void OnGameLose(Shared<SquadStatistic>) override { WinLoseHandler::PresentSquadLoss(); }
};

class CaptureThePointWinLoseHandler : public SquadModeWinLoseHandler<CaptureThePointStatistic> {
public:
    void Describe(Fields& f) override { f("captureThePointStatistic", statistic); }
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

class TeamDeathmatchWinLoseHandler : public SquadModeWinLoseHandler<TeamDeathmatchStatistic> {
public:
    void Describe(Fields& f) override { f("teamDeathmatchStatistic", statistic); }
};

} // namespace Torvane
