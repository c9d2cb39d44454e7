#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <optional>
#include <vector>

namespace Torvane {

// Averages samples over intervals, from the local player's joining of a room on.
class RoomAverageCounter : public Component {
protected:
    void WhenCreated() override;
    // An interval without samples keeps the last one.
    float Average() const { return average; }

    template <class Sample> static std::optional<float> TakeAverage(std::vector<Sample>& samples) {
        if (samples.empty()) return std::nullopt;
        double sum = 0;
        for (const Sample sample : samples) sum += double(sample);
        const float result = float(sum / double(samples.size()));
        samples.clear();
        return result;
    }

private:
    virtual float UpdateRate() const = 0;
    // Empties the samples; nothing if there were none.
    virtual std::optional<float> TakeAverage() = 0;
    virtual void TestThreshold() = 0;

    void OnLocalPlayerJoined();
    Routine Averaging();

    float average = 0;
};

class RoomAvgFpsConter final : public RoomAverageCounter {
public:
    // Raised for each average below the threshold.
    static inline Event<> FpsThresholdExceeded;

    void Describe(Fields& f) override;
    float AvgFps() const { return Average(); }

private:
    void WhenCreated() override;
    float UpdateRate() const override { return avgFpsUpdateRate; }
    std::optional<float> TakeAverage() override { return RoomAverageCounter::TakeAverage(lastFpsValues); }
    void TestThreshold() override;

    RemoteSettableInt fpsThreshold{"fps_threshold", 30};
    RemoteSettableFloat avgFpsUpdateRate{"avg_fps_update_rate", 1};
    std::vector<float> lastFpsValues;
};

class RoomAvgPingConter final : public RoomAverageCounter {
public:
    // Raised for each average above the threshold.
    static inline Event<> PingThresholdExceeded;

    void Describe(Fields& f) override;
    float AvgPing() const { return Average(); }

private:
    void WhenStarted() override;
    float UpdateRate() const override { return avgPingUpdateRate; }
    std::optional<float> TakeAverage() override { return RoomAverageCounter::TakeAverage(lastPingValues); }
    void TestThreshold() override;

    RemoteSettableInt pingThreshold{"ping_threshold", 100};
    RemoteSettableFloat avgPingUpdateRate{"avg_ping_update_rate", 1};
    // The session hands its pings over on the main thread.
    std::vector<int> lastPingValues;
};

} // namespace Torvane
