/*
 * Polls the network client and the frame counter on a delay and writes what it finds into HUD
 * widgets; the version line is written once, at start. Both polling components measure their delay
 * in unscaled time, so slowing or pausing the game's clock does not hold them back. Both take a
 * missing client as a round trip of 0.
 */
#include "ui/hud/match/StatusReadouts.h"

#include "engine/scene/Time.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "foundation/components/FpsCounter.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/protocol/DataConst.h"

#include <fmt/core.h>

namespace Torvane {

REGISTER(PingDisplay);
REGISTER(FPSDisplayUI);
REGISTER(ClientVersionText);

void PingColorPair::Describe(Fields& f) {
    f("ping", ping);
    f("color", color);
}

void PingDisplay::Describe(Fields& f) {
    f("pingImage", pingImage);
    f("pingColorPairs", pingColorPairs);
    f("updatedDelay", updatedDelay);
}

void PingDisplay::Update() {
    // `lastTime` starts at -1000, so with a delay of 1 the first frame already passes. Without
    // rows the method returns before it stamps the time.
    if (Time::UnscaledNow() - lastTime < updatedDelay || pingColorPairs.empty()) return;
    lastTime = Time::UnscaledNow();
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    if (pingImage) pingImage->color = ColorFor(client ? client->Ping() : 0);
}

// The last row's own threshold is never compared: it takes every round trip that the others do not.
Color PingDisplay::ColorFor(int ping) const {
    if (pingColorPairs.empty()) return pingImage ? pingImage->color : Colors::White;
    // Rows must ascend by `ping`, since the first match wins. With rows 50, 100 and 200, a ping of
    // 50 fails 50 > 50 and takes the 100 row, while 250 takes the last.
    for (size_t i = 0; i + 1 < pingColorPairs.size(); ++i)
        if (pingColorPairs[i].ping > ping) return pingColorPairs[i].color;
    return pingColorPairs.back().color;
}

void FPSDisplayUI::Describe(Fields& f) {
    f("fpsText", fpsText);
    f("pingText", pingText);
    f("updatedDelay", updatedDelay);
}

void FPSDisplayUI::Update() {
    if (Time::UnscaledNow() - lastTime < updatedDelay) return;
    lastTime = Time::UnscaledNow();
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    if (fpsText) fpsText->SetText(fmt::format("FPS: {0:.0f}", FpsCounter::Fps()));
    if (pingText) pingText->SetText(fmt::format("Ping: {0}", client ? client->Ping() : 0));
}

void ClientVersionText::WhenStarted() {
    if (const Ref<Label> label = FindComponent<Label>())
        label->SetText(fmt::format("client v{0}; network Api v{1}", TORVANE_VERSION,
                                   NetworkBase::DataConst::NetworkApiVersion.ToString()));
}

} // namespace Torvane
