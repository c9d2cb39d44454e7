/*
 * Runs the bots of a match on the master client. Init hooks the manager to the room's start and to
 * the player events, and once the mode is instantiated InitialSpawn adds bots one by one for the
 * places that real players leave open. A spawned bot reaches allBots through the BotSpawned event;
 * real players who come or go then shrink or refill that list. When the room starts,
 * AssignNewTasks wakes the listed bots, places them and copies them to enabledAtStart, which
 * OnBotDied searches for the bot that it must hand to Respawn.
 */
#include "ai/managers/DeathMatchBotManager.h"

#include "actors/player/PlayerController.h"
#include "ai/bots/AiPlayerController.h"
#include "ai/bots/AiTargeting.h"
#include "ai/bots/AiTaskManager.h"
#include "ai/emulation/ActorBehaviourEmulator.h"
#include "ai/managers/BotManager.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/spawn/PlayerSpawnModule.h"
#include "match/spawn/Respawners.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "shell/BattleManager.h"

namespace Torvane {

REGISTER(DeathMatchBotManager);

using Room = NetworkApi::OperationsHandlers::Room;

namespace {

// Null when the bot, its body or the body's health is missing, so callers test one result instead
// of three.
Ref<Health> HealthOf(const Ref<AiPlayerController>& bot) {
    const Ref<PlayerController> body = bot ? bot->GetPlayerController() : nullptr;
    return body ? body->health : nullptr;
}

} // namespace

bool DeathMatchBotManager::EnableBots() { return BotSettings::Current().deathMatchEnableBots; }
void DeathMatchBotManager::SetEnableBots(bool value) { BotSettings::Current().deathMatchEnableBots = value; }

void DeathMatchBotManager::Describe(Fields& f) {
    f("botsMaximumHealth", botsMaximumHealth);
    f("botsShootingDelay", botsShootingDelay);
    f("spreadingCoefficient", spreadingCoefficient);
    f("spreadingDecreaseOverLevel", spreadingDecreaseOverLevel);
}

// With bots off nothing is subscribed, and Init is left to the key in Update.
void DeathMatchBotManager::WhenStarted() {
    if (EnableBots()) Init();
}

// Switching bots on after the manager started spawns them then, once.
void DeathMatchBotManager::Update() {
    // The key counts only while bots are off, so a second press changes nothing.
    if (Input::KeyDown(KeyCode::Minus) && !EnableBots()) {
        SetEnableBots(true);
        Init();
        ShowBotsActivated();
        const Ref<GameModeManager> modes = MatchModes();
        // Init leaves isEnabled false on a client that is not the master, which keeps it from
        // spawning. If the mode is not there yet, the wait that Init registered leads to SpawnBots
        // later.
        if (isEnabled && modes && modes->IsGameModeInstantiated()) SpawnBots();
    }
    if (Input::KeyDown(KeyCode::K)) KillAllBots();
}

void DeathMatchBotManager::Init() {
    // A second pass would subscribe the handlers twice, and one arriving player would then cost
    // two bots. WhenDestroyed also reads isEnabled to know whether there is anything to unhook.
    if (isEnabled || !IsMasterClientHere()) return;
    isEnabled = true;
    localPlayerRespawner = FindComponent<LocalPlayerRespawner>();
    Room::onStartGame.WaitEvent(this, &DeathMatchBotManager::AssignNewTasks);
    if (const Ref<PlayerManager> players = MatchPlayers()) {
        players->PrePlayerSpawned.Add(this, &DeathMatchBotManager::OnPlayerSpawned);
        players->PrePlayerRemoved.Add(this, &DeathMatchBotManager::OnPlayerRemoved);
        // SpawnBot stores nothing itself; this event is what puts a new bot into allBots.
        players->BotSpawned.Add(this, &DeathMatchBotManager::AddBotToCollection);
    }
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &DeathMatchBotManager::OnGameModeInstantiated);
}

void DeathMatchBotManager::OnGameModeInstantiated() {
    // The switch is static and can be turned off between Init and this event.
    if (!EnableBots()) return;
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &DeathMatchBotManager::OnGameModeInstantiated);
    SpawnBots();
}

void DeathMatchBotManager::SpawnBots() {
    // Both the key in Update and the mode's event lead here; the flag lets only the first of them
    // fill the room.
    if (botsSpawned) return;
    botsSpawned = true;
    StartRoutine(InitialSpawn());
}

