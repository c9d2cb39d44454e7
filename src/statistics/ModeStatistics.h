/*
 * Gives each game mode a component that follows the match and announces how it ended for the local
 * player or squad. The base class owns the event handling and calls protected hooks in the order
 * the game mode raises its events. A subclass supplies the hooks, its map of records and its own
 * pair of win and lose events, whose record type differs by mode.
 */
#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "statistics/CommonStatistics.h"

namespace Torvane {

class GameMode;
class Squad;

// A player's place in battle royale.
struct PlayerBattleRoyaleStatistic : Object {
    int place = 0;
    Shared<PlayerStatistic> playerStatistic;
    // Gives -1 when no statistic is attached, the same value that a statistic without an actor
    // reports.
    int NetId() const { return playerStatistic ? playerStatistic->NetId() : -1; }
};

// A player's place in deathmatch.
struct PlayerDeathmatchStatistic : Object {
    int place = 0;
    Shared<PlayerStatistic> playerStatistic;
    int NetId() const { return playerStatistic ? playerStatistic->NetId() : -1; }
};

// The mode's statistic beside a game mode: it decides the local player's result and place and announces them.
class ModeStatistic : public Component {
public:
    Ref<GameMode> gameMode;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    // The empty hooks are optional, so a mode with nothing to list or release overrides just the
    // win and lose hooks, which have no default.
    virtual void StartCollectStatistic() {}
    virtual void OnGameWin() = 0;
    virtual void OnGameLose() = 0;
    virtual void OnPrepareForGameEnd() {}
    virtual void StopCollectStatistic() {}

private:
    void Started();
    void Won();
    void Lost();
    void Preparing();
    void Ended();
};

class BattleRoyaleStatistic : public ModeStatistic {
public:
    // Keyed by the player's net id and filled once at the start of the game.
    OrderedMap<int, Shared<PlayerBattleRoyaleStatistic>> playersGameModeStartistic;
    // Raised with the local player's record after its place has been set.
    Event<Shared<PlayerBattleRoyaleStatistic>> GameModeWin, GameModeLose;

    Shared<PlayerBattleRoyaleStatistic> LocalPlayerBattleRoyaleStatistic() const;

protected:
    void StartCollectStatistic() override;
    void OnGameWin() override;
    void OnGameLose() override;
};

class TeamBattleRoyaleStatistic : public ModeStatistic {
public:
    // Keyed by squad id. It can grow during the match, as squads are added until collecting stops.
    OrderedMap<int, Shared<SquadBattleRoyaleStatistic>> squadsGameModeStatistic;
    Event<Shared<SquadBattleRoyaleStatistic>> GameModeWin, GameModeLose;

    Shared<SquadBattleRoyaleStatistic> LocalPlayerSquadBattleRoyaleStatistic() const;

protected:
    void StartCollectStatistic() override;
    void OnGameWin() override;
    void OnGameLose() override;
    void StopCollectStatistic() override;

private:
    void StartListenSquad(Ref<Squad> squad);
};

class DeathmatchStatistic : public ModeStatistic {
public:
    OrderedMap<int, Shared<PlayerDeathmatchStatistic>> playersGameModeStartistic;
    Event<Shared<PlayerDeathmatchStatistic>> GameModeWin, GameModeLose;

    Shared<PlayerDeathmatchStatistic> LocalPlayerDeathmatchStatistic() const;
    // Overwrites the place in all listed records, so it can be called again after the counts
    // change.
    void CalculatePlayerPlaces();

protected:
    void StartCollectStatistic() override;
    void OnGameWin() override;
    void OnGameLose() override;
};

class TeamDeathmatchStatistic : public ModeStatistic {
public:
    Event<Shared<SquadStatistic>> GameModeWin, GameModeLose;

protected:
    void OnGameWin() override;
    void OnGameLose() override;
};

// Also gives every player a place before the end, and has the owner send the players' records.
class CaptureThePointStatistic : public ModeStatistic {
public:
    // Holds statistics made by this mode, separate from the registry's. The ranking reads points
    // from the registry where it can.
    OrderedMap<uint8_t, Shared<SquadStatistic>> squadsGameModeStatistic;
    Event<Shared<SquadStatistic>> GameModeWin, GameModeLose;

    void CalculatePlayerPlaces();
    // One record for each human, sent to the master server.
    void CollectAndSendGameEndStatistics();

protected:
    void StartCollectStatistic() override;
    void OnGameWin() override;
    void OnGameLose() override;
    // Places are given here, one event ahead of the sending, because the win and lose hooks of
    // this mode set none.
    void OnPrepareForGameEnd() override { CalculatePlayerPlaces(); }
    void StopCollectStatistic() override;
};

} // namespace Torvane
