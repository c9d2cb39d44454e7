/*
 * Sends 400 numbered events to a server that echoes each one, with loss and jitter simulated, and
 * checks that the echoes come back complete and in order.
 */
#include "engine/core/Clock.h"
#include "engine/platform/Setting.h"
#include "support/RecordingClient.h"
#include "support/Scenario.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(TransportScenario, EventsAllArriveInOrderUnderTwentyPercentLoss) {
    constexpr int Count = 400;
    Scenario scenario;
    const int port = scenario.Port();
    Settings::Set("net.simulate.loss", "0.2");
    Settings::Set("net.simulate.jitter_ms", "10");

    scenario.Script("server", [&] {
        const auto server = MakeShared<ScriptedServer>();
        server->onEvent = [](NetworkBase::RequestMessage& request) { request.SendResponse(request.data); };
        server->Bind("127.0.0.1", port);
        scenario.Meet("open");
        scenario.Meet("done");
    });
    scenario.Script("client", [&] {
        scenario.Meet("open");
        RecordingClient client;
        // Loss can outlast the five seconds that one attempt is given.
        for (double start = -1; start < 0 || Clock::Seconds() - start > 4.9;) {
            // The -1 lets the first attempt in. Another follows only if the last one took over 4.9
            // seconds, so an attempt that ends sooner, however it ends, leaves the loop.
            start = Clock::Seconds();
            client.InitializeSocket(client, "127.0.0.1", port);
        }
        client.Greet();
        for (int i = 0; i < Count; ++i)
            client.SendEvent({{1, i}, {2, std::string(i % 50 ? 100 : 3000, 'x')}}, RecordingClient::Code::ChatMessage);
        client.ProceedUntil([&] { return client.events.size() >= Count; });
        // The echo at place i must carry number i, so a lost, repeated or swapped event among the
        // 400 fails here.
        for (int i = 0; i < Count; ++i) ASSERT_EQ(client.events[i].Get<int>(1), i);
        scenario.Meet("done");
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
