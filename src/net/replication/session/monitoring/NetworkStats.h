#pragma once

#include <cstdint>
#include <mutex>

namespace Torvane::NetworkApi {

// Counts the session's bytes and messages, in all and in the current window. Safe on any thread.
class NetworkStats {
public:
    struct Counters {
        int64_t inBytes = 0, outBytes = 0;
        int inPackages = 0, outPackages = 0;
        int maxInBytes = 0, maxOutBytes = 0; // a clear leaves these

        double avgStartTime = 0; // Clock::Seconds
        int64_t inAvgBytes = 0, outAvgBytes = 0;
        int inAvgPackages = 0, outAvgPackages = 0;
        int maxAvgInBytes = 0, maxAvgOutBytes = 0;

        float InKb() const { return float(inBytes) / 1024; }
        float OutKb() const { return float(outBytes) / 1024; }
        float AvgInDataSize() const { return inAvgPackages ? float(inAvgBytes) / float(inAvgPackages) : 0; }
        float AvgOutDataSize() const { return outAvgPackages ? float(outAvgBytes) / float(outAvgPackages) : 0; }
        double TotalSeconds() const;
        // Kilobytes.
        float AvgInDataPerSecond() const { return KilobytesPerSecond(inAvgBytes); }
        float AvgOutDataPerSecond() const { return KilobytesPerSecond(outAvgBytes); }

    private:
        float KilobytesPerSecond(int64_t bytes) const;
    };

    NetworkStats() { ResetCollectionAvgData(); }

    void SaveReceivedMessage(int inBytes);
    void SaveSentMessage(int outBytes);
    // Starts a new window.
    void ResetCollectionAvgData();
    void ClearStats();
    Counters Read() const;

private:
    mutable std::mutex mutex;
    Counters counters;
};

} // namespace Torvane::NetworkApi
