#include "actors/aim/AimControllers.h"
#include "actors/movement/MovementController.h"
#include "ai/ListenMatch.h"
#include "ai/emulation/ActorBehaviourEmulator.h"
#include "combat/health/Health.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "match/squads/SquadMember.h"
#include "shell/BattleManager.h"
#include "shell/data/LayersManager.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <tuple>

namespace Torvane {
namespace {

// How a newcomer spends his first minute: where he spawned, on his way to the middle of the map, or as the
// unattended driver plays, at random.
enum class Newcomer { Waits, GoesToTheMiddle, PlaysAtRandom };

const char* NameOf(Newcomer newcomer) {
    constexpr const char* names[] = {"Waits", "GoesToTheMiddle", "PlaysAtRandom"};
    return names[int(newcomer)];
}

bool InSight(const PlayerController& from, const PlayerController& to) {
    const Ref<LayersManager> layers = BattleManager::instance->layersManager;
    const Vector3 raised(0, 1, 0);
    return !Physics::CastLine(from.GetTransform()->Position() + raised, to.GetTransform()->Position() + raised,
                              {layers->environmentAndTerrain, TriggerMode::Ignore});
}

// One match of the preset, in a room of that size, until the newcomer first trades a blow with a foe: the seconds
// from the start, or -1 when none came within a minute and a half.
float FirstBlow(uint8_t preset, uint8_t roomSize, Newcomer newcomer, int seed) {
    Random::Seed(uint64_t(seed));
    ListenMatch match(preset, "", roomSize);
    EXPECT_TRUE(match.ready);
    if (!match.ready) return -1;
    // The last-alive modes drop their players from the sky; here he stays on the ground.
    (void)ListenMatch::KeepOnTheGround();
    // The start's countdown, in which the room fills with bots.
    match.Run(10);
    EXPECT_TRUE(match.Start());
    const Ref<PlayerController> host = ListenMatch::Host();
    const Vector3 start = host->GetTransform()->Position();
    if (newcomer == Newcomer::PlaysAtRandom) host->Host()->AddComponent<ActorBehaviourEmulator>();
    const Ref<PlayerAimController> aim = host->GetPlayerAimController();
    const Ref<MovementController> legs = host->Actor()->GetActorComponent<MovementController>();
    float hitAt = -1, seenAt = -1, time = 0;
    const auto watch = [&](const Ref<PlayerController>& target) {
        target->health->ImpactReceived.Add([&, target](Ref<Health>, const Impact& impact, float applied) {
            const Ref<ActorEntity> causer = impact.impactSource && impact.impactSource->impactOwner
                                                ? impact.impactSource->impactOwner->Actor()
                                                : nullptr;
            if (hitAt >= 0 || applied >= 0 || !causer) return;
            const bool byHost = causer->NetId() == host->NetId();
            const bool atHost = target == host;
            if (byHost != atHost && !SquadUtility::IsAlly(*host, atHost ? causer->NetId() : target->NetId()))
                hitAt = time;
        });
    };
    watch(host);
    for (const Ref<AiPlayerController>& bot : ListenMatch::Bots()) watch(bot->GetPlayerController());
    for (; time < 90 && hitAt < 0 && host->health->IsAlive(); time += Time::FixedStep) {
        const Vector3 at = host->GetTransform()->Position();
        // Across his camp to the road that runs through the middle of each map, then along it.
        const Vector3 way = std::abs(at.x) > 0.5f && std::abs(at.z) > std::abs(start.z) * 0.8f
                                ? Vector3(-at.x, 0, 0)
                                : Vector3(-at.x, 0, -at.z);
        if (newcomer == Newcomer::GoesToTheMiddle && Magnitude(Vector3(at.x, 0, at.z)) > 4) {
            const Vector3 angles = EulerAngles(LookRotation(Normalized(way)));
            aim->SetTargetRotation(Vector2(angles.x, angles.y));
            aim->PerformRotationAlignment();
            legs->MoveForward();
        }
        match.game.Step(Time::FixedStep);
        if (seenAt >= 0) continue;
        for (const Ref<AiPlayerController>& bot : ListenMatch::Bots()) {
            const Ref<PlayerController> foe = bot->GetPlayerController();
            if (foe->health->IsAlive() && bot->IsEnabled() && !SquadUtility::IsAlly(*foe, *host) &&
                Distance(foe->GetTransform()->Position(), at) < 20 && InSight(*foe, *host))
                seenAt = time;
        }
    }
    fmt::print("preset {} room {} {} seed {}: first foe in sight at {:.1f} s, first blow at {:.1f} s, from {} to {}\n",
               preset, roomSize, NameOf(newcomer), seed, seenAt, hitAt, ToString(start),
               ToString(host->GetTransform()->Position()));
    return hitAt;
}

// A newcomer in a room as full as the shipped one who heads for the middle of the map trades the first blow with a
// foe within half a minute of the start, in three matches of four. In the team deathmatches the other side's bots
// raid his camp too, so that one who waits by his spawn is found within half a minute in three matches of eight at
// least, and mostly in more. The others may miss the fight for longer: the figures of each are printed for tuning the
// maps.
using PresetRoom = std::tuple<uint8_t, uint8_t>;
class FirstContact : public testing::TestWithParam<std::tuple<PresetRoom, Newcomer>> {};

TEST_P(FirstContact, AFoeComesAtTheNewcomerWithinHalfAMinute) {
    const auto [presetRoom, newcomer] = GetParam();
    const auto [preset, roomSize] = presetRoom;
    const bool raided = newcomer == Newcomer::Waits && (preset == 121 || preset == 122);
    const int matches = raided ? 8 : 4;
    int soon = 0;
    for (int seed = 1; seed <= matches; ++seed) {
        const float blow = FirstBlow(preset, roomSize, newcomer, seed);
        if (blow >= 0 && blow < 30) ++soon;
    }
    if (newcomer == Newcomer::GoesToTheMiddle) {
        EXPECT_GE(soon, 3);
    }
    if (raided) {
        EXPECT_GE(soon, 3);
    }
}

// Each preset at the room size that the game's own services give it.
INSTANTIATE_TEST_SUITE_P(
    Presets, FirstContact,
    testing::Combine(testing::Values(PresetRoom{110, 8}, PresetRoom{111, 10}, PresetRoom{120, 8}, PresetRoom{121, 10},
                                     PresetRoom{122, 10}, PresetRoom{123, 10}, PresetRoom{124, 8}),
                     testing::Values(Newcomer::Waits, Newcomer::GoesToTheMiddle, Newcomer::PlaysAtRandom)),
    [](const auto& info) {
        return fmt::format("Preset{}{}", std::get<0>(std::get<0>(info.param)), NameOf(std::get<1>(info.param)));
    });

} // namespace
} // namespace Torvane
