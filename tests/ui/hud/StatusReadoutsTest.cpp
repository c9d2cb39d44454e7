/*
 * Checks three small HUD readouts: the ping colour on a bare object, and the version label and
 * load screen in a test world that is stepped once before their state is read.
 */
#include "ui/hud/match/StatusReadouts.h"
#include "engine/ui/graphics/Label.h"
#include "net/transport/protocol/DataConst.h"
#include "support/TestWorld.h"
#include "ui/hud/match/MatchScreens.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(PingDisplay, TheFirstRowAboveTheRoundTripGivesTheColourAndTheLastTakesTheRest) {
    PingDisplay display;
    // The limits rise from row to row: 150 is past 100 but below 200, so it is yellow, while 900
    // is past them all and still gets the last row's red.
    display.pingColorPairs = {{100, Colors::Green}, {200, Colors::Yellow}, {300, Colors::Red}};
    const struct {
        int ping;
        Color color;
    } cases[] = {{50, Colors::Green}, {150, Colors::Yellow}, {250, Colors::Red}, {900, Colors::Red}};
    for (const auto& [ping, color] : cases) EXPECT_EQ(display.ColorFor(ping), color) << ping;
}

TEST(ClientVersionText, TheLabelNamesTheClientsAndTheNetworkInterfacesVersions) {
    TestWorld world;
    const Ref<Label> label =
        world.Spawn(R"({"components": {"UiRect": {}, "Label": {}, "ClientVersionText": {}}})")->FindComponent<Label>();
    world.Step(0.05f);
    // The version that the client tells the instance when it connects.
    EXPECT_EQ(label->Text(), std::string("client v") + TORVANE_VERSION + "; network Api v" +
                                 NetworkBase::DataConst::NetworkApiVersion.ToString());
}

TEST(LoadScreen, WithoutALoaderOfMoreScenesTheScreenRemovesItself) {
    TestWorld world;
    const Ref<SceneObject> screen = world.Spawn(R"({"components": {"UiRect": {}, "LoadScreen": {}}})");
    world.Step(0.05f);
    // The reference reads false once its object is destroyed, so this holds only if the screen
    // went during that one step.
    EXPECT_FALSE(screen);
}

} // namespace
} // namespace Torvane
