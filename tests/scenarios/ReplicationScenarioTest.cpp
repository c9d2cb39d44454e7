#include "net/replication/objects/NetworkView.h"
#include "support/CallProbe.h"
#include "support/InstanceScenario.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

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
        copy->AddDestroyPredicate([&released] { return released; });
        scenario.Signal("held");
        b.Until([&] { return copy->IsControlledDestroying(); });
        b.Frames(0.5);
        EXPECT_TRUE(copy && !copy->IsControlledDestroyingCompleted());
        released = true;
        b.Until([&] { return !copy; });
        scenario.Signal("gone");
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
