/*
 * Drives the countdown displays of a match: the pre-death state of players, the wait for a respawn
 * and the seconds before the fight. The views wait for a spawn, game mode or room event, stop
 * waiting once it arrives, and then subscribe to the health or respawner they show. From there the
 * change events redraw the text and sizes, while the icon and the start countdown work frame by
 * frame. Subscriptions to objects that may outlive a component are taken back in WhenDestroyed, so
 * a new one needs its counterpart there.
 */
#include "ui/hud/timers/MatchTimers.h"

#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Format.h"
#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/text/RichText.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/spawn/Respawners.h"
#include "match/squads/SquadMember.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "server/ServerMode.h"

#include <cmath>

namespace Torvane {

REGISTER(PreDeathIcon);
REGISTER(PreDeathTimerUi);
REGISTER(PreDeathView);
REGISTER(RespawnTimeUi);
REGISTER(RespawnWaveUi);
REGISTER(GameStartTimer);
REGISTER(PreGameStartingWindow);
REGISTER(PreStartScreen);

namespace {

// Minutes and seconds of whole seconds left, the hours left out; what has passed reads 00:00.
std::string MinutesAndSeconds(float seconds) {
    // The fraction is cut off, so 75.9 reads 01:15; 3675 seconds also read 01:15, as the full hour
    // is dropped.
    const int64_t whole = std::max<int64_t>(0, int64_t(seconds));
    return FormatText("{0:d2}:{1:d2}", (whole / 60) % 60, whole % 60);
}

} // namespace

void PreDeathIcon::Describe(Fields& f) {
    f("playerController", playerController);
    f("glow", glow);
    f("imageComponents", imageComponents);
}

void PreDeathIcon::OnValidate() {
    if (!playerController) playerController = FindComponent<PlayerController>();
}

void PreDeathIcon::WhenStarted() {
    // Hidden from the start; only a PreDied event of the watched player turns the icon on.
    isActive = false;
    DisplayIcon(false);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &PreDeathIcon::OnLocalPlayerSpawned);
}

void PreDeathIcon::OnLocalPlayerSpawned(Ref<PlayerController> local) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PreDeathIcon::OnLocalPlayerSpawned);
    // The local player's own icon is never connected, so it stays hidden; the pre-death timer
    // serves that player instead.
    if (!local || !playerController || local->NetId() == playerController->NetId()) return;
    // The full size has to be taken before Update first shrinks the glow, since each later size is
    // a share of it.
    if (glow) glowOriginSize = glow->Size();
    if (const Ref<Health> health = playerController->health) {
        health->PreDied.Add(this, &PreDeathIcon::Activate);
        // Deactivate has three overloads, and the cast picks the one whose parameters match the
        // event.
        health->PreDiedEnd.Add(this, static_cast<void (PreDeathIcon::*)(Ref<Health>)>(&PreDeathIcon::Deactivate));
    }
    if (playerController->squadMember)
        playerController->squadMember->SquadLeaved.Add(
            this, static_cast<void (PreDeathIcon::*)(Ref<Squad>, Ref<SquadMember>)>(&PreDeathIcon::Deactivate));
    // Set only once the subscriptions are made, so that WhenDestroyed knows whether there is
    // anything to take back.
    connected = true;
}

void PreDeathIcon::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PreDeathIcon::OnLocalPlayerSpawned);
    // An icon that never connected, such as the local player's own, has no health or squad
    // handlers to remove.
    if (!connected || !playerController) return;
    if (playerController->health) {
        playerController->health->PreDied.Remove(this, &PreDeathIcon::Activate);
        playerController->health->PreDiedEnd.RemoveAll(this);
    }
    if (playerController->squadMember) playerController->squadMember->SquadLeaved.RemoveAll(this);
}

void PreDeathIcon::Activate(Ref<Health>, std::shared_ptr<ImpactSource>) {
    isActive = true;
    DisplayIcon(true);
}

// The health and squad overloads both end here, so the end of the pre-death state and the mate
// leaving the squad hide the icon alike.
void PreDeathIcon::Deactivate() {
    isActive = false;
    DisplayIcon(false);
}

