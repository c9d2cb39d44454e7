/*
 * Runs scripted clients against one instance and checks what each sees of the same objects:
 * motion, remote calls, spawning and destruction. The scripts keep step through named signals,
 * whose text can also carry a value that one side alone knows, such as a timestamp or a player's
 * id. Where the order of joining matters, Run gets a starter that brings up the instance first and
 * the late client last. Net id 1001 is the one that a session's first spawned object gets.
 */
#include "engine/core/Clock.h"
#include "engine/platform/Setting.h"
#include "engine/scene/Time.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"
#include "scenarios/LostInstance.h"
#include "support/CallProbe.h"
#include "support/InstanceScenario.h"
#include "support/LogGuard.h"
#include "support/TestMover.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Units a second. It turns the allowed lags into time: 0.8 units is a copy 0.4 seconds behind. A
// new speed needs new limits in FollowTheMover and its callers.
constexpr float Speed = 2;

// A moves its object along x at a steady speed from a time that both know, then jumps it 5 units aside. B checks that
// its copy keeps near the path without jerks, and that the jump comes as one step.
void FollowTheMover(float allowedLag) {
    InstanceScenario scenario;
    scenario.Client("A", [&](ScenarioClient& a) {
        const Ref<NetworkView> mover = a.Spawn("net/objects/mover");
        a.Until([&] { return mover->IsNetworkObjectInitialized(); });
        scenario.Await("watching");
        // Server time is the clock that both share. B works out the expected x as Speed times the
        // time since this stamp, so the velocity must be set right after it.
        scenario.Signal("start", std::to_string(a.Session().ServerTimestamp()));
        mover->FindComponent<TestMover>()->velocity = {Speed, 0, 0};
        a.Frames(3);
        mover->FindComponent<TestMover>()->velocity = {};
        // The rest lets B's measuring loop, which ends just past 3 seconds, finish before the
        // jump. If the jump came during that loop, the frame where z first changes would go
        // unchecked.
        a.Frames(0.5);
        mover->GetTransform()->SetPosition(mover->GetTransform()->Position() + Vector3(0, 0, 5));
        scenario.Signal("jumped", std::to_string(mover->GetTransform()->Position().x));
        scenario.Await("seen");
    });
    scenario.Client("B", [&](ScenarioClient& b) {
        b.Until([&] { return b.View(1001) != nullptr; });
        const Ref<NetworkView> copy = b.View(1001);
        scenario.Signal("watching");
        const int64_t start = std::stoll(scenario.Await("start"));
        float largestError = 0, largestStep = 0, largestStepBack = 0;
        Vector3 last = copy->GetTransform()->Position();
        b.Until([&] {
            const Vector3 now = copy->GetTransform()->Position();
            const float seconds = float(b.Session().ServerTimestamp() - start) / Clock::TicksPerSecond;
            // Leaves out the start and the stop at 3 seconds. At 1.5 seconds x should be 3, so a
            // copy at 2.4 has an error of 0.6, within 0.8.
            if (seconds > 0.5f && seconds < 2.8f) {
                largestError = std::max(largestError, std::abs(now.x - Speed * seconds));
                largestStep = std::max(largestStep, Distance(now, last));
                largestStepBack = std::max(largestStepBack, last.x - now.x);
            }
            // Kept outside the window too, so the first step measured spans one frame and not half
            // a second.
            last = now;
            return seconds > 3;
        });
        EXPECT_LT(largestError, allowedLag);
        // It never leaps, even in a frame that a busy machine has made long.
        EXPECT_LT(largestStep, 1.f);
        EXPECT_LT(largestStepBack, 0.05f);

        const float x = std::stof(scenario.Await("jumped"));
        // The wait ends at the first frame seen with z off 0, so a copy that glided over would be
        // caught partway, say at 0.4, and fail the next check.
        b.Until([&] { return copy->GetTransform()->Position().z > 0.01f; });
        EXPECT_NEAR(copy->GetTransform()->Position().z, 5, 1e-4f) << "in a single step";
        // A lost x comes again within a second.
        b.Until([&] { return std::abs(copy->GetTransform()->Position().x - x) < 1e-3f; });
        scenario.Signal("seen");
    });
    scenario.Run();
}

TEST(ReplicationScenario, ACopyFollowsSmoothlyAndSnapsAfterAJump) { FollowTheMover(0.8f); }

TEST(ReplicationScenario, ACopyFollowsSmoothlyThroughDelayAndLoss) {
    Settings::Set("net.simulate.delay_ms", "100");
    Settings::Set("net.simulate.loss", "0.1");
    // Both ways and the clock's estimate, at two units a second.
    FollowTheMover(1.6f);
}

