/*
 * Checks the time-based helpers by stepping a test world in known frame lengths. Timer and
 * DelayInvoker count scaled game time, while FpsCounter measures real time and goes on when the
 * scale is 0. A Timer moves only when its Update is called after the frame has advanced.
 */
#include "foundation/Timer.h"
#include "foundation/components/DelayInvoker.h"
#include "foundation/components/FpsCounter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {

TEST(Timer, OfOneSecondAtQuarterStepsFiresOnTheFifthUpdateThenEveryFourth) {
    TestWorld world;
    std::string fired;
    Timer timer(1, [&] { fired += 'x'; });
    timer.Update();
    EXPECT_EQ(fired, "");

    timer.SetEnabled(true);
    // Four quarter steps use up the second, and the next update fires. The x is written before its
    // own update's dot, so the string shows firings on updates 5, 9 and 13.
    for (int update = 1; update <= 13; ++update) {
        world.Frame(0.25f);
        timer.Update();
        fired += '.';
    }
    EXPECT_EQ(fired, "....x....x....x.");

    // Re-enabling starts the countdown afresh; disabling keeps what was left.
    timer.SetEnabled(false);
    const float left = timer.Time();
    timer.Update();
    EXPECT_EQ(timer.Time(), left);
    timer.SetEnabled(true);
    EXPECT_EQ(timer.Time(), 1);
}

TEST(Timer, RunsOnScaledTimeAndEveryFrameWithoutAnInterval) {
    TestWorld world;
    int slow = 0, always = 0;
    Timer halfSpeed(1, [&] { ++slow; }), everyFrame(0, [&] { ++always; });
    halfSpeed.SetEnabled(true);
    everyFrame.SetEnabled(true);
    Time::SetScale(0.5f);
    for (int update = 0; update < 8; ++update) {
        world.Frame(0.25f);
        halfSpeed.Update();
        everyFrame.Update();
    }
    // Eight quarter frames at half speed are exactly one second, which is still one update short
    // of firing.
    EXPECT_EQ(slow, 0);
    EXPECT_EQ(always, 8);
}

TEST(DelayInvoker, CallsAfterTheDelayInGameTimeUnlessItsOwnerHasGone) {
    TestWorld world;
    const auto kept = world.Spawn("{}")->AddComponent<FpsCounter>(),
               gone = world.Spawn("{}")->AddComponent<FpsCounter>();
    std::string calls;
    DelayInvoker::DelayedInvoke(
        kept, [&] { calls += "kept "; }, 1);
    DelayInvoker::DelayedInvoke(
        gone, [&] { calls += "gone "; }, 1);
    // An empty callback with no delay must be accepted without harm.
    DelayInvoker::DelayedInvoke(kept, {}, 0);
    Time::SetScale(0.5f);
    // At half speed 1.9 seconds are 0.95 of game time, just short of the delay; the later 0.2
    // brings it to 1.05.
    world.Step(1.9f);
    EXPECT_EQ(calls, "");
    gone->Host()->Destroy();
    world.Step(0.2f);
    EXPECT_EQ(calls, "kept ");
}

TEST(FpsCounter, SmoothsTheRealFrameTimeFromZero) {
    TestWorld world;
    world.Spawn(R"({"components": {"FpsCounter": {}}})");
    std::vector<float> heard;
    FpsCounter::FpsUpdated.Add([&](float fps) { heard.push_back(fps); });
    Time::SetScale(0);
    world.Frame(0.1f);
    // The average starts at zero and takes a tenth of the difference: 100 ms gives 10 ms, or 100
    // frames per second. A hundred more frames bring it close to the true 10.
    EXPECT_FLOAT_EQ(FpsCounter::MillisecondsPerFrame(), 10);
    EXPECT_FLOAT_EQ(heard.at(0), 100);
    for (int frame = 0; frame < 100; ++frame) world.Frame(0.1f);
    EXPECT_NEAR(FpsCounter::Fps(), 10, 0.01);
    // The event is static and the handler refers to a local vector, so it must go before the test
    // ends.
    FpsCounter::FpsUpdated.Clear();
}

} // namespace Torvane
