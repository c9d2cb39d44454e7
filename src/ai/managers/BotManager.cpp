/*
 * Fills the room with bots, keeps them in a pool out of sight and sends them out in waves against
 * the players. Init, on the master client, subscribes to three events: the room being ready leads
 * to FillWithBots, the start of the game to SpawnWaves, and the damage zone's appearance to the
 * zone handlers. BotEnableEvent takes bots from botsPool, places them and gives them targets, and
 * DisableBot puts a bot back when its targeting reports that no target was found. While botsPool
 * shrinks and grows, allBots keeps the full list, through which bots already out are looked up.
 */
#include "ai/managers/BotManager.h"

#include "actors/player/PlayerController.h"
#include "ai/bots/AiPlayerController.h"
#include "ai/bots/AiTargeting.h"
#include "ai/emulation/ActorBehaviourEmulator.h"
#include "combat/health/Health.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "match/zone/DynamicDamageZone.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "shell/BattleManager.h"
#include "shell/data/LayersManager.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/info/InfoMessageManager.h"

#include <algorithm>

namespace Torvane {

REGISTER(BotManager);

using Room = NetworkApi::OperationsHandlers::Room;

int RoomMaxPlayers() {
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    const Ref<Room> room = client ? client->GetRoom() : nullptr;
    const Shared<const RoomInfo> info = room ? room->GetRoomInfo() : nullptr;
    // Without a client, a room or its info the answer is 0.
    return info ? info->maxPlayers : 0;
}

// A maximum of 10 gives 9. An unknown maximum gives 0 instead of -1, and FillWithBots then spawns
// nothing.
int RoomPlayerPlaces() { return std::max(RoomMaxPlayers() - 1, 0); }

namespace {} // namespace

BotSettings& BotSettings::Current() { return World::Get<BotSettings>(); }

// On the local player's info line, when a tester switches bots on.
void ShowBotsActivated() {
    const Ref<PlayerController> local = MatchLocalPlayer();
    const Ref<PlayerUI> ui = local ? local->Hud() : nullptr;
    if (ui && ui->infoMessageManager) ui->infoMessageManager->ShowInfoMessage("Bots activated.");
}

void BotManager::Describe(Fields& f) {
    f("botSpawnDelayMin", botSpawnDelayMin);
    f("botSpawnDelayMax", botSpawnDelayMax);
    f("botSpawnRadius", botSpawnRadius);
    f("startingHealthDecrease", startingHealthDecrease);
    f("healthIncreasePerLevel", healthIncreasePerLevel);
    f("maxBotsCount", maxBotsCount);
    f("botsCountInSession", botsCountInSession);
    f("botSpawnRadiusDecrease", botSpawnRadiusDecrease);
    f("spreadingCoefficient", spreadingCoefficient);
    f("spreadingDecreaseOverLevel", spreadingDecreaseOverLevel);
    f("difficulty", difficulty);
    f("attackMode", attackMode);
    f("pauseBtn", pauseBtn);
}

void BotManager::WhenStarted() {
    if (EnableBots()) Init();
}

void BotManager::Update() {
    if (Input::KeyDown(KeyCode::Minus) && !EnableBots()) {
        BotSettings::Current().enableBots = true;
        Init();
        ShowBotsActivated();
    }
    // B brings a wave at once, beside the random delays of SpawnWaves.
    if (Input::KeyDown(KeyCode::B)) BotEnableEvent();
    if (Input::KeyDown(KeyCode::K)) KillAllBots();
}

void BotManager::Init() {
    // The master test comes before the flag is set, so a call on another peer leaves Init open to
    // a later call. Once the flag is set, further calls return here and nothing is subscribed
    // twice.
    if (isInitialized || !IsMasterClientHere()) return;
    isInitialized = true;
    Room::onReady.WaitEvent(this, &BotManager::OnRoomReady);
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.WaitEvent(this, &BotManager::StartBotSpawnLogic);
    ConnectToDamageZone();
}

void BotManager::ConnectToDamageZone() {
    dynamicDamageZoneSpawner = FindComponent<DynamicDamageZoneSpawner>();
    if (dynamicDamageZoneSpawner)
        dynamicDamageZoneSpawner->onDamageZoneSpawned.WaitEvent(this, &BotManager::OnDamageZoneSpawned);
}

void BotManager::OnDamageZoneSpawned() {
    // Handled once: the handler takes itself off before it hooks up to the zone. Until this point
    // dynamicDamageZone is not set here, and MoveBotToZoneCenter leaves bots in place.
    dynamicDamageZoneSpawner->onDamageZoneSpawned.StopWaitEvent(this, &BotManager::OnDamageZoneSpawned);
    dynamicDamageZone = dynamicDamageZoneSpawner->dynamicDamageZone;
    if (!dynamicDamageZone) return;
    dynamicDamageZone->OnStageChanged.Add(this, &BotManager::OnDamageZoneStageChanged);
    dynamicDamageZone->OnZoneStopedExecution.Add(this, &BotManager::KillAllBots);
}

// The bots that come later are stronger, and the waiting ones stay out of sight under the new centre.
void BotManager::OnDamageZoneStageChanged() {
    // StartBotSpawnLogic sets the level to 0, so two stage changes after the start make it 2.
    ++BotSettings::Current().botLevel;
    for (const Ref<AiPlayerController>& bot : botsPool)
        if (bot && !bot->IsEnabled()) MoveBotToZoneCenter(bot);
}

void BotManager::OnRoomReady(DateTime) {
    Room::onReady.StopWaitEvent(this, &BotManager::OnRoomReady);
    if (!EnableBots()) return;
    filling = StartRoutine(FillWithBots());
}

Routine BotManager::FillWithBots() {
    const Ref<PlayerManager> players = MatchPlayers();
    // With room for 10 and 3 players present, count runs from 3 to 8 and six bots are spawned, 0.1
    // s apart and 100 units down.
    for (int count = players ? players->PlayersCount() : 0, most = RoomPlayerPlaces(); count < most; ++count) {
        SpawnBot(Vector3(0, -100, 0));
        co_await Seconds(0.1f);
    }
    // SpawnBot returns no bot, so the bots are gathered by searching the scenes. The wait comes
    // first because a bot that appears after the search would be in neither list.
    co_await Seconds(3);
    allBots = SceneObject::FindAllInScenes<AiPlayerController>();
    botsPool = allBots;
    for (const Ref<AiPlayerController>& bot : allBots) {
        bot->DisableBot();
        // This is the way back to the pool: a bot sent out by a wave returns when its targeting
        // finds nobody.
        if (bot->TargetDetermination()) bot->TargetDetermination()->OnTargetNotFound.Add(this, &BotManager::DisableBot);
        MoveBotToZoneCenter(bot);
    }
    Log::Info("BOTS COUNT {0}", botsPool.size());
}

void BotManager::StartBotSpawnLogic() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &BotManager::StartBotSpawnLogic);
    BotSettings::Current().botLevel = 0;
    // A wave loop still running is stopped first, so that there is just one.
    StopRoutine(waves);
    waves = StartRoutine(SpawnWaves());
}

