/*
 * Runs the position and rotation controls of a transform view without a network, then the view's
 * own speed measurement. An owner control writes into one stream, Deliver carries the items over
 * to a second stream, and a copy control reads from that. The copy does not take over a received
 * position by itself: UpdatePosition has to be called frame after frame with its own last result.
 */
#include "net/replication/sync/NetworkTransformView.h"

#include "net/replication/Wire.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/values/NetworkDataStream.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// An owner's controls and a remote copy's, joined by one stream each way.
struct Controls : testing::Test {
    // Hands what the owner's stream gathered to the remote one.
    void Deliver() {
        const Items items = wire.Write([&](auto& writer) { return sent.GetData(writer); });
        received.SetData(&wire.Of(items));
        world.Step(0.05f, 0.05f);
    }

    TestWorld world;
    Ref<InstanceServerClient> session = Instantiate(Load<InstanceServerClient>("network/session"));
    NetworkDataStream sent, received;
    Wire wire;
};

TEST_F(Controls, AnAngleArrivesToAHundredAndTwentyEighthOfADegree) {
    const NetworkTransformRotationModel model{.synchronizeEnabled = true};
    NetworkTransformRotationControl owner(model, {}), copy(model, {});
    owner.OnSendData(Euler({0, 359.9f, 0}), sent);
    Deliver();
    copy.OnReceiveData(received);
    // 359.9 * 128 is 46067.2, and 46067 / 128 is 359.8984375. The tolerance is tighter than the
    // 0.0016 lost in rounding, so an unrounded angle would fail.
    EXPECT_NEAR(EulerAngles(copy.NetworkRotation()).y, 359.8984375f, 1e-3f);
}

TEST_F(Controls, ACopySettlesOnAStillOwnerAndJumpsAfterALeap) {
    const NetworkTransformPositionModel model{.synchronizeEnabled = true};
    NetworkTransformPositionControl owner(model, {}), copy(model, {});
    Vector3 shown;
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(Time::FixedStep, Time::FixedStep);
            // Each result is the next call's starting point, as it would be for an object on
            // screen.
            shown = copy.UpdatePosition(shown);
        }
    };
    owner.OnSendData({1, 0, 0}, sent);
    Deliver();
    copy.OnReceiveData(received);
    frames(1);
    EXPECT_GT(shown.x, 0);
    EXPECT_LT(shown.x, 1);
    frames(100);
    // Compared without a tolerance: an approach that only ever closes part of the gap would fail
    // here.
    EXPECT_EQ(shown, Vector3(1, 0, 0)) << "exactly, once near enough";

    // From 1 to 6 is a leap of five units, which one frame covers whole, whereas the first move of
    // one unit was still under way after a frame.
    owner.OnSendData({6, 0, 0}, sent);
    Deliver();
    copy.OnReceiveData(received);
    frames(1);
    EXPECT_EQ(shown, Vector3(6, 0, 0));
}

TEST(NetworkTransformView, MeasuresNoSpeedInAFrameThatTookNoTime) {
    TestWorld world;
    const Ref<NetworkTransformView> view =
        world.Spawn(R"({"components": {"NetworkTransformView": {}}})")->FindComponent<NetworkTransformView>();
    world.Step(0.1f);
    // Moved after the last timed step, so the frame of zero length is the one to see a whole unit
    // of travel. Dividing by its time would give infinity, not zero.
    view->GetTransform()->SetPosition({1, 0, 0});
    world.Frame(0);
    EXPECT_EQ(view->RealVelocity(), Vector3());
    EXPECT_EQ(view->RealTurnSpeed(), 0);
}

} // namespace
} // namespace Torvane