Routine DeathMatchBotManager::InitialSpawn() {
    co_await EndOfFrame();
    const Ref<PlayerSpawnModule> spawn = FindComponent<PlayerSpawnModule>();
    // Those who are in already, as a listen host is, keep their places.
    const Ref<PlayerManager> present = MatchPlayers();
    // The count is taken once, before the first bot. With ten places and one player present it is
    // 9, so i runs from 0 to 8 and the bots arrive over about 0.9 seconds. A player who enters
    // meanwhile does not shorten the loop; OnPlayerSpawned takes a bot out instead. A count of
    // zero or less spawns none.
    for (int i = 0, count = RoomPlayerPlaces() - (present ? present->RealPlayersCount() : 0); i < count; ++i) {
        // Without a spawn module or a free point this pass adds no bot, and the loop goes on to
        // the next.
        if (const Ref<SpawnPoint> point = spawn ? spawn->GetRandomSpawnPoint() : nullptr)
            SpawnBot(point->GetTransform()->Position(), LookRotation(point->GetTransform()->Forward()));
        co_await Seconds(0.1f);
    }
    co_await Seconds(1);
    const Ref<PlayerManager> players = MatchPlayers();
    Log::Info("[DeathMatchBotManager] Bots: {0}, real players: {1}", allBots.size(),
              players ? players->RealPlayersCount() : 0);
}

// A controller without an AiPlayerController beside it is not listed, so the other methods never
// meet it.
void DeathMatchBotManager::AddBotToCollection(Ref<BaseController> bot) {
    if (const Ref<AiPlayerController> brain = bot ? bot->FindComponent<AiPlayerController>() : nullptr)
        allBots.push_back(brain);
}

void DeathMatchBotManager::OnPlayerSpawned(Ref<BaseController> player) {
    // Bots are passed over here, or the arrival of one could remove another.
    if (!player || player->Actor()->IsBot()) return;
    // The bot listed last goes first. RemoveBotFromGame takes its Ref by value, so erasing the
    // list's own entry does not pull the bot from under it.
    if (!allBots.empty()) RemoveBotFromGame(allBots.back());
    Log::Info("PLAYER ENTERED. REMOVING BOT");
}

// Only while bots are on: a leaver leaves no bot behind in a match without them.
void DeathMatchBotManager::OnPlayerRemoved(Ref<BaseController> player) {
    if (!player || player->Actor()->IsBot() || !EnableBots()) return;
    SpawnBot();
    Log::Info("PLAYER EXITED. ADDING BOT");
}

void DeathMatchBotManager::RemoveBotFromGame(Ref<AiPlayerController> bot) {
    if (!bot) return;
    // Off both lists before it is destroyed, so that neither KillAllBots nor OnBotDied picks up a
    // bot that is on its way out.
    std::erase(allBots, bot);
    std::erase(enabledAtStart, bot);
    // While the sides are locked the bot's end takes it out of its squad, on every peer.
    const Ref<SquadManager> squads = MatchSquads();
    if (const Ref<PlayerController> body = bot->GetPlayerController();
        body && body->squadMember && !(squads && squads->IsSquadChangeLocked()))
        body->squadMember->LeaveSquad();
    bot->Host()->Destroy();
}

void DeathMatchBotManager::SpawnBot() {
    const Ref<PlayerSpawnModule> spawn = FindComponent<TeamDeathmatchPlayerSpawn>();
    const Ref<SpawnPoint> point = spawn ? spawn->GetRandomSpawnPoint() : nullptr;
    if (point) SpawnBot(point->GetTransform()->Position(), point->GetTransform()->Rotation());
}

void DeathMatchBotManager::SpawnBot(Vector3 position, Quaternion rotation) {
    if (const Ref<PlayerManager> players = MatchPlayers()) players->SpawnBotPlayer(position, rotation);
}

