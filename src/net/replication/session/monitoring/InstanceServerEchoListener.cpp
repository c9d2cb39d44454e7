/*
 * Counts connected time and disconnects the session with IdleTimeOut once more than
 * disconnectionTimeout has passed since the last echo.
 */
#include "net/replication/session/monitoring/InstanceServerEchoListener.h"

#include "net/replication/session/InstanceServerClient.h"

namespace Torvane::NetworkApi {

REGISTER(InstanceServerEchoListener);

void InstanceServerEchoListener::Describe(Fields& f) { f("disconnectionTimeout", disconnectionTimeout); }

void InstanceServerEchoListener::WhenCreated() {
    session = FindComponent<InstanceServerClient>();
    // A new connection counts as an echo. currentTime is never set back, so without this a
    // reconnect would inherit the old silence.
    session->OnConnect.Add(this, &InstanceServerEchoListener::OnEcho);
    session->OnEcho.Add(this, &InstanceServerEchoListener::OnEcho);
}

void InstanceServerEchoListener::Update() {
    if (!session->IsConnected()) return;
    if (currentTime > lastEchoReceiveTime + disconnectionTimeout)
        session->HandleDisconnection(DisconnectionReasonCode::IdleTimeOut);
    currentTime += Time::Delta();
}

} // namespace Torvane::NetworkApi
