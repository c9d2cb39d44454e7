/*
 * Runs a clock only while the client is connected, notes its reading at each connect or echo, and
 * ends the connection when the reading grows too old.
 */
#include "shell/online/MasterServerClient.h"

namespace Torvane {

// Ends the connection of the client beside it when the master has long answered no echo.
class MasterServerEchoListener : public Component {
public:
    void Describe(Fields& f) override { f("disconnectionTimeout", disconnectionTimeout); }

private:
    void WhenCreated() override {
        client = FindComponent<MasterServerClient>();
        // Connecting counts as an echo, so a new connection starts with the full time-out.
        client->OnConnect.Add(this, &MasterServerEchoListener::OnEcho);
        client->OnEcho.Add(this, &MasterServerEchoListener::OnEcho);
    }

    void Update() override {
        if (!client->IsConnected()) return;
        // With a time-out of 30 and an echo at 12, this holds once the clock passes 42.
        if (currentTime > lastEchoReceiveTime + disconnectionTimeout)
            client->HandleDisconnection(NetworkBase::DisconnectionReasonCode::IdleTimeOut);
        currentTime += Time::Delta();
    }

    void OnEcho() { lastEchoReceiveTime = currentTime; }

    float disconnectionTimeout = 30;
    Ref<MasterServerClient> client;
    double lastEchoReceiveTime = 0, currentTime = 0;
};

REGISTER(MasterServerEchoListener);

} // namespace Torvane