Routine BotManager::SpawnWaves() {
    while (true) {
        co_await Seconds(Random::Range(float(botSpawnDelayMin), float(botSpawnDelayMax)));
        // The role is tested on every round, not once: if another peer becomes master the loop
        // idles here, and it carries on if the role returns.
        if (IsMasterClientHere() && !botsPool.empty()) BotEnableEvent();
    }
}

// Each wave also brings a player's squad mates out of the pool one by one, to fight beside him: otherwise they would
// wait there for good, since they ambush no ally, and keep his squad alive after his fall.
void BotManager::BotEnableEvent() {
    const Ref<PlayerManager> players = MatchPlayers();
    if (!players) return;
    // Done before any bot is handed out, so a stranded mate is not sent into another player's
    // ambush.
    RetireStrandedMates();
    // Gathered in a list of its own, so the work below does not depend on the players map staying
    // unchanged.
    std::vector<Ref<PlayerController>> humans;
    for (const auto& [netId, player] : players->players)
        if (const Ref<PlayerController> human = player.As<PlayerController>(); human && !human->Actor()->IsBot())
            humans.push_back(human);
    for (const Ref<PlayerController>& human : humans) {
        if (botsPool.empty()) return;
        // The side of a fallen player fights on through a mate of his who is out of the pool.
        const Ref<PlayerController> player = human && human->IsAlive() ? human : FightingMateOf(human);
        if (!player) continue;
        // One whose input the landing holds, while he chooses where to drop or falls, cannot fight back: he is met
        // once he stands on the ground.
        if (player->IsLanding()) continue;
        // One still dropping from the sky has no ground behind him to stand a bot on: he is met once he lands.
        if (!TerrainCollidingPoint(player->GetTransform()->Position()).second) continue;
        // Null when the pool holds no living bot that may fight this player. A squad mate may
        // still be waiting there, and he is then sent out without a foe.
        const Ref<AiPlayerController> first = EnableBot(player);
        if (!first) {
            EnableMate(player, nullptr);
            continue;
        }
        EnableMate(player, first->GetPlayerController());
        // The draw runs from 0 to 99, so 71 in 100 take this branch, as does an emptied pool,
        // which has no second bot to give. The new bot turns on a bot already out after the same
        // player; of several, the last in allBots wins, and with none it keeps the player as its
        // target. Otherwise a second bot is placed behind the first and the two fight each other.
        if (botsPool.empty() || Random::Range(0, 100) < 71) {
            for (const Ref<AiPlayerController>& other : allBots)
                if (other && other != first && other->IsEnabled() && other->Target() == player &&
                    other->GetPlayerController())
                    first->TargetDetermination()->SetTarget(other->GetPlayerController());
        } else if (const Ref<AiPlayerController> second = EnableBot(first->GetPlayerController())) {
            // EnableBot has already aimed the second bot at the first; this closes the pair.
            first->TargetDetermination()->SetTarget(second->GetPlayerController());
        }
    }
}

