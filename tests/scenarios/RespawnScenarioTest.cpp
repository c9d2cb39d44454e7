#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/animation/Animator.h"
#include "engine/physics/dynamics/RigidBody.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "scenarios/MatchPlay.h"
#include "vfx/effects/VfxEffect.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"
#include "visuals/ragdoll/RagdollController.h"
#include "visuals/skins/Skin.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>

namespace Torvane {
namespace {

bool BodyShows(const Ref<PlayerController>& player) {
    return player->skin->Host()->IsActive() && player->skin->FindComponent<SkinnedMeshRenderer>()->IsEnabled();
}

// Whether the camera hangs from that player's point of the mode that he starts in.
bool CameraFollows(const Ref<PlayerController>& player) {
    const Ref<CameraSnapGroup> group = player->cameraSnapGroup;
    const Ref<CameraSnapPoint> point = group->GetSnapPoint(group->startingSnapPoint);
    return point && GameManager::instance->cameraManager->GetCamera()->Host()->Parent() == point->Host();
}

// A kills B in the testers' match, where the dead come back after five seconds. Both see B's body thrown away from A
// and dissolve; B's view follows A meanwhile. When B is back, both see the bright rim of his grace, then his body whole
// and animated again, and B's view is his own once more.
TEST(RespawnScenario, TheKilledBodyFliesFromItsKillerAndDissolvesAndComesBackWithTheCamera) {
    Match match;
    const auto play = [&](bool killed) {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        const auto bothHere = [] { return LocalPlayer() && LocalPlayer()->IsSkinLoaded() && OtherPlayer(); };
        player.Until([&] { return MatchModes() && MatchModes()->IsGameStarted() && bothHere(); });
        match.Meet("started");
        const Ref<PlayerController> mine = LocalPlayer(), other = OtherPlayer();
        // The start deals new spawn points, so each peer tells where it stands and waits to see the other there:
        // the body's flight is judged from where the two stand, not from where one of them stood a moment ago.
        const Vector3 here = mine->GetTransform()->Position();
        match.Signal(std::string(killed ? "B" : "A") + " stands", fmt::format("{} {}", here.x, here.z));
        std::istringstream there(match.Await(std::string(killed ? "A" : "B") + " stands"));
        float x = 0, z = 0;
        there >> x >> z;
        player.Until([&] {
            const Vector3 seen = other->GetTransform()->Position();
            return Distance(Vector3(seen.x, 0, seen.z), Vector3(x, 0, z)) < 0.5f;
        });
        match.Meet("settled");
        const Ref<PlayerController> victim = killed ? mine : other, killer = killed ? other : mine;
        if (killed)
            mine->health->ApplyDeadlyImpact(MakeShared<ImpactSource>(
                ImpactDataId::Environment, MakeShared<ImpactOwner>(other->Actor()), ImpactSourceType::Spell));
        player.Until([&] { return victim->health->IsDead(); }, 10);
        const Ref<RagdollController> ragdoll = victim->skin->FindComponent<RagdollController>();
        const Vector3 away = victim->GetTransform()->Position() - killer->GetTransform()->Position();
        player.Until([&] { return ragdoll->RagdollPairs()[0].rigidbody->Velocity() != Vector3(); }, 2);
        const Vector3 thrown = ragdoll->RagdollPairs()[0].rigidbody->Velocity();
        EXPECT_GT(Dot(Vector3(thrown.x, 0, thrown.z), Vector3(away.x, 0, away.z)), 0) << "away from the killer";
        EXPECT_FALSE(victim->skin->animator->IsEnabled());
        if (killed) player.Until([&] { return CameraFollows(killer); }, 2);
        player.Until([&] { return !BodyShows(victim); }, 5);
        match.Meet("dissolved");
        player.Until([&] { return victim->health->IsAlive(); }, 10);
        const Color grace = Load<InvulnerabilityRespawnVfxEffect>("vfx/status/respawn_grace")->rim.color;
        player.Until([&] { return RimOf(victim) == grace; }, 5);
        player.Until([&] { return BodyShows(victim); }, 10);
        EXPECT_TRUE(victim->skin->animator->IsEnabled());
        if (killed) player.Until([&] { return CameraFollows(mine); }, 2);
        match.Meet("back");
    };
    match.Script("A", [&] { play(false); });
    match.Script("B", [&] { play(true); });
    match.Run([&] {
        match.StartServices(match.Configure(30, QuickDebugStart));
        match.Start("A");
        match.Start("B");
        for (const char* point : {"started", "dissolved", "back"}) {
            match.Await(std::string("A at ") + point);
            match.Await(std::string("B at ") + point);
        }
    });
}

} // namespace
} // namespace Torvane
