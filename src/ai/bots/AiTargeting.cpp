/*
 * Decides whom a bot may fight and when it may fire. The target module filters the registered
 * players down to living enemies and keeps the chosen one; its searches only return a player, and
 * SetTarget makes the choice. The vision module casts a line to that target whenever the
 * controller updates it, and turns changes of sight into delayed routines that switch canAttack.
 */
#include "ai/bots/AiTargeting.h"

#include "actors/player/PlayerController.h"
#include "ai/bots/AiPlayerController.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadMember.h"
#include "shell/data/LayersManager.h"

namespace Torvane {

AiTargetDeterminationModule::AiTargetDeterminationModule(Ref<AiPlayerController> bot) : aiPlayerController(bot) {
    // The first target is this machine's own player, taken without the IsEnemy test; it stays
    // until a task or a death changes it.
    if (const Ref<PlayerManager> players = MatchPlayers()) currentTarget = players->LocalPlayer();
    const Ref<PlayerController> self = bot ? bot->GetPlayerController() : nullptr;
    if (self && self->health) self->health->Died.Add(this, &AiTargetDeterminationModule::OnOwnDeath);
}

bool AiTargetDeterminationModule::IsEnemy(const Ref<PlayerController>& player) const {
    const Ref<PlayerController> self = aiPlayerController ? aiPlayerController->GetPlayerController() : nullptr;
    if (!player || player == self || !player->health || !player->health->IsAlive()) return false;
    // Without a squad member there is no alliance to ask about, so such a player counts as an
    // enemy.
    return !(player->squadMember && self && player->squadMember->IsAlly(self->NetId()));
}

Ref<PlayerController> AiTargetDeterminationModule::FindTarget() {
    Ref<PlayerController> found;
    if (const Ref<PlayerManager> players = MatchPlayers(); players && aiPlayerController) {
        const Vector3 position = aiPlayerController->Position();
        for (const auto& [netId, registered] : players->players) {
            const Ref<PlayerController> player = registered.As<PlayerController>();
            if (!IsEnemy(player) || !player->isVisible) continue;
            if (Distance(player->GetTransform()->Position(), position) < FindTargetDistance) found = player;
        }
    }
    // Raised on each search that finds nobody, also when there is no player registry.
    if (!found) OnTargetNotFound(aiPlayerController);
    return found;
}

// Unlike FindTarget it ignores both distance and isVisible, so it can return a player the bot
// could not pick for a fight.
Ref<PlayerController> AiTargetDeterminationModule::FindGlobalRandomTarget() const {
    std::vector<Ref<PlayerController>> enemies;
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, registered] : players->players)
            if (const Ref<PlayerController> player = registered.As<PlayerController>(); IsEnemy(player))
                enemies.push_back(player);
    // The upper bound is exclusive: three enemies give an index from 0 to 2. An empty list has no
    // valid index and is answered before the draw.
    return enemies.empty() ? nullptr : enemies[size_t(Random::Range(0, int(enemies.size())))];
}

bool AiTargetDeterminationModule::SetTarget(Ref<PlayerController> target) {
    if (!target) {
        Log::Info(DebugUtils::AddColorTag("TARGET IS NULL", Colors::Green));
        return false;
    }
    currentTarget = target;
    return true;
}

void AiVisionModule::Update() {
    const Ref<PlayerController> target = aiPlayerController ? aiPlayerController->Target() : nullptr;
    const Ref<LayersManager> layers = MatchLayers();
    if (!target || !layers) return;
    // Both ends are lifted by one unit, so that the line does not run along the ground between the
    // two positions.
    const Vector3 raised(0, 1, 0);
    isPlayerInVision =
        !Physics::CastLine(aiPlayerController->Position() + raised, target->GetTransform()->Position() + raised,
                           {layers->environmentAndTerrain, TriggerMode::Ignore});
    // Only a change of sight starts or stops a switch. If sight is lost for 0.05 seconds, the
    // pending DisableAttack is stopped before its 0.1 seconds are up and canAttack stays true;
    // after 0.2 seconds it is already false, and a new EnableAttack has to run.
    if (isPlayerInVision != lastFramePlayerInVision) {
        if (!isPlayerInVision) {
            enableSwitch.Stop();
            hasEnableSwitch = false;
            if (!hasDisableSwitch) {
                disableSwitch = aiPlayerController->StartRoutine(DisableAttack());
                hasDisableSwitch = true;
            }
        } else {
            disableSwitch.Stop();
            hasDisableSwitch = false;
            if (!canAttack && !hasEnableSwitch) {
                enableSwitch = aiPlayerController->StartRoutine(EnableAttack());
                hasEnableSwitch = true;
            }
        }
    }
    lastFramePlayerInVision = isPlayerInVision;
}

Routine AiVisionModule::DisableAttack() {
    co_await Seconds(SwitchDelay);
    canAttack = false;
}

Routine AiVisionModule::EnableAttack() {
    co_await Seconds(SwitchDelay);
    // Listeners are called before the flag is set, so they still read canAttack as false.
    OnCanAttackEnable();
    canAttack = true;
}

} // namespace Torvane
