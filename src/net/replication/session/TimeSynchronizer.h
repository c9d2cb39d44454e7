#pragma once

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "net/transport/serialization/TaggedValue.h"

namespace Torvane::NetworkApi {

class InstanceServerClient;

// Estimates the instance server's clock from smoothed measurements. It stands beside the session.
class TimeSynchronizer final : public Component {
public:
    void Describe(Fields& f) override;

    // Never earlier than what it gave before.
    DateTime ServerTime();

    void RefreshServerTime(const EventDictionary& inputData);
    // Anything but "yyyyMMddHHmmssffff" is a ProtocolError.
    static DateTime DeserializeTime(const TaggedValue& timeInput);

private:
    struct Estimate {
        double lastUpdateTime = 0;
        DateTime sendUpdateTime;
        float ping = 0;                   // milliseconds
        float timeDifference = 0;         // milliseconds
        int64_t serverTimeDifference = 0; // ticks, of whole milliseconds
        DateTime previousServerTime;
    };

    void WhenCreated() override;
    void Update() override;
    void OnClearNetworkData();

    float updateRate = 0.1f;
    float pingLerpSpeed = 0.1f;
    float serverTimeDiferenceLerpSpeed = 0.1f;

    Ref<InstanceServerClient> session;
    Estimate estimate;
};

} // namespace Torvane::NetworkApi
