/*
 * Feeds the score and clock displays of point-limited modes from match events. On Init a view
 * looks up the mode's limit and timeout conditions and subscribes to its sources; event handlers
 * then rewrite the labels or bars, while Update polls the timeout condition for the clock. Team
 * scores are sorted into own and enemy by the local player's squad, so they depend on
 * ConnectToPlayer having run. The deathmatch view takes its statistic later, at the game start.
 * Hub events are dropped in WhenDestroyed, where the hubs are looked up again and may be gone.
 */
#include "ui/hud/results/PointsPanels.h"

#include "actors/player/PlayerController.h"
#include "engine/scene/Operations.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchHubs.h"
#include "match/conditions/PointConditions.h"
#include "match/modes/GameModeManager.h"
#include "match/modules/InGameEvent.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "statistics/CommonStatistics.h"

#include <cmath>
#include <stdexcept>

namespace Torvane {

REGISTER(PointsPanelViewDM);
REGISTER(PointsPanelViewTDM);
REGISTER(PointPanelTeamBar);

namespace {

// Conditions are components of the mode object, so null means either that there is no mode yet or
// that this mode lacks the condition. Callers treat both as nothing to show.
template <class T> Ref<T> OnMode() {
    const Ref<GameMode> mode = MatchGameMode();
    return mode ? mode->FindComponent<T>() : nullptr;
}

bool MatchRuns() { return MatchModes() && MatchModes()->IsInGame(); }

// Whether the squad is the local player's; unknown before the local player is.
std::optional<bool> IsOwnSquad(const Ref<PlayerController>& localPlayer, const SquadStatistic& statistic) {
    // The empty result makes both UpdateStats methods leave their displays untouched, instead of
    // crediting an unknown squad to the enemy.
    if (!localPlayer || !localPlayer->squadMember || !statistic.squad) return std::nullopt;
    return statistic.squad->IsSquadMember(localPlayer->squadMember);
}

// Cuts towards zero, so a fraction does not show until it is whole: 12.9 points give 12.
int WholePoints(const SquadStatistic& statistic) { return int(std::trunc(statistic.SquadPointsCount())); }

// Splits the remaining time for a clock: 125 seconds give 2 and 5. The lower bound of 0 covers a
// time past the end, because -5 % 60 stays -5 in C++ and would print a minus sign.
std::pair<int64_t, int64_t> MinutesAndSeconds(TimeSpan time) {
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(time).count();
    return {std::max<int64_t>(0, (seconds / 60) % 60), std::max<int64_t>(0, seconds % 60)};
}

} // namespace

void PointsPanelViewBase::Describe(Fields& f) { f("matchTime", matchTime); }

void PointsPanelViewBase::DescribeOperations(Operations& op) {
    op("DisablePointPanel", &PointsPanelViewBase::DisablePointPanel);
    op("SetState", &PointsPanelViewBase::SetState);
    op("Show", &PointsPanelViewBase::Show);
}

// Inactive children are included, so Show also reaches graphics that are hidden at creation. The
// lists are built once here; children added later are not in them.
void PointsPanelViewBase::WhenCreated() {
    imageComponents = FindAllInChildren<Image>(Inactive::Include);
    textComponents = FindAllInChildren<Label>(Inactive::Include);
}

// Derived views must call this from their own Init, or localPlayer stays null and team scores
// cannot be assigned to a side.
void PointsPanelViewBase::Init(Ref<PlayerUI>) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &PointsPanelViewBase::ConnectToPlayer);
}

void PointsPanelViewBase::ConnectToPlayer(Ref<PlayerController> player) {
    // The wait ends with the first player received, so a later spawn does not replace localPlayer
    // through this event.
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PointsPanelViewBase::ConnectToPlayer);
    localPlayer = player;
}

void PointsPanelViewBase::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PointsPanelViewBase::ConnectToPlayer);
}

// Both parts are padded to two digits: 65 seconds show as "01:05".
void PointsPanelViewBase::SetMatchTime(TimeSpan timeLeft) {
    const auto [minutes, seconds] = MinutesAndSeconds(timeLeft);
    if (matchTime) matchTime->SetText(fmt::format("{0:02}:{1:02}", minutes, seconds));
}

void PointsPanelViewBase::SetState(bool state) { Host()->SetActive(state); }

// Switches the collected graphics one by one and leaves the object itself active, unlike SetState,
// which deactivates the whole host.
void PointsPanelViewBase::Show(bool state) {
    for (const Ref<Image>& image : imageComponents)
        if (image) image->SetEnabled(state);
    for (const Ref<Label>& text : textComponents)
        if (text) text->SetEnabled(state);
}

void PointsPanelViewDM::Describe(Fields& f) {
    PointsPanelViewBase::Describe(f);
    f("maxFrags", maxFrags);
    f("points", points);
}

