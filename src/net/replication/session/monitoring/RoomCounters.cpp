#include "net/replication/session/monitoring/RoomCounters.h"

#include "foundation/components/FpsCounter.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"

namespace Torvane {

REGISTER(RoomAvgFpsConter);
REGISTER(RoomAvgPingConter);

void RoomAverageCounter::WhenCreated() {
    const Ref<InstanceServerClient> session = InstanceServerClient::Instance();
    if (session && session->InRoom())
        StartRoutine(Averaging());
    else
        OperationsHandlers::Room::OnLocalPlayerJoined.Add(this, &RoomAverageCounter::OnLocalPlayerJoined);
}

void RoomAverageCounter::OnLocalPlayerJoined() {
    OperationsHandlers::Room::OnLocalPlayerJoined.RemoveAll(this);
    StartRoutine(Averaging());
}

void RoomAverageCounter::AddSample(float sample) {
    sum += sample;
    ++count;
}

Routine RoomAverageCounter::Averaging() {
    while (true) {
        co_await Seconds(UpdateRate());
        if (count > 0) average = float(sum / count);
        sum = count = 0;
        TestThreshold();
    }
}

void RoomAvgFpsConter::Describe(Fields& f) {
    f("fpsThreshold", fpsThreshold);
    f("avgFpsUpdateRate", avgFpsUpdateRate);
}

void RoomAvgFpsConter::WhenCreated() {
    RoomAverageCounter::WhenCreated();
    FpsCounter::FpsUpdated.Add(this, [this](float fps) { AddSample(fps); });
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
        session->PingUpdated.Add(this, [this](int ping) { AddSample(float(ping)); });
}

void RoomAvgPingConter::TestThreshold() {
    if (AvgPing() > float(pingThreshold.value)) PingThresholdExceeded();
}

} // namespace Torvane
