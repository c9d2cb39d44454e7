/*
 * Gathers traffic totals and a resettable averaging window under one mutex. Each message updates
 * both sets, and readers take a copy through Read and compute their rates from that.
 */
#include "net/replication/session/monitoring/NetworkStats.h"

#include "engine/core/Clock.h"
#include <algorithm>

namespace Torvane::NetworkApi {

double NetworkStats::Counters::TotalSeconds() const { return Clock::Seconds() - avgStartTime; }

float NetworkStats::Counters::KilobytesPerSecond(int64_t bytes) const {
    const double seconds = TotalSeconds();
    // A window with no elapsed time gives 0 instead of dividing by it. 10240 bytes over 5 seconds
    // give 2.
    return seconds > 0 ? float(double(bytes) / 1024 / seconds) : 0;
}

void NetworkStats::SaveReceivedMessage(int inBytes) {
    std::scoped_lock lock(mutex);
    counters.inBytes += inBytes;
    counters.inAvgBytes += inBytes;
    ++counters.inPackages;
    ++counters.inAvgPackages;
    counters.maxInBytes = std::max(counters.maxInBytes, inBytes);
    counters.maxAvgInBytes = std::max(counters.maxAvgInBytes, inBytes);
}

void NetworkStats::SaveSentMessage(int outBytes) {
    std::scoped_lock lock(mutex);
    counters.outBytes += outBytes;
    counters.outAvgBytes += outBytes;
    ++counters.outPackages;
    ++counters.outAvgPackages;
    counters.maxOutBytes = std::max(counters.maxOutBytes, outBytes);
    counters.maxAvgOutBytes = std::max(counters.maxAvgOutBytes, outBytes);
}

void NetworkStats::ResetCollectionAvgData() {
    std::scoped_lock lock(mutex);
    counters.avgStartTime = Clock::Seconds();
    counters.inAvgBytes = counters.outAvgBytes = 0;
    counters.inAvgPackages = counters.outAvgPackages = 0;
    counters.maxAvgInBytes = counters.maxAvgOutBytes = 0;
}

void NetworkStats::ClearStats() {
    std::scoped_lock lock(mutex);
    // Fields not named here return to zero, including the window's own maxima, and the window
    // restarts now.
    counters = {
        .maxInBytes = counters.maxInBytes, .maxOutBytes = counters.maxOutBytes, .avgStartTime = Clock::Seconds()};
}

NetworkStats::Counters NetworkStats::Read() const {
    std::scoped_lock lock(mutex);
    // The copy is made under the lock, so its counters belong together. Its rates still use the
    // live clock and fall as the copy ages.
    return counters;
}

} // namespace Torvane::NetworkApi
