#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

// Averages samples over intervals, from the local player's joining of a room on.
class RoomAverageCounter : public Component {
protected:
    void WhenCreated() override;
    void AddSample(float sample);
    // An interval without samples keeps the last one.
    float Average() const { return average; }

private:
    virtual float UpdateRate() const = 0;
    virtual void TestThreshold() = 0;

    void OnLocalPlayerJoined();
    Routine Averaging();

    double sum = 0;
    int count = 0;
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
    void TestThreshold() override;

    RemoteSettableInt fpsThreshold{"fps_threshold", 30};
    RemoteSettableFloat avgFpsUpdateRate{"avg_fps_update_rate", 1};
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
    void TestThreshold() override;

    RemoteSettableInt pingThreshold{"ping_threshold", 100};
    RemoteSettableFloat avgPingUpdateRate{"avg_ping_update_rate", 1};
};

} // namespace Torvane