TEST(ReplicationScenario, CallsReachTheirTargetsWithTheirSender) {
    InstanceScenario scenario;
    scenario.Client("A", [&](ScenarioClient& a) {
        const Ref<NetworkView> mover = a.Spawn("net/objects/mover");
        a.Until([&] { return mover->IsNetworkObjectInitialized(); });
        scenario.Await("B ready");
        const Ref<CallProbe> probe = mover->FindComponent<CallProbe>();
        probe->Rpc("RpcNote", RpcTargets::Others, std::string("others"));
        probe->Rpc("RpcNote", RpcTargets::All, std::string("all"));
        // Passes a number where the other calls pass a string. B expects an error that names
        // RpcNote, and the call appears in no list, while those after it still arrive.
        probe->Rpc("RpcNote", RpcTargets::Others, 12);
        probe->Rpc("RpcNote", RpcTargets::AllBuffered, std::string("buffered"));
        EXPECT_TRUE(probe->calls.empty()) << "nothing runs at the sending";
        // The buffered call is sent last, so the lists are compared once it is heard. A is not
        // among its own Others and hears two calls, B three.
        a.Until([&] { return probe->Heard("buffered"); });
        EXPECT_EQ(probe->calls,
                  (std::vector<CallProbe::Call>{{"all", a.PlayerNetId(), true}, {"buffered", a.PlayerNetId(), true}}));
        scenario.Signal("sent", std::to_string(a.PlayerNetId()));
    });
    scenario.Client("B", [&](ScenarioClient& b) {
        ExpectError("RpcNote");
        b.Until([&] { return b.Find<CallProbe>(1001) != nullptr; });
        scenario.Signal("B ready");
        const Ref<CallProbe> probe = b.Find<CallProbe>(1001);
        b.Until([&] { return probe->Heard("buffered"); });
        const int sender = std::stoi(scenario.Await("sent"));
        EXPECT_EQ(probe->calls, (std::vector<CallProbe::Call>{
                                    {"others", sender, true}, {"all", sender, true}, {"buffered", sender, true}}));
    });
    scenario.Client("C", [&](ScenarioClient& c) {
        c.Until([&] { return c.Find<CallProbe>(1001) && !c.Find<CallProbe>(1001)->calls.empty(); });
        const int sender = std::stoi(scenario.Await("sent"));
        // The whole list is compared, so it also shows that the calls sent without buffering are
        // not replayed to a late joiner.
        EXPECT_EQ(c.Find<CallProbe>(1001)->calls, (std::vector<CallProbe::Call>{{"buffered", sender, true}}));
    });
    scenario.Run([&] {
        scenario.Start(InstanceScenario::InstanceName);
        scenario.Start("A");
        scenario.Start("B");
        // A signals this only after hearing its own buffered call, so C joins when all the calls
        // are out.
        scenario.Await("sent");
        scenario.Start("C");
    });
}

TEST(ReplicationScenario, ASpawnedObjectGetsOneNetIdEverywhereAndWaitsForEveryPredicateToGo) {
    InstanceScenario scenario;
    scenario.Client("A", [&](ScenarioClient& a) {
        const Ref<NetworkView> mover = a.Spawn("net/objects/mover");
        EXPECT_TRUE(mover->NetId() == -1 && mover->IsMine() && !mover->IsNetworkObjectInitialized());
        a.Until([&] { return mover->IsNetworkObjectInitialized(); });
        EXPECT_EQ(mover->NetId(), 1001);
        scenario.Signal("spawned");
        scenario.Await("held");
        mover->Host()->Destroy();
        scenario.Await("gone");
    });
    scenario.Client("B", [&](ScenarioClient& b) {
        scenario.Await("spawned");
        b.Until([&] { return b.View(1001) != nullptr; });
        const Ref<NetworkView> copy = b.View(1001);
        bool released = false;
        // The predicate reads a local by reference, so the script must not return before the copy
        // is gone. The wait for !copy below sees to that.
        copy->AddDestroyPredicate([&released] { return released; });
        scenario.Signal("held");
        b.Until([&] { return copy->IsControlledDestroying(); });
        b.Frames(0.5);
        // A Ref tests false once its object is destroyed, so the copy must still stand half a
        // second after its destruction began.
        EXPECT_TRUE(copy && !copy->IsControlledDestroyingCompleted());
        released = true;
        b.Until([&] { return !copy; });
        scenario.Signal("gone");
    });
    scenario.Run();
}

TEST(ReplicationScenario, AStaticObjectDestroyedEarlierIsGoneForALateJoiner) {
    InstanceScenario scenario;
    const ScenarioClient::Setup map{.scene = {"net/objects/crate"}};
    scenario.Client("A", map, [&](ScenarioClient& a) {
        a.Until([&] { return a.View(7) && a.View(7)->IsStaticNetworkObjectInitialized(); });
        EXPECT_TRUE(a.IsMasterClient() && a.View(7)->IsMine());
        a.Placed()[0]->Destroy();
        a.Until([&] { return !a.Placed()[0]; });
        scenario.Signal("destroyed");
    });
    scenario.Client("B", map, [&](ScenarioClient& b) {
        // The join reply destroys it.
        b.Until([&] { return !b.Placed()[0]; });
        EXPECT_EQ(b.View(7), nullptr);
    });
    scenario.Run([&] {
        scenario.Start(InstanceScenario::InstanceName);
        scenario.Start("A");
        // B places its own crate from the same setup but starts only now, so it cannot see A's
        // destruction happen and must learn of it on joining.
        scenario.Await("destroyed");
        scenario.Start("B");
    });
}

TEST(ReplicationScenario, ASessionWhoseInstanceDiesEndsResetsAndCanStartAgain) { LoseTheInstance("net/short_session"); }

} // namespace
} // namespace Torvane
