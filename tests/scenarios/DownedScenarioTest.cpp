#include "actors/aim/AimControllers.h"
#include "actors/boost/BoostController.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/interaction/Interactions.h"
#include "actors/player/PlayerController.h"
#include "combat/fatality/Fatality.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Strings.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/ui/graphics/Label.h"
#include "foundation/ids/Layer.h"
#include "match/MatchHubs.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "shell/data/LayersManager.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/info/Tooltip.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/materials/ActorMaterialController.h"
#include "vfx/materials/MobileActorRimController.h"
#include "visuals/skins/SnapPoint.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

Ref<PlayerController> PlayerOf(int netId) {
    const Ref<BaseController> player = MatchPlayers()->players.ValueOr(netId);
    return player.As<PlayerController>();
}

// Three spots on bare ground in sight of each other: one, two metres ahead of it, and three metres to its side.
std::vector<Vector3> OpenGround() {
    const LayerMask scenery = BattleManager::instance->layersManager->environmentAndTerrain;
    const auto ground = [&](Vector3 at) -> std::optional<Vector3> {
        const std::optional<PhysicsHit> hit =
            Physics::CastRay(Ray(at + Vector3(0, 100, 0), Directions::Down), 200, QueryFilter(scenery));
        if (!hit || !hit->collider || hit->collider->Host()->GetLayer() != int(Layer::Terrain)) return std::nullopt;
        return hit->point + Vector3(0, 0.5f, 0);
    };
    for (const Vector3& centre : {Vector3(20, 0, -20), Vector3(-20, 0, 20), Vector3(-20, 0, -10), Vector3(20, 0, 10)}) {
        std::vector<Vector3> spots;
        for (const Vector3& offset : {Vector3(0), Vector3(0, 0, 2), Vector3(3, 0, 0)})
            if (const std::optional<Vector3> spot = ground(centre + offset)) spots.push_back(*spot);
        if (spots.size() == 3 &&
            !Physics::CastLine(spots[0] + Vector3(0, 1, 0), spots[1] + Vector3(0, 1, 0), QueryFilter(scenery)) &&
            !Physics::CastLine(spots[0] + Vector3(0, 1, 0), spots[2] + Vector3(0, 1, 0), QueryFilter(scenery)))
            return spots;
    }
    return {};
}

// Turns the local player to look level at another, as the player's drag on the screen would.
void LookAt(const Ref<PlayerController>& other) {
    const Vector3 to = other->GetTransform()->Position() - LocalPlayer()->GetTransform()->Position();
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    LocalPlayer()->GetPlayerAimController()->SetTargetRotation(Vector2(0, yaw));
}

// What the player looks at offers this interaction, and his interact key starts it.
template <class Kind> Ref<Kind> InteractWith(Player& player, const Ref<PlayerController>& other) {
    const Ref<InteractionHandler> handler = LocalPlayer()->FindComponent<InteractionHandler>();
    const Ref<Kind> interaction = other->FindComponent<Kind>();
    player.Until(
        [&] {
            LookAt(other);
            return std::ranges::find(handler->availableInteractions, Ref<InteractionBehaviour>(interaction)) !=
                   handler->availableInteractions.end();
        },
        10);
    handler->TryInteract();
    EXPECT_EQ(handler->currentInteraction, Ref<InteractionBehaviour>(interaction));
    return interaction;
}