void PreDeathIcon::Deactivate(Ref<Health>) { Deactivate(); }
void PreDeathIcon::Deactivate(Ref<Squad>, Ref<SquadMember>) { Deactivate(); }

void PreDeathIcon::DisplayIcon(bool state) {
    const Ref<PlayerController> local = MatchLocalPlayer();
    // The alliance is tested at each call and not watched afterwards: isActive can be true while
    // the images stay off because the two players are not allies. Without a local player the icon
    // is hidden as well.
    const bool ally = local && playerController && SquadUtility::IsAlly(*playerController, *local);
    for (const Ref<Image>& image : imageComponents)
        if (image) image->SetEnabled(state && ally);
}

bool PreDeathIcon::IsShown() const {
    return std::ranges::any_of(imageComponents, [](const Ref<Image>& image) { return image && image->IsEnabled(); });
}

void PreDeathIcon::Update() {
    // A dedicated server draws no icon, so the component gives up its frame hook on the first
    // call.
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    if (!isActive) return;
    // The icon stays while the mate is down, unless a time was given to it.
    if (LifeTimeLeft >= 0) {
        // A negative time means no limit. A given 0.5 runs down with the frame time and hides the
        // icon at zero or below, even if the mate is still down.
        LifeTimeLeft -= Time::Delta();
        if (LifeTimeLeft <= 0) return Deactivate();
    }
    // Scaled from the stored size and not the current one, otherwise the glow would shrink further
    // every frame at unchanged health.
    if (glow && playerController && playerController->health)
        glow->SetSize(glowOriginSize * playerController->health->preDeathHealthBar.CurrentHealthPoints01());
}

void PreDeathTimerUi::Describe(Fields& f) {
    f("glow", glow);
    f("lineRectTransform", lineRectTransform);
    f("lineText", lineText);
}

// Must run once, with a valid health, before the timer is of use: it dereferences the health
// unchecked and records the full line width and glow size that UpdateSize scales from.
void PreDeathTimerUi::Init(Ref<Health> health) {
    targetHealth = health;
    if (lineRectTransform) lineMaxValue = lineRectTransform->Width();
    if (glow) glowOriginSize = glow->Size();
    if (lineText) lineText->SetText(FormatNumber(health->preDeathHealthBar.CurrentHealthPoints()));
    health->preDeathHealthBar.CurrentHealthPointsChanged.Add(this, &PreDeathTimerUi::HealthChanged);
    health->PreDiedEnd.Add(this, static_cast<void (PreDeathTimerUi::*)(Ref<Health>)>(&PreDeathTimerUi::DestroyTimer));
}

void PreDeathTimerUi::HealthChanged(float, float) {
    UpdateText();
    UpdateSize();
}

void PreDeathTimerUi::UpdateText() {
    if (!lineText || !targetHealth) return;
    // Points are cut to whole numbers, so 12.7 reads 12 HP.
    const int points = int(targetHealth->preDeathHealthBar.CurrentHealthPoints());
    lineText->SetText(FormatText("{0} HP.", DebugUtils::AddColorTag(std::to_string(points), Colors::White)));
}

void PreDeathTimerUi::UpdateSize() {
    if (!targetHealth) return;
    const HealthBar& bar = targetHealth->preDeathHealthBar;
    // A bar without a maximum counts as empty, which avoids a division by zero. With 30 of 100
    // points and a full width of 200, the line becomes 60 wide.
    const float share = bar.MaxHealthPoints() > 0 ? bar.CurrentHealthPoints() / bar.MaxHealthPoints() : 0;
    if (lineRectTransform) lineRectTransform->SetWidth(share * lineMaxValue);
    if (glow) glow->SetSize(glowOriginSize * share);
}

void PreDeathTimerUi::DestroyTimer() {
    TimerTriggered(this);
    Host()->Destroy();
}

// Runs when the pre-death state ends. Destroying the host leads to WhenDestroyed, which tells the
// view to forget this timer.
void PreDeathTimerUi::DestroyTimer(Ref<Health> health) {
    if (health) health->PreDiedEnd.RemoveAll(this);
    Host()->Destroy();
}

