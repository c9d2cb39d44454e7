#pragma once

#include "engine/scene/Component.h"

namespace Torvane::NetworkApi {

class InstanceServerClient;

// Ends the session beside it when the server has left its echoes unanswered for too long.
class InstanceServerEchoListener final : public Component {
public:
    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void Update() override;
    void OnEcho() { lastEchoReceiveTime = currentTime; }

    float disconnectionTimeout = 30;

    Ref<InstanceServerClient> session;
    // Seconds of connected time.
    double lastEchoReceiveTime = 0, currentTime = 0;
};

} // namespace Torvane::NetworkApi
