/*
 * Plays one client through the loss of its instance and a second session with a fresh one. The
 * client's script and the driver take turns by signals: spawned, killed, ended. The same client
 * object serves both sessions, so the checks between them show that no room state is carried over.
 */
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "support/InstanceScenario.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Torvane {

// A's instance is killed: A's session ends by itself once the instance has been silent too long, returns to its
// beginning, and then plays with a new instance.
inline void LoseTheInstance(const std::string& sessionTemplate) {
    InstanceScenario scenario;
    scenario.Client("A", {.session = sessionTemplate}, [&](ScenarioClient& a) {
        std::vector<DisconnectionReasonCode> ends;
        // The list records each end with its reason, so the later comparison fails on a second end
        // as well as on a wrong reason.
        const Subscription listening = a.Session().OnDisconnect.Add(
            a.Listener(), [&ends](DisconnectionReasonCode reason) { ends.push_back(reason); });
        const Ref<NetworkView> mover = a.Spawn("net/objects/mover");
        a.Until([&] { return mover->IsNetworkObjectInitialized(); });
        scenario.Signal("spawned");
        scenario.Await("killed");
        // The kill precedes the signal, yet the client still counts itself in the room, since only
        // silence tells it of the loss.
        EXPECT_TRUE(a.Session().InRoom());
        const double killed = Clock::Seconds();
        a.Until([&] { return !a.Session().IsConnected(); }, 60);
        Log::Info("The session ended {0:.1f} s after the instance", Clock::Seconds() - killed);
        EXPECT_EQ(ends, std::vector{DisconnectionReasonCode::IdleTimeOut});
        // The handler holds a reference to a local list, so it goes before the second session can
        // end.
        a.Session().OnDisconnect.Remove(listening);
        EXPECT_FALSE(a.Session().InRoom() || a.GetRoom().LocalPlayer() || a.GetRoom().GetRoomInfo());
        EXPECT_TRUE(a.GetRoom().NetworkPlayers().empty() && a.GetRoom().networkViews.empty());
        EXPECT_EQ(a.Session().Ping(), -1);
        EXPECT_EQ(a.Session().Stats().inBytes, 0);
        EXPECT_TRUE(mover) << "what was spawned stays";
        scenario.Signal("ended");

        a.Connect();
        a.EnterRoom();
        const Ref<NetworkView> again = a.Spawn("net/objects/mover");
        // Numbering starts again at 0 although this client object has spawned before; the net id
        // is read only after initialization.
        EXPECT_EQ(again->instantiationId, 0);
        a.Until([&] { return again->IsNetworkObjectInitialized(); });
        EXPECT_EQ(again->NetId(), 1001);
    });
    scenario.Run([&] {
        scenario.Start(InstanceScenario::InstanceName);
        scenario.Start("A");
        scenario.Await("spawned");
        scenario.Kill(InstanceScenario::InstanceName);
        scenario.Signal("killed");
        scenario.Await("ended");
        // The replacement starts only after the first session's checks are done.
        scenario.Start(InstanceScenario::InstanceName);
    });
}

} // namespace Torvane