void PointsPanelViewDM::Init(Ref<PlayerUI> playerUi) {
    PointsPanelViewBase::Init(playerUi);
    // The target shows before the start too, rather than a bare "/"; the start shows it again.
    if (const Ref<WinLoseOnPlayerPointCountReach> limit = OnMode<WinLoseOnPlayerPointCountReach>())
        SetMaxFlag(limit->pointCountLimit);
    // The local statistic is not read here but in OnGameStarted, which also sets isActive; until
    // then Update leaves the clock alone.
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.WaitEvent(this, &PointsPanelViewDM::OnGameStarted);
}

void PointsPanelViewDM::OnGameStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &PointsPanelViewDM::OnGameStarted);
    const Ref<CommonPlayerStatistic> registry = MatchPlayerStatistics();
    localStatistic = registry ? registry->LocalPlayerStatistic() : nullptr;
    // The subscription is on the local player's own statistic, so kills by others do not reach
    // UpdateStats. Without a registry or statistic the view stays at 0.
    if (localStatistic) localStatistic->Kill.Add(this, &PointsPanelViewDM::UpdateStats);
    winLoseOnTimeoutPlayerPointCountReach = OnMode<WinLoseOnTimeoutPlayerPointCountReach>();
    if (const Ref<WinLoseOnPlayerPointCountReach> limit = OnMode<WinLoseOnPlayerPointCountReach>())
        SetMaxFlag(limit->pointCountLimit);
    // Kills counted before the subscription raise no event here, so the present number is written
    // once by hand.
    SetPoint(localStatistic ? localStatistic->kills : 0);
    isActive = true;
}

void PointsPanelViewDM::WhenDestroyed() {
    PointsPanelViewBase::WhenDestroyed();
    // Holding the statistic as a shared pointer keeps it reachable here, so the handler can be
    // removed without asking the registry again.
    if (localStatistic) localStatistic->Kill.RemoveAll(this);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &PointsPanelViewDM::OnGameStarted);
}

void PointsPanelViewDM::Update() {
    // The clock moves only while the match is in game and the mode has a timeout condition;
    // otherwise the label keeps its last text.
    if (isActive && MatchRuns() && winLoseOnTimeoutPlayerPointCountReach)
        SetMatchTime(winLoseOnTimeoutPlayerPointCountReach->GameTimeLeft());
}

void PointsPanelViewDM::SetMaxFlag(int value) {
    if (maxFrags) maxFrags->SetText(std::to_string(value));
}

void PointsPanelViewDM::SetPoint(int value) {
    if (points) points->SetText(std::to_string(value));
}

// The arguments are ignored, since the kept statistic already holds the total. Reading it afresh
// means a repeated event cannot count a kill twice.
void PointsPanelViewDM::UpdateStats(Ref<PlayerStatistic>, Ref<Health>) {
    if (localStatistic) SetPoint(localStatistic->kills);
}

void PointsPanelViewTDM::Describe(Fields& f) {
    PointsPanelViewBase::Describe(f);
    f("maxFrags", maxFrags);
    f("team1Points", team1Points);
    f("team2Points", team2Points);
}

// Unlike the deathmatch view, this one subscribes and becomes active at once, without waiting for
// the game start. MatchRuns still holds the clock back until then.
void PointsPanelViewTDM::Init(Ref<PlayerUI> playerUi) {
    PointsPanelViewBase::Init(playerUi);
    if (const Ref<WinLoseOnSquadPointCountReach> limit = OnMode<WinLoseOnSquadPointCountReach>())
        SetMaxFlag(limit->pointsCountLimit);
    if (const Ref<CommonSquadStatistic> squads = MatchSquadStatistics())
        squads->OnPointsChanged.Add(this, &PointsPanelViewTDM::UpdateStats);
    winLoseOnTimeoutSquadPointCountReach = OnMode<WinLoseOnTimeoutSquadPointCountReach>();
    isActive = true;
}

void PointsPanelViewTDM::WhenDestroyed() {
    PointsPanelViewBase::WhenDestroyed();
    if (const Ref<CommonSquadStatistic> squads = MatchSquadStatistics()) squads->OnPointsChanged.RemoveAll(this);
}

void PointsPanelViewTDM::Update() {
    if (isActive && MatchRuns() && winLoseOnTimeoutSquadPointCountReach)
        SetMatchTime(winLoseOnTimeoutSquadPointCountReach->GameTimeLeft());
}

void PointsPanelViewTDM::SetMaxFlag(int value) {
    if (maxFrags) maxFrags->SetText(std::to_string(value));
}

void PointsPanelViewTDM::SetPoint(Ref<Label> text, int value) {
    if (text) text->SetText(std::to_string(value));
}

// One event carries one squad, so a single label changes per call. The own squad goes to
// team1Points whatever its number in the match; a squad with 12.9 points writes "12".
void PointsPanelViewTDM::UpdateStats(Ref<SquadStatistic> statistic) {
    if (!statistic) return;
    const std::optional<bool> own = IsOwnSquad(localPlayer, *statistic);
    if (own) SetPoint(*own ? team1Points : team2Points, WholePoints(*statistic));
}