void PreDeathTimerUi::WhenDestroyed() {
    // Announced before the check below, so the owner drops its reference even if Init never ran.
    TimerDestroyed(this);
    if (!targetHealth) return;
    targetHealth->preDeathHealthBar.CurrentHealthPointsChanged.Remove(this, &PreDeathTimerUi::HealthChanged);
    targetHealth->PreDiedEnd.RemoveAll(this);
}

void PreDeathView::Describe(Fields& f) { f("preDeathTimerUiPref", preDeathTimerUiPref); }

void PreDeathView::WhenStarted() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &PreDeathView::OnLocalPlayerSpawned);
}

void PreDeathView::OnLocalPlayerSpawned(Ref<PlayerController> local) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PreDeathView::OnLocalPlayerSpawned);
    localPlayer = local;
    // Only the local player's health is watched here; other players' pre-death state is shown by
    // PreDeathIcon.
    if (local && local->health) local->health->PreDied.Add(this, &PreDeathView::CreatePreDeathTimer);
}

void PreDeathView::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PreDeathView::OnLocalPlayerSpawned);
    if (localPlayer && localPlayer->health)
        localPlayer->health->PreDied.Remove(this, &PreDeathView::CreatePreDeathTimer);
}

// Each PreDied event makes a fresh timer from the prefab, which ends itself with the pre-death
// state. The view only keeps the list of those still alive.
void PreDeathView::CreatePreDeathTimer(Ref<Health> health, std::shared_ptr<ImpactSource>) {
    if (!preDeathTimerUiPref || !health) return;
    const Ref<PreDeathTimerUi> timer = Instantiate(preDeathTimerUiPref, Host());
    timer->Init(health);
    currentTimers.push_back(timer);
    timer->TimerDestroyed.Add(this, &PreDeathView::RemoveTimer);
}

void PreDeathView::RemoveTimer(Ref<PreDeathTimerUi> timer) {
    if (timer) timer->TimerDestroyed.Remove(this, &PreDeathView::RemoveTimer);
    // Matches by reference, so a timer that is no longer listed changes nothing.
    std::erase(currentTimers, timer);
}

void RespawnTimeUi::Describe(Fields& f) {
    f("respawnText", respawnText);
    f("respawnBackground", respawnBackground);
}

// The panel needs two links that may arrive in either order: the respawner gives the time, and the
// player gives death and resurrection. Each has its own wait, and the handlers check for the
// missing one.
void RespawnTimeUi::WhenStarted() {
    enemyNickColor = ParseColor("#BF4B4B").value_or(Colors::Red);
    Show(false);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &RespawnTimeUi::OnGameModeInstantiated);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &RespawnTimeUi::OnLocalPlayerSpawned);
}

void RespawnTimeUi::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &RespawnTimeUi::OnGameModeInstantiated);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &RespawnTimeUi::OnLocalPlayerSpawned);
    // Linking to nothing is how both links are released: the old handlers go and no new ones are
    // added.
    LinkToRespawner(nullptr);
    LinkToPlayer(nullptr);
}

void RespawnTimeUi::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    modes->onGameModeInstantiated.StopWaitEvent(this, &RespawnTimeUi::OnGameModeInstantiated);
    // A game mode without a respawner links nothing, and then OnDeath leaves the panel hidden.
    LinkToRespawner(modes->gameMode ? modes->gameMode->FindComponent<IRespawner>() : nullptr);
}

void RespawnTimeUi::OnLocalPlayerSpawned(Ref<PlayerController> local) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &RespawnTimeUi::OnLocalPlayerSpawned);
    LinkToPlayer(local);
}

void RespawnTimeUi::LinkToRespawner(Ref<IRespawner> respawner) {
    // The old respawner is let go first, so that a second link cannot leave two sources writing
    // the same text.
    if (linkedRespawner) linkedRespawner->RespawnTimeLeftChanged.Remove(this, &RespawnTimeUi::UpdateText);
    linkedRespawner = respawner;
    if (!linkedRespawner) return;
    linkedRespawner->RespawnTimeLeftChanged.Add(this, &RespawnTimeUi::UpdateText);
    // Writes the current time at once instead of waiting for the next change; it has no effect
    // until a player is linked.
    UpdateText(linkedRespawner->RespawnTimeLeft());
}