// A mode without its sides' spawn deals the bots the mode's own spawn points. A bot that lies dead when
// the match starts stands up with the others, as the players do: enabling its body would leave it there for good,
// since only the deaths that follow bring a bot back.
void DeathMatchBotManager::AssignNewTasks(DateTime) {
    // The start is handled once; a repeat would add OnBotDied to the same bots again, and each
    // death would then start two respawns.
    Room::onStartGame.StopWaitEvent(this, &DeathMatchBotManager::AssignNewTasks);
    const Ref<TeamDeathmatchPlayerSpawn> teams = FindComponent<TeamDeathmatchPlayerSpawn>();
    const Ref<PlayerSpawnModule> spawn = FindComponent<PlayerSpawnModule>();
    // Walks a copy, so a bot that joins or leaves allBots during these calls does not upset the
    // loop.
    for (const Ref<AiPlayerController>& bot : std::vector(allBots)) {
        if (!bot) continue;
        const Ref<Health> health = HealthOf(bot);
        if (health && health->IsDead()) health->Resurrect(BattleManager::EnvironmentImpactSource());
        bot->EnableBot();
        if (health) health->Died.Add(this, &DeathMatchBotManager::OnBotDied);
        // OnBotDied looks only through this list, so a bot needs both the subscription above and
        // its entry here to come back.
        enabledAtStart.push_back(bot);
        bot->InitSpells();
        bot->InitHealth();
        if (bot->TargetDetermination()) bot->TargetDetermination()->RemoveTarget();
        // The start deals its points among players and bots alike, so that no bot stands on a player's.
        const Ref<PlayerController> body = bot->GetPlayerController();
        const Ref<Squad> squad = body && body->squadMember ? body->squadMember->GetSquad() : nullptr;
        // The sides' spawn goes first and picks by squad; without it the mode's general spawn
        // picks by body. A bot with no body, or a mode with neither spawn, gives null, and the bot
        // stays where it is.
        const Ref<SpawnPoint> point = !body   ? nullptr
                                      : teams ? teams->GetStartSquadSpawnPoint(*body, squad)
                                      : spawn ? spawn->GetStartSpawnPoint(*body)
                                              : nullptr;
        if (point) bot->GetTransform()->SetPosition(point->GetTransform()->Position());
        // Tasks start last, when the bot is enabled, has its spells and health set up and stands
        // on its point.
        if (bot->TaskManager()) bot->TaskManager()->Start();
    }
}

// The event names the Health that died and not its bot, so the owner is found by comparing each
// listed bot's health with it.
void DeathMatchBotManager::OnBotDied(Ref<Health> health, ImpactSourceRef) {
    for (const Ref<AiPlayerController>& bot : enabledAtStart)
        if (bot && HealthOf(bot) == health) StartRoutine(Respawn(bot));
}

// Without the sides' spawn the bot comes back where it fell.
Routine DeathMatchBotManager::Respawn(Ref<AiPlayerController> bot) {
    // Four seconds here and one after the move make five from death to standing up. The bot can be
    // removed during either wait, so its references are tested again after both.
    co_await Seconds(4);
    const Ref<PlayerController> body = bot ? bot->GetPlayerController() : nullptr;
    if (!body) co_return;
    // The body is moved while it is still dead and rises at the new place a second later. A squad
    // member gets one of the squad's points, and a bot without a squad any that the sides' spawn
    // deals.
    if (const Ref<TeamDeathmatchPlayerSpawn> teams = FindComponent<TeamDeathmatchPlayerSpawn>()) {
        const Ref<Squad> squad = body->squadMember ? body->squadMember->GetSquad() : nullptr;
        if (squad) {
            if (const Ref<SpawnPoint> point = teams->GetRandomSquadSpawnPoint(squad))
                body->GetTransform()->SetPosition(point->GetTransform()->Position());
        } else {
            teams->TeleportPlayerToRandomSpawnPoint(body);
        }
    }
    co_await Seconds(1);
    if (!bot || !body->health) co_return;
    body->health->Resurrect(BattleManager::EnvironmentImpactSource());
    // Protection after a respawn uses the effect set on the local player's respawner; without that
    // component the bot returns unprotected.
    if (localPlayerRespawner && localPlayerRespawner->invulnerabilityRespawnPref && body->effectReceiver)
        body->effectReceiver->ReceiveEffect(localPlayerRespawner->invulnerabilityRespawnPref,
                                            ImpactSource::Environment(*body->health));
}

void DeathMatchBotManager::KillAllBots() {
    if (!IsMasterClientHere()) return;
    // A copy again, since a death may set off handlers that change allBots.
    for (const Ref<AiPlayerController>& bot : std::vector(allBots))
        if (const Ref<Health> health = HealthOf(bot)) {
            health->allowPreDeath = false;
            health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        }
}

void DeathMatchBotManager::WhenDestroyed() {
    // Without a completed Init there are no subscriptions to take back.
    if (!isEnabled) return;
    Room::onStartGame.StopWaitEvent(this, &DeathMatchBotManager::AssignNewTasks);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &DeathMatchBotManager::OnGameModeInstantiated);
    if (const Ref<PlayerManager> players = MatchPlayers()) {
        players->PrePlayerSpawned.RemoveAll(this);
        players->PrePlayerRemoved.RemoveAll(this);
        players->BotSpawned.RemoveAll(this);
    }
}

} // namespace Torvane