void PointPanelTeamBar::Describe(Fields& f) {
    f("allyBarImage", allyBarImage);
    f("enemyBarImage", enemyBarImage);
    f("allyBarText", allyBarText);
    f("enemyBarText", enemyBarText);
    f("sessionTimeText", sessionTimeText);
    f("enrageColor", enrageColor);
}

// The enrage event is a component of the mode, so its lookup has to wait until the mode object
// exists.
void PointPanelTeamBar::WhenCreated() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &PointPanelTeamBar::OnGameModeInstantiated);
}

// Fades the three texts in with the component and WhenDisabled fades them out; the bar images are
// not touched by either.
void PointPanelTeamBar::WhenEnabled() {
    for (const Ref<Label>& label : {allyBarText, enemyBarText, sessionTimeText})
        if (label) label->CrossFadeAlpha(1);
}

void PointPanelTeamBar::WhenDisabled() {
    for (const Ref<Label>& label : {allyBarText, enemyBarText, sessionTimeText})
        if (label) label->CrossFadeAlpha(0);
}

void PointPanelTeamBar::OnGameModeInstantiated() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &PointPanelTeamBar::OnGameModeInstantiated);
    enrageController = OnMode<EnrageInGameEvent>();
    if (enrageController) enrageController->OnInGameEventStarted.Add(this, &PointPanelTeamBar::OnEnrage);
}

// The handler removes itself first, so the colour change happens once. Nothing here restores the
// earlier colour.
void PointPanelTeamBar::OnEnrage() {
    if (enrageController) enrageController->OnInGameEventStarted.RemoveAll(this);
    if (sessionTimeText) sessionTimeText->color = enrageColor;
}

// The limit is read before the score subscription, because ChangePointValue divides by maxValue.
// In a mode without a squad point limit maxValue keeps its initial 0 and the bars stay empty while
// the numbers still change.
void PointPanelTeamBar::Init(Ref<PlayerUI>) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &PointPanelTeamBar::ConnectToPlayer);
    if (const Ref<WinLoseOnSquadPointCountReach> limit = OnMode<WinLoseOnSquadPointCountReach>())
        maxValue = limit->pointsCountLimit;
    winLoseOnTimeoutSquadPointCountReach = OnMode<WinLoseOnTimeoutSquadPointCountReach>();
    if (const Ref<CommonSquadStatistic> squads = MatchSquadStatistics())
        squads->OnPointsChanged.Add(this, &PointPanelTeamBar::UpdateStats);
    ResetPointBars();
    isActive = true;
}

void PointPanelTeamBar::WhenDestroyed() {
    if (const Ref<CommonSquadStatistic> squads = MatchSquadStatistics()) squads->OnPointsChanged.RemoveAll(this);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PointPanelTeamBar::ConnectToPlayer);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &PointPanelTeamBar::OnGameModeInstantiated);
}

void PointPanelTeamBar::Update() {
    if (isActive && MatchRuns() && winLoseOnTimeoutSquadPointCountReach)
        SetMatchTime(winLoseOnTimeoutSquadPointCountReach->GameTimeLeft());
}

void PointPanelTeamBar::ResetPointBars() {
    ChangePointValue(0, TargetPointBar::Ally);
    ChangePointValue(0, TargetPointBar::Enemy);
}

void PointPanelTeamBar::ChangePointValue(int value, TargetPointBar target) {
    // A value cast from an integer outside the enum is rejected before anything is written, so it
    // cannot fall through to the enemy's side.
    if (target != TargetPointBar::Ally && target != TargetPointBar::Enemy) throw std::out_of_range("target");
    const bool ally = target == TargetPointBar::Ally;
    if (const Ref<Label> text = ally ? allyBarText : enemyBarText) text->SetText(std::to_string(value));
    // The casts matter: 30 of 50 points fill 0.6 of the bar, where integer division would give 0.
    // The test for a positive limit avoids dividing by zero.
    if (const Ref<Image> bar = ally ? allyBarImage : enemyBarImage)
        bar->fillAmount = maxValue > 0 ? float(value) / float(maxValue) : 0;
}

// Minutes are not padded here, so 65 seconds show as "1:05" rather than the "01:05" of the other
// panels.
void PointPanelTeamBar::SetMatchTime(TimeSpan timeLeft) {
    const auto [minutes, seconds] = MinutesAndSeconds(timeLeft);
    if (sessionTimeText) sessionTimeText->SetText(fmt::format("{0}:{1:02}", minutes, seconds));
}

// Squads that cannot be placed yet are skipped; a placed one updates its number and its bar
// together through ChangePointValue.
void PointPanelTeamBar::UpdateStats(Ref<SquadStatistic> statistic) {
    if (!statistic) return;
    const std::optional<bool> own = IsOwnSquad(localPlayer, *statistic);
    if (own) ChangePointValue(WholePoints(*statistic), *own ? TargetPointBar::Ally : TargetPointBar::Enemy);
}

} // namespace Torvane
