/*
 * Keeps the match's registry of players by net id, spawns the local player and bots, and announces
 * arrivals, readiness and departures. Spawning just creates a network object; a player enters the
 * registry when RegisterPlayer or RegisterLocalPlayer is called for it. Registration hooks the
 * actor's Destroyed event, which leads to UnRegisterPlayer, where the hooks and the entry are
 * removed. The count methods walk the same registry and read the players' current state, so no
 * separate totals have to be kept in step.
 */
#include "match/players/PlayerManager.h"

#include "actors/player/PlayerController.h"
#include "ai/managers/BotManager.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/maths/Random.h"
#include "engine/scene/Transform.h"
#include "foundation/DebugUtils.h"
#include "foundation/NameGenerator.h"
#include "foundation/ids/CustomParameters.h"
#include "net/replication/objects/NetworkObjectsManager.h"
#include "server/ServerMode.h"
#include "shell/BattleManager.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"

namespace Torvane {

REGISTER(PlayerManager);

void PlayerManager::Describe(Fields& f) { f("playerPrefab", playerPrefab); }

void PlayerManager::WhenCreated() {
    if (BattleManager::instance) BattleManager::instance->playerManager = this;
}

void PlayerManager::SpawnLocalPlayer(Vector3 position, Quaternion rotation) {
    NetworkObjectsManager::InstantiateNetworkObject(playerPrefab, position, rotation);
}

void PlayerManager::SpawnBotPlayer(Vector3 position, Quaternion rotation) {
    // A bot shares playerPrefab with the local player, so what sets it apart is passed as spawn
    // parameters.
    EventDictionary parameters;
    parameters.Set(ByteKey(ActorSpawnParameter::IsBot), true);
    parameters.Set(ByteKey(ActorSpawnParameter::SkinId), uint8_t(PlayerController::RandomSkin()));
    parameters.Set(ByteKey(ActorSpawnParameter::Nickname), NameGenerator::GenerateName());
    static constexpr CharacterId botCharacters[] = {CharacterId::Earth, CharacterId::Fire, CharacterId::Frost};
    // Drawn over the array's size, so a character added to the list is included without another
    // change here.
    parameters.Set(ByteKey(ActorSpawnParameter::CharacterId),
                   uint8_t(botCharacters[Random::Range(0, int(std::size(botCharacters)))]));
    NetworkObjectsManager::InstantiateNetworkObject(playerPrefab, position, rotation, parameters);
}

void PlayerManager::RegisterPlayer(Ref<BaseController> player) {
    // Refused before any hook is added: a second registration would double the handlers and raise
    // the spawn events again.
    if (players.contains(player->NetId()))
        return Log::Error("[Player Manager] Player with [NeiId: {0}] is already registered!", player->NetId());
    player->Actor()->Destroyed.Add(this, &PlayerManager::UnRegisterPlayer);
    if (const Ref<PlayerController> controller = player.As<PlayerController>())
        controller->OnReady.Add(this, &PlayerManager::OnPlayerReady);
    // Stored before the events are raised, so that their listeners already find the player in the
    // registry.
    players[player->NetId()] = player;
    PrePlayerSpawned(player);
    PlayerSpawned(player);
}

void PlayerManager::RegisterLocalPlayer(Ref<BaseController> player) {
    RegisterPlayer(player);
    isLocalPlayerSpawned = true;
    // Set after RegisterPlayer returns, so on a first registration listeners of PlayerSpawned
    // still find localPlayer empty; code that needs it belongs on onLocalPlayerSpawned. The
    // OnReady subscription, in turn, is in place before readiness is confirmed.
    localPlayer = player.As<PlayerController>();
    if (localPlayer) localPlayer->ConfirmReadiness();
    onLocalPlayerSpawned.InvokeEvent(localPlayer);
}

void PlayerManager::UnRegisterPlayer(Ref<ActorEntity> actor) {
    const int netId = actor->NetId();
    Log::Info(DebugUtils::AddColorTag(fmt::format("[Player Manager] Unregister player with [NeiId: {0}]!", netId),
                                      Color{0.5f, 0.7f, 1}));
    actor->Destroyed.Remove(this, &PlayerManager::UnRegisterPlayer);
    // Fetched before the entry is erased, because both removal events still hand the player over,
    // while the registry and its counts no longer include him.
    const Ref<BaseController> player = players.ValueOr(netId);
    if (const Ref<PlayerController> controller = player.As<PlayerController>())
        controller->OnReady.Remove(this, &PlayerManager::OnPlayerReady);
    if (const auto entry = players.find(netId); entry != players.end()) players.erase(entry);
    PrePlayerRemoved(player);
    PlayerRemoved(player);
}

void PlayerManager::OnPlayerReady(Ref<PlayerController> player) { PlayerReady(player); }

bool PlayerManager::IsLocalPlayer(int netId) const {
    if (!localPlayer) {
        // A dedicated instance never has a player of its own, so there the question is no mistake.
        if (!ServerMode::IsDedicatedServer())
            Log::Warning("[Player Manager] Try to check IsLocalPlayer when LocalPlayer is not initiated!");
        return false;
    }
    return localPlayer->NetId() == netId;
}

bool PlayerManager::IsLocalPlayer(const INetworkIdentifiable& object) const { return IsLocalPlayer(object.NetId()); }

void PlayerManager::RespawnLocalPlayer() {
    if (!localPlayer || !localPlayer->health || localPlayer->health->IsAlive()) return;
    // Raised before the resurrection, so listeners run while the player is still not alive.
    LocalPlayerRespawned(localPlayer);
    localPlayer->health->Resurrect(ImpactSource::Environment(*localPlayer));
}

int PlayerManager::RealPlayersCount() const {
    int count = 0;
    // The condition adds 0 or 1: three people, two bots and one empty entry give 3.
    for (const auto& [netId, player] : players) count += player && !player->Actor()->IsBot();
    return count;
}

int PlayerManager::ReadyPlayersCount() const {
    int count = 0;
    for (const auto& [netId, player] : players) count += player && !player->Actor()->IsBot() && player->IsReady();
    return count;
}

int PlayerManager::AlivePlayersCount() const {
    int count = 0;
    for (const auto& [netId, player] : players) count += player && player->health && !player->health->IsDead();
    // Bots count here too, and the test is for not being dead rather than for IsAlive.
    return count;
}

void PlayerManager::Update() {
    if (!localPlayer || !Input::KeyHeld(KeyCode::LeftAlt) || !Input::KeyDown(KeyCode::B)) return;
    // A BotManager in the scenes takes over the spawn. Without one the bot is placed 5 units
    // behind the local player, turned the same way: from z = 10 with Forward (0, 0, 1) it appears
    // at z = 5.
    if (const Ref<BotManager> bots = SceneObject::FindInScenes<BotManager>()) return bots->SpawnBot();
    const Ref<Transform> pose = localPlayer->GetTransform();
    SpawnBotPlayer(pose->Position() - 5.f * pose->Forward(), pose->Rotation());
}

} // namespace Torvane