void RespawnTimeUi::LinkToPlayer(Ref<PlayerController> player) {
    if (linkedPlayer && linkedPlayer->health) {
        linkedPlayer->health->Died.Remove(this, &RespawnTimeUi::OnDeath);
        linkedPlayer->health->Resurrected.Remove(this, &RespawnTimeUi::OnResuction);
    }
    linkedPlayer = player;
    if (!player || !player->health) return;
    player->health->Died.Add(this, &RespawnTimeUi::OnDeath);
    player->health->Resurrected.Add(this, &RespawnTimeUi::OnResuction);
}

void RespawnTimeUi::OnDeath(Ref<Health>, std::shared_ptr<ImpactSource> source) {
    // Modes whose respawner is missing or inactive show no respawn panel at all.
    if (!linkedRespawner || !linkedRespawner->IsRespawnerActive()) return;
    // Any gap in the chain from source to owner to actor to controller leaves no killer, and the
    // death is put down to the environment.
    const Ref<ActorEntity> killer = source && source->impactOwner ? source->impactOwner->Actor() : nullptr;
    const Ref<BaseController> controller = killer ? killer->FindComponent<BaseController>() : nullptr;
    // Only stored here; the text picks it up the next time the respawner reports a change.
    killerNickname = controller ? controller->nickName : "Environment";
    Show(true);
}

void RespawnTimeUi::OnResuction(Ref<Health>, std::shared_ptr<ImpactSource>) {
    if (!linkedRespawner || !linkedRespawner->IsRespawnerActive()) return;
    killerNickname.clear();
    Show(false);
}

void RespawnTimeUi::UpdateText(float seconds) {
    if (!linkedPlayer || !respawnText) return;
    // A nickname is what its player typed, shown as it is.
    respawnText->SetText(FormatText("You have been killed by {0} \nRESPAWN IN {1}",
                                    DebugUtils::AddColorTag(RichText::Escape(killerNickname), enemyNickColor),
                                    MinutesAndSeconds(seconds)));
}

void RespawnTimeUi::Show(bool state) {
    if (respawnText) respawnText->SetEnabled(state);
    if (respawnBackground) respawnBackground->SetEnabled(state);
}

void RespawnWaveUi::Describe(Fields& f) { f("timeText", timeText); }

void RespawnWaveUi::WhenStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.WaitEvent(this, &RespawnWaveUi::OnGameStarted);
}

void RespawnWaveUi::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &RespawnWaveUi::OnGameStarted);
    if (playerRespawner) playerRespawner->RespawnTimeLeftChanged.Remove(this, &RespawnWaveUi::OnTimeLeftChanged);
}

void RespawnWaveUi::OnGameStarted() {
    const Ref<GameModeManager> modes = MatchModes();
    modes->onGameStarted.StopWaitEvent(this, &RespawnWaveUi::OnGameStarted);
    // Released before the field is overwritten, as the old respawner could not be reached
    // afterwards.
    if (playerRespawner) playerRespawner->RespawnTimeLeftChanged.Remove(this, &RespawnWaveUi::OnTimeLeftChanged);
    // Only a wave respawner feeds this text; with any other kind the field is null and the text is
    // left alone.
    playerRespawner = modes->gameMode ? modes->gameMode->FindComponent<WaveLocalPlayerRespawner>() : nullptr;
    if (playerRespawner) playerRespawner->RespawnTimeLeftChanged.Add(this, &RespawnWaveUi::OnTimeLeftChanged);
}

void RespawnWaveUi::OnTimeLeftChanged(float seconds) {
    if (timeText) timeText->SetText(MinutesAndSeconds(seconds));
}

void GameStartTimer::Describe(Fields& f) {
    f("fightDisplayTime", fightDisplayTime);
    f("timerScalingTime", timerScalingTime);
    f("timerMaxScale", timerMaxScale);
    f("prepareText", prepareText);
    f("timerText", timerText);
    f("timerLabel", timerLabel);
    f("fightText", fightText);
    f("fightMessage", fightMessage);
    f("disableGraphicOnStart", disableGraphicOnStart);
}