// A pooled bot may have died meanwhile, under the zone or by a tester's key: it is left out of the pool for good. In
// the squads' battle royale a squad mate of the target waits in the pool for another's ambush, since it would not
// fight him.
Ref<AiPlayerController> BotManager::EnableBot(Ref<PlayerController> target) {
    Ref<AiPlayerController> bot;
    // The walk goes from the back, so erasing at i moves only entries already visited. With three
    // bots it visits 2, 1, 0, and with none it ends at once. DisableBot appends, so the bot that
    // came back last is tried first.
    for (size_t i = botsPool.size(); !bot && i-- > 0;) {
        const Ref<AiPlayerController> pooled = botsPool[i];
        const Ref<PlayerController> body = pooled ? pooled->GetPlayerController() : nullptr;
        const bool living = body && body->IsAlive();
        // Skipped before the erase, so an ally keeps his place in the pool.
        if (living && target && SquadUtility::IsAlly(*body, *target)) continue;
        botsPool.erase(botsPool.begin() + std::ptrdiff_t(i));
        if (living) bot = pooled;
    }
    if (!bot || !target) return bot;
    const Ref<Transform> at = target->GetTransform();
    const float radius = botSpawnRadius;
    // With a radius of 30 the search starts 20 units behind the target and the first try shifts it
    // by up to 30 on x and z, so the bot can also end up beside or in front of him.
    bot->GetTransform()->SetPosition(
        TerrainCollidingPointInRadius(at->Position() - at->Forward() * radius / 1.5f, radius));
    // Repeated for every outing, since a pooled bot may have fought before, and done before
    // EnableBot sets it going.
    bot->InitHealth();
    bot->InitItems();
    bot->InitSpells();
    bot->EnableBot();
    bot->TargetDetermination()->SetTarget(target);
    return bot;
}