// Three players in the squads' last-alive match: two share a squad, the third is alone. The foe downs one of the
// pair, and his mate, looking at him, sees his rim brighten and rescues him. Then the foe is downed himself, and the
// rescuer, looking at him, finishes him: the finisher kills him, the rescuer's boost grows as every peer sees it, and
// the lone squad loses.
TEST(DownedScenario, AMateRescuesTheDownedAndTheFoeIsFinishedWhichRaisesTheBoost) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        // Each has chosen the storm in the customisation screen.
        GameData::Current()->playerPreset.fatalityType = FatalityType::Lighting;
        player.PlayPreset(111);
        // Each comes down from the sky first. The fall is told by the landing's events rather than looked for
        // frame by frame: from the valley's high rim, a drop of this match's low height ends almost at once.
        player.Until([] { return MatchModes() && MatchModes()->gameMode; }, 60);
        const Ref<LandingController> landing = MatchModes()->gameMode->FindComponent<LandingController>();
        ASSERT_TRUE(landing);
        bool fell = false, landed = false;
        const Subscription falls = landing->LandingStarted.Add(landing, [&](Vector3) { fell = true; });
        const Subscription lands = landing->Landed.Add(landing, [&] { landed = fell; });
        player.Until(
            [] {
                return MatchStarted() && MatchPlayers()->PlayersCount() == 3 && LocalPlayer() &&
                       LocalPlayer()->squadMember->IsInSquad() && MatchSquads()->Squads().size() == 2;
            },
            60);
        player.Until([&] { return landed; }, 60);
        landing->LandingStarted.Remove(falls);
        landing->Landed.Remove(lands);
        const Ref<Squad> mine = LocalPlayer()->squadMember->GetSquad();
        match.Signal("squad " + name,
                     fmt::format("{} {} {}", LocalPlayer()->NetId(), int(mine->Id()), mine->Members().size()));
        // The roles by the squads: the lone one is the foe, the first of the pair by his net id rescues.
        std::map<std::string, int> netIds, sizes;
        for (const std::string other : {"A", "B", "C"}) {
            const std::vector<std::string> seen = Strings::Split(match.Await("squad " + other), ' ');
            netIds[other] = std::stoi(seen[0]);
            sizes[other] = std::stoi(seen[2]);
        }
        int foe = 0, rescuer = 0, downed = 0;
        for (const auto& [other, id] : netIds)
            if (sizes[other] == 1)
                foe = id;
            else if (!rescuer || id < rescuer)
                rescuer = id;
        for (const auto& [other, id] : netIds)
            if (id != foe && id != rescuer) downed = id;
        ASSERT_TRUE(foe && rescuer && downed) << "squads of two and one";
        const int self = LocalPlayer()->NetId();
        player.Until([&] { return PlayerOf(foe) && PlayerOf(rescuer) && PlayerOf(downed); });
        const Ref<PlayerController> foePlayer = PlayerOf(foe), rescuerPlayer = PlayerOf(rescuer),
                                    downedPlayer = PlayerOf(downed);
        // The three meet on open ground in the valley, away from the shrine's chests: the rescuer's mate two metres
        // ahead of him, the foe three metres off to the side. Every peer finds the same place.
        const std::vector<Vector3> spots = OpenGround();
        ASSERT_EQ(spots.size(), 3u);
        LocalPlayer()->GetTransform()->SetPosition(spots[self == rescuer ? 0 : self == downed ? 1 : 2]);
        match.Meet("met");
        const double settled = Clock::Seconds() + 1;
        player.Until([&] { return Clock::Seconds() >= settled; });

        // The foe downs the rescuer's mate.
        if (self == downed)
            LocalPlayer()->health->ApplyDeadlyImpact(
                MakeShared<ImpactSource>(ImpactDataId::FrostShard, foePlayer->Actor(), ImpactSourceType::Spell));
        player.Until([&] { return downedPlayer->health->IsPreDeath(); }, 10);
        const Ref<InteractionHandler> handler = LocalPlayer()->FindComponent<InteractionHandler>();
        if (self == rescuer) {
            EXPECT_FALSE(downedPlayer->FindComponent<FatalityInteraction>()->CanInteractWith(*handler))
                << "a mate is not finished";
            // The mate to rescue stands out while he is offered.
            const Color selected = downedPlayer->skin->actorMaterialController->selectedRim.color;
            player.Until(
                [&] {
                    LookAt(downedPlayer);
                    return RimOf(downedPlayer) == selected;
                },
                10);
            // And his screen's hint names him, and what the interact key does.
            const std::vector<Ref<PlayerUI>> screens = SceneObject::FindAllInScenes<PlayerUI>();
            ASSERT_EQ(screens.size(), 1u);
            const Ref<UI::Tooltip> hint = screens.front()->interactionHint;
            player.Until(
                [&] {
                    LookAt(downedPlayer);
                    return hint->interactionText->IsEnabled();
                },
                5);
            EXPECT_EQ(hint->interactionText->Text(), "<color=#66B266>Ally</color>");
            EXPECT_EQ(hint->actionText->Text(), "to rescue");
            const Ref<RescueInteraction> rescue = InteractWith<RescueInteraction>(player, downedPlayer);
            EXPECT_EQ(rescue->InteractionName(), "Ally");
        }
        player.Until([&] { return downedPlayer->health->IsAlive(); }, 15);
        // Once he is up again, his rescuer sees a mate's rim on him, not the one that a player sees on himself.
        if (self == rescuer) {
            const Color ally = downedPlayer->FindComponent<MobileActorRimController>()->allyRim.color;
            player.Until([&] { return RimOf(downedPlayer) == ally; }, 10);
        }
        match.Meet("rescued");

        // Then the foe is downed, and the rescuer finishes him.
        if (self == foe)
            LocalPlayer()->health->ApplyDeadlyImpact(
                MakeShared<ImpactSource>(ImpactDataId::FrostShard, rescuerPlayer->Actor(), ImpactSourceType::Spell));
        player.Until([&] { return foePlayer->health->IsPreDeath(); }, 10);
        if (self == rescuer) {
            EXPECT_FALSE(foePlayer->FindComponent<RescueInteraction>()->CanInteractWith(*handler))
                << "a foe is not rescued";
            const Ref<FatalityInteraction> finish = InteractWith<FatalityInteraction>(player, foePlayer);
            EXPECT_EQ(finish->InteractionName(), "Fatality");
        }
        // While the finisher gathers, every peer turns the sigil at his feet.
        const Ref<FatalityHandlerVfxSlot> sigil = rescuerPlayer->FindComponent<FatalityHandlerVfxSlot>();
        const Ref<Transform> feet =
            rescuerPlayer->FindComponent<SnapController>()->GetSpanPointTransform(SnapPointType::Origin);
        player.Until(
            [&] {
                const std::vector<Ref<VfxEffect>> shown = sigil->vfxSlot.SpawnedVfxes();
                return !shown.empty() && shown[0]->GetTransform()->Parent() == feet;
            },
            15);
        const Ref<FatalityHandler> finisher = rescuerPlayer->FindComponent<FatalityHandler>();
        player.Until([&] { return finisher->IsFatalityAppying(); }, 15);
        EXPECT_TRUE(finisher->currentFatality.As<FatalityLightning>()) << name << ": the storm that he chose";
        player.Until([&] { return foePlayer->health->IsDead(); }, 20);
        const Ref<BoostController> boost = rescuerPlayer->FindComponent<BoostController>();
        player.Until([&] { return boost->CurrentBoost() > BoostController::BaseBoost; }, 15);
        EXPECT_FLOAT_EQ(boost->CurrentBoost(), 2) << name << ": one step and the foe's own boost";
        const Ref<GameModeManager> modes = MatchModes();
        player.Until([&] { return modes->onGameWin.IsEventCaused() || modes->onGameLose.IsEventCaused(); }, 30);
        EXPECT_EQ(modes->onGameWin.IsEventCaused(), self != foe) << name;
        player.Until([&] { return !player.InRoom(); }, 60);
    };
    for (const std::string name : {"A", "B", "C"}) match.Script(name, [&, name] { play(name); });
    match.Run([&] {
        match.StartServices(match.Configure(
            30, R"(, {"name": "preset_team_last_alive", "data": [{"name": "game_start_time", "value": 3}]},
                   {"name": "team_last_alive_mode", "data": [{"name": "landing_start_timeout", "value": 1},
                                                            {"name": "falling_height", "value": 20}]})",
            "master.room_sizes=111=3\n"));
        match.PlayThrough({"A", "B", "C"});
        ExpectACleanInstance(match);
    });
}

} // namespace
} // namespace Torvane