void GameStartTimer::WhenStarted() {
    const auto show = [](const Ref<Label>& label, bool state) {
        if (label) label->SetEnabled(state);
    };
    show(prepareText, true);
    show(timerText, false);
    show(timerLabel, false);
    show(fightText, false);
    show(fightMessage, false);
    // Kept before any Scaler runs, because Scaler changes the label's size and both starts from
    // and grows relative to this one.
    if (timerText) originFontSize = timerText->fontSize;
    OperationsHandlers::Room::onReady.WaitEvent(this, &GameStartTimer::OnReady);
}

void GameStartTimer::WhenDestroyed() {
    OperationsHandlers::Room::onReady.StopWaitEvent(this, &GameStartTimer::OnReady);
}

void GameStartTimer::OnReady(DateTime startTime) {
    OperationsHandlers::Room::onReady.StopWaitEvent(this, &GameStartTimer::OnReady);
    if (prepareText) prepareText->SetEnabled(false);
    if (timerText) timerText->SetEnabled(true);
    if (timerLabel) timerLabel->SetEnabled(true);
    gameStartTime = startTime.ticks;
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    const int64_t now = session ? session->ServerTimestamp() : 0;
    // Ticks are 100 nanoseconds long, so ten million make a second.
    const auto secondOfMinute = [](int64_t ticks) { return int((ticks / 10'000'000) % 60); };
    // Adding 60 before the second remainder keeps the result from 0 to 59 across a minute's turn:
    // a start at second 5 seen at second 58 gives -53, then 7.
    timeLeft = ((secondOfMinute(gameStartTime) - secondOfMinute(now)) % 60 + 60) % 60;
    StartRoutine(Timer());
}

Routine GameStartTimer::Timer() {
    // The room's start event ends the countdown, not the clock: if the event is late, the number
    // stays at 0 until it comes.
    while (!OperationsHandlers::Room::onStartGame.IsEventCaused()) {
        const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
        const int64_t now = session ? session->ServerTimestamp() : 0;
        const int secondsLeft = int(double(gameStartTime - now) / 1e7);
        if (secondsLeft != timeLeft) {
            // Writes the count that has just ended, which rounds the time up: when the whole
            // seconds drop from 5 to 4, almost 5 seconds are left and 5 is shown. Values below
            // zero read 0.
            if (timerText) timerText->SetText(std::to_string(std::clamp(timeLeft, 0, 60)));
            StartRoutine(Scaler(timerScalingTime));
            timeLeft = secondsLeft;
        }
        co_await NextFrame();
    }
    if (timerText) timerText->SetEnabled(false);
    if (timerLabel) timerLabel->SetEnabled(false);
    if (fightText) fightText->SetEnabled(true);
    if (fightMessage) fightMessage->SetEnabled(true);
    // The fight texts stay for fightDisplayTime, counted in frame time; zero or less takes them
    // away without waiting a frame.
    for (float left = fightDisplayTime; left > 0; left -= Time::Delta()) co_await NextFrame();
    if (fightText) fightText->SetEnabled(false);
    if (fightMessage) fightMessage->SetEnabled(false);
}

// One growth of the number, started by Timer at each change of second. It begins again from the
// original size, so the number jumps back and swells once per second.
Routine GameStartTimer::Scaler(float duration) {
    for (const Ref<Graphic>& graphic : disableGraphicOnStart)
        if (graphic) graphic->CrossFadeAlpha(0);
    const float enlarged = originFontSize * timerMaxScale;
    if (timerText) timerText->fontSize = originFontSize;
    for (float left = duration; left > 0; left -= Time::Delta()) {
        // The share runs from 1 down to 0, so the size goes from original to enlarged: with 20 and
        // a scale of 2 it is 20 at first, 30 halfway and 40 at the end.
        if (timerText) timerText->fontSize = std::lerp(enlarged, originFontSize, left / duration);
        co_await NextFrame();
    }
    // The last frame rarely lands on zero, so the final size is set outright; a duration of zero
    // comes straight here.
    if (timerText) timerText->fontSize = enlarged;
}

void PreGameStartingWindow::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("time", time);
}

void PreGameStartingWindow::WhenStarted() {
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    // Only the master client keeps the text in this label; having no session counts as not being
    // the master.
    if (time && !(session && session->IsMasterClient())) time->SetText("");
}

void PreStartScreen::Describe(Fields& f) {
    f("landingMapUi", landingMapUi);
    f("startingText", startingText);
}

} // namespace Torvane