Ref<PlayerController> BotManager::FightingMateOf(Ref<PlayerController> player) const {
    if (!player) return nullptr;
    for (const Ref<AiPlayerController>& bot : allBots) {
        const Ref<PlayerController> body = bot ? bot->GetPlayerController() : nullptr;
        // A squad is asked for besides IsAlly, so a bot without one is not taken for a mate. Bots
        // in the pool fail IsEnabled. The first match in allBots is returned.
        if (body && bot->IsEnabled() && body->IsAlive() && body->squadMember && body->squadMember->GetSquad() &&
            SquadUtility::IsAlly(*body, *player))
            return body;
    }
    return nullptr;
}

Ref<AiPlayerController> BotManager::EnableMate(Ref<PlayerController> player, Ref<PlayerController> foe) {
    if (!player) return nullptr;
    for (size_t i = botsPool.size(); i-- > 0;) {
        const Ref<AiPlayerController> pooled = botsPool[i];
        const Ref<PlayerController> body = pooled ? pooled->GetPlayerController() : nullptr;
        // Unlike EnableBot, this search passes over dead bots without removing them. It returns
        // after the first mate it sends out, so each call brings one at most.
        if (!body || !body->IsAlive() || !body->squadMember || !body->squadMember->GetSquad() ||
            !SquadUtility::IsAlly(*body, *player))
            continue;
        botsPool.erase(botsPool.begin() + std::ptrdiff_t(i));
        const Ref<Transform> at = player->GetTransform();
        // For a player at the origin facing along z, the first try falls between 0 and 6 on x and
        // between -3 and 3 on z.
        pooled->GetTransform()->SetPosition(TerrainCollidingPointInRadius(at->Position() + at->Right() * 3.f, 3));
        pooled->InitHealth();
        pooled->InitItems();
        pooled->InitSpells();
        pooled->EnableBot();
        if (foe) pooled->TargetDetermination()->SetTarget(foe);
        return pooled;
    }
    return nullptr;
}

void BotManager::RetireStrandedMates() {
    const auto living = [](const Ref<SquadMember>& member) {
        const Ref<PlayerController> body = member ? member->GetActorComponent<PlayerController>() : nullptr;
        return body && body->IsAlive();
    };
    // Walks a copy, because bots are erased from botsPool inside the loop.
    for (const Ref<AiPlayerController>& bot : std::vector(botsPool)) {
        const Ref<PlayerController> body = bot ? bot->GetPlayerController() : nullptr;
        const Ref<Squad> squad = body && body->squadMember ? body->squadMember->GetSquad() : nullptr;
        if (!squad || !living(body->squadMember)) continue;
        bool hasPlayer = false, fightsOn = false;
        for (const Ref<SquadMember>& member : squad->Members()) {
            const Ref<ActorEntity> actor = member ? member->Actor() : nullptr;
            if (!actor) continue;
            // A dead player counts here too: what matters is that the squad has one. Squads of
            // bots alone are left in the pool.
            hasPlayer |= !actor->IsBot();
            const Ref<AiPlayerController> brain = actor->FindComponent<AiPlayerController>();
            // A living member counts as fighting on unless his bot waits in the pool. A human has
            // no AiPlayerController, so the search finds nothing for him and he counts while he
            // lives. If a player has fallen and his two mates are both pooled, fightsOn stays
            // false and both are retired.
            fightsOn |= living(member) && std::ranges::find(botsPool, brain) == botsPool.end();
        }
        if (!hasPlayer || fightsOn) continue;
        // From here the bot is outside the pool. If it lived on, the squad's next pooled mate
        // would take it for a fighter and go on waiting, so pre-death is ruled out before the
        // deadly impact.
        std::erase(botsPool, bot);
        body->health->allowPreDeath = false;
        body->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    }
}

void BotManager::DisableBot(Ref<AiPlayerController> bot) {
    if (!bot) return;
    bot->DisableBot();
    MoveBotToZoneCenter(bot);
    // Added last, once the bot is disabled and moved, so what enters the pool is ready to be taken
    // out again.
    botsPool.push_back(bot);
}

