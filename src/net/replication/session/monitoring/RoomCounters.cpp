/*
 * Averages frame rate and ping over repeating intervals and raises an event when an average
 * crosses its threshold. The base class runs the timing loop, while the derived classes collect
 * samples and supply the interval and the test.
 */
#include "net/replication/session/monitoring/RoomCounters.h"

#include "foundation/components/FpsCounter.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"

namespace Torvane {

REGISTER(RoomAvgFpsConter);
REGISTER(RoomAvgPingConter);

void RoomAverageCounter::WhenCreated() {
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    // If the room was joined before this component existed, the join event has already passed, so
    // the loop starts at once.
    if (session && session->InRoom())
        StartRoutine(Averaging());
    else
        OperationsHandlers::Room::OnLocalPlayerJoined.Add(this, &RoomAverageCounter::OnLocalPlayerJoined);
}

void RoomAverageCounter::OnLocalPlayerJoined() {
    // Unsubscribing keeps a later join from starting a second loop beside the first.
    OperationsHandlers::Room::OnLocalPlayerJoined.RemoveAll(this);
    StartRoutine(Averaging());
}

Routine RoomAverageCounter::Averaging() {
    while (true) {
        // The interval is read anew on each pass, so a changed setting applies from the next wait.
        co_await Seconds(UpdateRate());
        if (const std::optional<float> taken = TakeAverage()) average = *taken;
        TestThreshold();
    }
}

void RoomAvgFpsConter::Describe(Fields& f) {
    f("fpsThreshold", fpsThreshold);
    f("avgFpsUpdateRate", avgFpsUpdateRate);
}

void RoomAvgFpsConter::WhenCreated() {
    RoomAverageCounter::WhenCreated();
    FpsCounter::FpsUpdated.Add(this, [this](float fps) { lastFpsValues.push_back(fps); });
}

void RoomAvgFpsConter::TestThreshold() {
    if (AvgFps() < float(fpsThreshold.value)) FpsThresholdExceeded();
}

void RoomAvgPingConter::Describe(Fields& f) {
    f("pingThreshold", pingThreshold);
    f("avgPingUpdateRate", avgPingUpdateRate);
}

// By now the session has been created, even if it came with the same scene.
void RoomAvgPingConter::WhenStarted() {
    if (const Ref<InstanceServerClient> session = InstanceServerClient::Instance())
        session->PingUpdated.Add(this, [this](int ping) { lastPingValues.push_back(ping); });
}

void RoomAvgPingConter::TestThreshold() {
    // The comparison is strict: with a threshold of 100, an average of exactly 100 raises nothing.
    if (AvgPing() > float(pingThreshold.value)) PingThresholdExceeded();
}

} // namespace Torvane
