/*
 * Asks the server for its time at intervals and turns the replies into a smoothed offset from the
 * local UTC clock. Update sends the request and notes when, RefreshServerTime measures the round
 * trip and updates the offset, and ServerTime adds that offset to the current clock.
 */
#include "net/replication/session/TimeSynchronizer.h"

#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/protocol/ProtocolError.h"
#include <algorithm>

namespace Torvane::NetworkApi {

namespace {

float MillisecondsBetween(int64_t fromTicks, int64_t toTicks) {
    return float(double(toTicks - fromTicks) / Clock::TicksPerMillisecond);
}

// The fraction is cut before scaling: 37.9 ms becomes the ticks of 37 ms.
int64_t WholeMillisecondTicks(float milliseconds) { return int64_t(milliseconds) * Clock::TicksPerMillisecond; }

// The first measurement is taken outright.
void Smooth(float& value, float measured, float speed) {
    // Zero stands for "not measured yet". Afterwards a speed of 0.1 moves a value of 50 toward a
    // measured 100 by 5, to 55.
    if (value == 0) value = measured;
    value += (measured - value) * std::clamp(speed, 0.f, 1.f);
}

} // namespace

REGISTER(TimeSynchronizer);

void TimeSynchronizer::Describe(Fields& f) {
    f("updateRate", updateRate);
    f("pingLerpSpeed", pingLerpSpeed);
    f("serverTimeDiferenceLerpSpeed", serverTimeDiferenceLerpSpeed);
}

void TimeSynchronizer::WhenCreated() {
    session = FindComponent<InstanceServerClient>();
    session->OnServerTime.Add(this, &TimeSynchronizer::RefreshServerTime);
    session->ClearNetworkData.Add(this, &TimeSynchronizer::OnClearNetworkData);
}

void TimeSynchronizer::Update() {
    // updateRate is the interval between requests, not a frequency.
    if (!session->IsConnected() || Time::PreciseNow() <= estimate.lastUpdateTime + updateRate) return;
    session->SendUpdateServerTime();
    estimate.lastUpdateTime = Time::PreciseNow();
    estimate.sendUpdateTime = DateTime::UtcNow();
}

void TimeSynchronizer::RefreshServerTime(const EventDictionary& inputData) {
    const DateTime serverTime = DeserializeTime(inputData[NetworkBase::EventKey::ServerTime]);
    const int64_t now = Clock::UtcTicks();
    Smooth(estimate.ping, MillisecondsBetween(estimate.sendUpdateTime.ticks, now), pingLerpSpeed);
    // The whole round trip is added, not half of it: every peer does the same.
    const int64_t expected = serverTime.ticks + WholeMillisecondTicks(estimate.ping);
    // If the server's time is 200 ms ahead of the local clock and the ping is 40 ms, the measured
    // difference is 240 ms.
    Smooth(estimate.timeDifference, MillisecondsBetween(now, expected), serverTimeDiferenceLerpSpeed);
    estimate.serverTimeDifference = WholeMillisecondTicks(estimate.timeDifference);
}

DateTime TimeSynchronizer::ServerTime() {
    const DateTime now{Clock::UtcTicks() + estimate.serverTimeDifference};
    // When smoothing lowers the offset, the last returned time is repeated until the clock passes
    // it.
    return estimate.previousServerTime = std::max(estimate.previousServerTime, now);
}

DateTime TimeSynchronizer::DeserializeTime(const TaggedValue& timeInput) {
    const std::string text = timeInput.To<std::string>();
    if (const std::optional<DateTime> time = DateTime::Parse(text, "yyyyMMddHHmmssffff")) return *time;
    throw NetworkBase::ProtocolError("'{0}' is not a network time", text);
}

void TimeSynchronizer::OnClearNetworkData() {
    LogReset("[TimeSynchronizer][InstanceServer]");
    // Also forgets previousServerTime, so another server with an earlier clock is not held to the
    // old one's time. The zeroed averages take their next measurements outright.
    estimate = {};
}

} // namespace Torvane::NetworkApi