void BotManager::KillAllBots() {
    if (!IsMasterClientHere()) return;
    // Bots that a wave has sent out are not in the pool and are not hit. The copy keeps the loop
    // valid if a death changes the pool. The dead stay listed until EnableBot comes across them.
    for (const Ref<AiPlayerController>& bot : std::vector(botsPool)) {
        const Ref<PlayerController> body = bot ? bot->GetPlayerController() : nullptr;
        if (!body || !body->health) continue;
        body->health->allowPreDeath = false;
        body->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    }
}

// Out of sight under the zone's centre; without a zone the bot stays where it is.
void BotManager::MoveBotToZoneCenter(Ref<AiPlayerController> bot) {
    if (!bot || !dynamicDamageZone || !dynamicDamageZone->IsInitialized()) return;
    const Vector2 centre = dynamicDamageZone->CurrentStage().targetPosition;
    // The stage's position is flat: its y becomes the world's z.
    bot->GetTransform()->SetPosition(Vector3(centre.x, -100, centre.y));
}

Quaternion BotManager::SpawnRotation() const {
    const Ref<PlayerController> local = MatchLocalPlayer();
    // Bots spawn facing the way the local player does, or with the default rotation if there is
    // none.
    return local ? local->GetTransform()->Rotation() : Quaternion();
}

void BotManager::SpawnBot() {
    const Ref<PlayerController> local = MatchLocalPlayer();
    if (!local) return;
    const Ref<Transform> at = local->GetTransform();
    const float radius = botSpawnRadius;
    // The same placing as in EnableBot, around the local player.
    SpawnBot(TerrainCollidingPointInRadius(at->Position() - at->Forward() * radius / 1.5f, radius));
}

void BotManager::SpawnBot(Vector3 position) {
    if (const Ref<PlayerManager> players = MatchPlayers()) players->SpawnBotPlayer(position, SpawnRotation());
}

std::pair<Vector3, bool> BotManager::TerrainCollidingPoint(Vector3 point) {
    // The ray starts 100 above the point and runs 200 down, so it finds ground up to 100 above or
    // below it. For a point at height 0 over ground at 5, the result is height 6.
    const Vector3 raised = point + Vector3(0, 100, 0);
    const Ref<LayersManager> layers = MatchLayers();
    // Without the layers manager any layer counts as ground.
    const LayerMask mask = layers ? layers->environmentAndTerrain : LayerMask::All();
    if (const auto hit = Physics::CastRay(Ray(raised, Directions::Down), 200, {mask, TriggerMode::Ignore}))
        return {hit->point + Vector3(0, 1, 0), true};
    // On a miss the raised point comes back, 100 units above the one asked for, so callers have to
    // look at the flag.
    return {raised, false};
}

Vector3 BotManager::TerrainCollidingPointInRadius(Vector3 start, float radius) {
    Vector3 tried = start;
    std::pair<Vector3, bool> result{start, false};
    for (int attempt = 0; attempt < 51 && !result.second; ++attempt) {
        // The shifts add up: each try starts from where the last one missed, so with a radius of
        // 30 the third can be 90 units from the start on an axis. The start itself is not tested,
        // and its height stays the same throughout. After 51 misses the last raised point is
        // returned.
        tried += Vector3(Random::Range(-radius, radius), 0, Random::Range(-radius, radius));
        result = TerrainCollidingPoint(tried);
    }
    return result.first;
}

void BotManager::WhenDestroyed() {
    // onReady belongs to the Room type, not to an object that goes away with this one, so a
    // subscription left behind would outlive the manager.
    Room::onReady.StopWaitEvent(this, &BotManager::OnRoomReady);
    if (dynamicDamageZoneSpawner)
        dynamicDamageZoneSpawner->onDamageZoneSpawned.StopWaitEvent(this, &BotManager::OnDamageZoneSpawned);
    if (dynamicDamageZone) {
        dynamicDamageZone->OnStageChanged.RemoveAll(this);
        dynamicDamageZone->OnZoneStopedExecution.RemoveAll(this);
    }
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &BotManager::StartBotSpawnLogic);
}

} // namespace Torvane
