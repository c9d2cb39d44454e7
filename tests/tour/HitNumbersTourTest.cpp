#include "actors/aim/AimControllers.h"
#include "ai/ListenMatch.h"
#include "ai/training/TrainingDummies.h"
#include "combat/health/Health.h"
#include "engine/ui/graphics/Label.h"
#include "projectiles/spawnables/NetworkSpawner.h"
#include "projectiles/summons/SummonedObject.h"
#include "support/Pictures.h"
#include "ui/hud/health/HitNumber.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// A frost shard of the host's, as it reaches what it hits, from any peer.
void Strike(const Ref<PlayerController>& host, const Ref<Health>& target, float damage) {
    target->ReceiveImpact(
        Impact(MakeShared<ImpactSource>(ImpactDataId::FrostShard, host->Actor(), ImpactSourceType::Spell), -damage));
}

// The numbers over what the host has hit, as the HUD shows them.
std::vector<std::string> Numbers(const Ref<PlayerController>& host) {
    std::vector<std::string> texts;
    for (const Ref<HitNumber>& number : host->GetPlayerUi()->Child("Dynamic")->FindAllInChildren<HitNumber>())
        texts.push_back(number->Host()->Child("Text")->FindComponent<Label>()->Text());
    return texts;
}

// A listen host of the testers' match on their proving ground, with a bot for a foe: his hit on the standing dummy,
// and then on the wolf that his foe has called up, shows its number over each.
TEST(HitNumbersTour, TheHostsHitsOnTheDummyAndOnAFoesWolfShowTheirNumbers) {
    ListenMatch match(100, "", 3);
    ASSERT_TRUE(match.ready);
    OpenGraphics({1280, 720});
    ASSERT_TRUE(match.FillWithBots());
    ASSERT_TRUE(match.Start());
    const Ref<PlayerController> host = ListenMatch::Host();
    // The bots stand off the range, out of the way, and keep still.
    for (const Ref<AiPlayerController>& bot : ListenMatch::Bots()) {
        bot->DisableBot();
        bot->GetTransform()->SetPosition({-30, 1, -30});
    }
    // Six strides off the dummy and a little to its left, turned to it, as a tester walks up to it; by then the
    // word of the start has gone.
    host->GetTransform()->SetPose({13.5f, 0.5f, 12.5f}, Euler(0, 12, 0));
    host->GetPlayerAimController()->SetTargetRotation({0, 12});
    match.game.Hub().cameraManager->SwitchCamera(host->cameraSnapGroup->CurrentSnapPoint());
    match.Run(3);
    const auto shown = [&] { return !Numbers(host).empty(); };
    const auto aNumber = testing::Contains(testing::MatchesRegex("<color=#[0-9A-F]{6}>[0-9]+</color>"));

    const Ref<DummyController> dummy = SceneObject::FindInScenes<DummyController>();
    ASSERT_TRUE(dummy);
    Strike(host, dummy->FindComponent<Health>(), 24);
    ASSERT_TRUE(match.game.StepUntil(shown, 5)) << "the hit on the dummy shows its number";
    EXPECT_THAT(Numbers(host), aNumber);
    match.Run(0.25f);
    Screenshot().Save("tour_hit_number_dummy");

    ASSERT_TRUE(match.game.StepUntil([&] { return !shown(); }, 5)) << "the dummy's number goes";
    // The foe's wolf comes running at the host from beyond the dummy.
    const Ref<SummonedObject> wolf = BattleManager::instance->networkSpawner->SpawnSummon(
        Load<SummonedObject>("spawnables/wolf"),
        MakeShared<ImpactSource>(ImpactDataId::WinterPack, ListenMatch::Bots().at(0)->Actor(), ImpactSourceType::Spell),
        {20, 0.5f, 21}, {0, 217, 0}, Vector3(1), host->effectReceiver.Get());
    ASSERT_TRUE(wolf);
    ASSERT_TRUE(match.game.StepUntil([&] { return wolf->IsNetworkObjectInitialized(); }, 5));
    Strike(host, wolf->FindComponent<Health>(), 17);
    ASSERT_TRUE(match.game.StepUntil(shown, 5)) << "the hit on the wolf shows its number";
    EXPECT_THAT(Numbers(host), aNumber);
    match.Run(0.25f);
    Screenshot().Save("tour_hit_number_wolf");
}

} // namespace
} // namespace Torvane
