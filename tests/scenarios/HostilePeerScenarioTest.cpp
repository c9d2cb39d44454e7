#include "actors/movement/MovementController.h"
#include "actors/movement/WalkSprint.h"
#include "actors/player/PlayerController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "net/replication/objects/NetworkBehaviour.h"
#include "net/replication/objects/RpcTable.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"
#include "net/transport/serialization/PacketWriter.h"
#include "net/transport/serialization/SimpleSerializer.h"
#include "projectiles/spawnables/HealSpots.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"
#include "spells/controller/SpellController.h"
#include "spells/projectors/SquadProjectors.h"
#include "support/LogGuard.h"
#include "visuals/animation/AnimController.h"
#include "visuals/animation/AnimatorParams.h"

#include <gtest/gtest.h>

#include <csignal>
#include <limits>

namespace Torvane {
namespace {

using Kind = RpcParameterKind;

// Ids that a forged call may name: nobody, the extremes, and the other players and their objects.
struct Names {
    std::vector<int> ids;
};

// Values of one kind of parameter that no honest peer sends, and some that it does, with the ids of others.
std::vector<TaggedValue> Extremes(Kind kind, const Names& names) {
    constexpr float Huge = 1e30f, Infinite = std::numeric_limits<float>::infinity();
    const TaggedValue vast = TaggedList{TaggedValue(Huge), TaggedValue(-Huge), TaggedValue(Huge)};
    const TaggedValue broken = TaggedList{TaggedValue(std::nanf("")), TaggedValue(Infinite), TaggedValue(0.f)};
    TaggedList many;
    for (int i = 0; i < 3000; ++i) many.push_back(i);
    EventDictionary deep;
    for (int level = 0; level < 30; ++level) deep = EventDictionary{{ByteKey(uint8_t(level)), TaggedValue(deep)}};
    switch (kind) {
    case Kind::Integer:
    case Kind::Enumeration: {
        std::vector<TaggedValue> values{
            std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -1, 0, 255, 65536};
        for (const int id : names.ids) values.push_back(id);
        return values;
    }
    case Kind::Number: return {Huge, -Huge, 0.f, std::nanf(""), Infinite, 1e-38f};
    case Kind::Flag: return {true, false};
    case Kind::Text:
        return {"",
                std::string(3000, 'x'),
                "<color=#FF0000>red</color><color=",
                "../../../../etc/passwd",
                std::string("\xff\xfe\xc0", 3),
                "%s%n{}{0}"};
    case Kind::Vector2: return {TaggedList{TaggedValue(Huge), TaggedValue(-Huge)}, broken, TaggedList{}};
    case Kind::Vector3: return {vast, broken, TaggedList{TaggedValue(0.f), TaggedValue(0.f), TaggedValue(0.f)}};
    case Kind::Rotation:
        return {TaggedList{TaggedValue(0.f), TaggedValue(0.f), TaggedValue(0.f), TaggedValue(0.f)},
                TaggedList{TaggedValue(Huge), TaggedValue(Huge), TaggedValue(Huge), TaggedValue(Huge)}, broken};
    case Kind::Dictionary: return {EventDictionary(), deep};
    case Kind::Value:
    case Kind::Record:
    case Kind::Optional:
    case Kind::List:
        return {TaggedValue(), TaggedList{}, many, deep, TaggedList(12, TaggedValue()), "text", names.ids.front()};
    }
    return {TaggedValue()};
}

// Every way in which one method is called wrongly: each parameter in turn takes each of its extremes while the others
// keep their first, and then too few, too many and wholly mistyped arguments.
std::vector<TaggedList> BadCalls(const RpcMethod& method, const Names& names) {
    std::vector<std::vector<TaggedValue>> extremes;
    TaggedList first;
    for (const Kind kind : method.parameters) {
        extremes.push_back(Extremes(kind, names));
        first.push_back(extremes.back().front());
    }
    std::vector<TaggedList> calls{first};
    for (size_t place = 0; place < extremes.size(); ++place)
        for (const TaggedValue& value : extremes[place]) {
            TaggedList call = first;
            call[place] = value;
            calls.push_back(std::move(call));
        }
    calls.push_back(TaggedList{});
    TaggedList longer = first;
    longer.push_back(1);
    calls.push_back(longer);
    calls.push_back(TaggedList(first.size(), "wrong"));
    calls.push_back(TaggedList(first.size(), EventDictionary()));
    return calls;
}

// Where the local player stands among the squads: only he and the master client may change it.
std::string MySquad() {
    const Ref<PlayerController> me = LocalPlayer();
    if (!me || !me->squadMember) return "no player";
    const Ref<Squad> squad = me->squadMember->GetSquad();
    return squad ? fmt::format("squad {}", squad->Id()) : "alone";
}

std::vector<float> SpringPools() {
    std::vector<float> pools;
    for (const Ref<HealSpot>& spring : SceneObject::FindAllInScenes<HealSpot>())
        pools.push_back(spring->CurrentHealPointValue());
    return pools;
}

// A member of a room sends every remote call of every object that he knows, each with wrong, extreme and forged
// arguments, to all the others, and garbage after his regular data. The other player and the instance stand, the
// values that only the master client or an owner may change stay as they were, and the room still plays.
TEST(HostilePeer, EveryRemoteCallWithBadArgumentsCrashesNoPeerAndFoolsNoCheckedSender) {
    Match match;
    match.Script("A", [&] {
        // Every peer says why it refuses what it is sent.
        AllowError("");
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        player.Until([] { return MatchStarted() && LocalPlayer() && OtherPlayer(); }, 60);
        // The springs have their pools from the instance, whose own client keeps them.
        player.Until([] {
            const std::vector<float> pools = SpringPools();
            return !pools.empty() && std::ranges::all_of(pools, [](float pool) { return pool > 0; });
        });
        const std::vector<float> pools = SpringPools();
        const std::string squad = MySquad();
        const Ref<PlayerController> me = LocalPlayer();
        // Nobody but me tells how my player jumps and walks; I neither jump nor walk meanwhile.
        int told = 0;
        me->movementController->OnJump.Add([&] { ++told; });
        me->movementController->OnAirJump.Add([&] { ++told; });
        me->FindComponent<Walk>()->WalkModeSwitched.Add([&](bool) { ++told; });
        // Each of my own spells' events is told here once, also to those who listen to the network's; a call from
        // another would tell of a cast that never was, and count it in my statistics.
        int castHere = 0, castTold = 0;
        me->spellController->OnSpellEvent.Add([&](Ref<Spell>, SpellEvent) { ++castHere; });
        me->spellController->OnNetworkSpellEvent.Add([&](ImpactDataId, SpellEvent, int, uint8_t) { ++castTold; });
        const Ref<PlayerSpellProjectorController> marker = me->FindComponent<PlayerSpellProjectorController>();
        // Nor how my body moves: a trigger that no state of mine takes stays set, and the fall's layer keeps its
        // weight until my own landing ends.
        const Ref<Animator> body = me->GetPlayerAnimController()->GetAnimator();
        ASSERT_TRUE(body);
        const float fallWeight = body->LayerWeight(AnimatorParams::FallLayer);
        ASSERT_GT(fallWeight, 0);
        match.Meet("started");
        match.Await("sent");
        player.Until([] { return true; });
        EXPECT_EQ(SpringPools(), pools) << "only the instance's client fills and drains the springs";
        EXPECT_EQ(MySquad(), squad) << "nobody else moves me between squads";
        EXPECT_EQ(told, 0) << "nobody else makes my player jump or walk";
        EXPECT_EQ(castTold, castHere) << "nobody else casts for my player";
        EXPECT_FALSE(marker->spellProjector) << "nobody else puts up a marker of mine";
        EXPECT_FALSE(body->GetBool("effectAction")) << "nobody else sets off my body's animations";
        EXPECT_EQ(body->LayerWeight(AnimatorParams::FallLayer), fallWeight) << "nobody else ends my fall";
        EXPECT_FALSE(MatchModes()->IsGameEnded());
        EXPECT_FALSE(MatchModes()->onGameWin.IsEventCaused() || MatchModes()->onGameLose.IsEventCaused());
        EXPECT_TRUE(me && me->FindComponent<NetworkView>()->IsMine()) << "my player is still mine";
        // The room still plays: the other player's steps still arrive.
        const Ref<PlayerController> other = OtherPlayer();
        ASSERT_TRUE(other);
        const float moved = std::stof(match.Await("moved"));
        player.Until([&] { return std::abs(other->GetTransform()->Position().x - moved) < 0.5f; }, 20);
        EXPECT_TRUE(player.InRoom());
        match.Meet("done");
    });
    match.Script("H", [&] {
        AllowError("");
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        player.Until([] { return MatchStarted() && LocalPlayer() && OtherPlayer(); }, 60);
        match.Meet("started");
        NetworkApi::InstanceServerClient& session = *player.Network().instanceServerClient;
        const NetworkApi::OperationsHandlers::Room& room = *session.GetRoom();
        Names names;
        for (const auto& [id, other] : room.NetworkPlayers()) names.ids.push_back(id);
        for (const auto& [netId, view] : room.networkViews) names.ids.push_back(netId);

        // Garbage behind every record of regular data, for as long as the calls go out.
        Random::Seed(7);
        const Subscription garbage = session.OnRegularMessageSend.Add([](NetworkLib::PacketWriter& writer) {
            std::vector<uint8_t> bytes(size_t(Random::Range(1, 200)));
            for (uint8_t& byte : bytes) byte = uint8_t(Random::Range(0, 256));
            (void)writer.Write(std::span<const uint8_t>(bytes));
        });

        int sent = 0, methods = 0;
        // No faster than a member may send, so that every call reaches the other peer.
        size_t burstBytes = 0;
        int burstCalls = 0;
        double burstStart = Clock::Seconds();
        const auto views = room.networkViews;
        for (const auto& [netId, view] : views) {
            if (!view) continue;
            for (const Ref<NetworkComponent>& component : view->CachedNetworkComponents()) {
                const Ref<NetworkBehaviour> behaviour = component.As<NetworkBehaviour>();
                if (!behaviour) continue;
                for (const RpcMethod& method : RpcTable::GetRpcMethodsInfo(*behaviour)) {
                    ++methods;
                    for (TaggedList& call : BadCalls(method, names)) {
                        burstBytes += NetworkBase::SimpleSerializer::Serialize(TaggedValue(call)).size() + 64;
                        session.Rpc(netId, method.name, RpcTargets::Others, std::move(call));
                        ++sent;
                        if (++burstCalls >= 40 || burstBytes > 48 << 10) {
                            player.Until([&] { return Clock::Seconds() >= burstStart + 0.5; });
                            burstBytes = 0;
                            burstCalls = 0;
                            burstStart = Clock::Seconds();
                        }
                    }
                }
            }
        }
        // And, well formed, what a cheat would tell of the other player's body: a jump, a walk, a cast, a marker, an
        // animation and the end of a fall.
        const int other = OtherPlayer()->NetId();
        session.Rpc(other, "RpcOnJump", RpcTargets::Others, TaggedList{});
        session.Rpc(other, "RpcSwitchWalkMode", RpcTargets::Others, PackList(true));
        session.Rpc(other, "RpcOnSpellEvent", RpcTargets::Others,
                    PackList(int(ImpactDataId::FrostShard), uint8_t(SpellEvent::OnStartExecuting), uint8_t(0)));
        session.Rpc(other, "RpcSpawnProjector", RpcTargets::Others, PackList(1, Vector3(0, 0, 5), Quaternion()));
        session.Rpc(other, "RpcSetTrigger", RpcTargets::Others, PackList(uint8_t(Triggers::EffectAction)));
        session.Rpc(other, "RpcResetFallLayer", RpcTargets::Others, TaggedList{});
        Log::Info("[HostilePeer] {0} calls of {1} methods sent", sent, methods);
        EXPECT_GT(methods, 20);
        player.Until([] { return true; });
        const double settle = Clock::Seconds() + 2;
        player.Until([&] { return Clock::Seconds() >= settle; });
        session.OnRegularMessageSend.Remove(garbage);
        match.Signal("sent");

        const Ref<PlayerController> me = LocalPlayer();
        const Vector3 to = me->GetTransform()->Position() + Vector3(4, 0, 0);
        me->GetTransform()->SetPosition(to);
        match.Signal("moved", std::to_string(to.x));
        match.Meet("done");
    });
    match.Run([&] {
        match.StartServices(match.Configure(30, QuickDebugStart));
        match.Start("A");
        match.Start("H");
        match.Await("A at done");
        match.Await("H at done");
        ASSERT_FALSE(match.Instances().empty());
        EXPECT_EQ(kill(match.Instances()[0].pid, 0), 0) << "the instance stands";
    });
}

} // namespace
} // namespace Torvane
