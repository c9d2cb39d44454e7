/*
 * Checks when coroutines started on a component go on, and what ends them: a stop, a failure,
 * deactivation, or the loss of an object whose routine they await. The walker's routines append to
 * a string after their waits, so the string shows how far each has come. Handles turn false once
 * their routine has ended. Starting runs a routine up to its first wait; stepping the world
 * carries it on.
 */
#include "support/LogGuard.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct Walker : Component {
    std::string steps;
    bool open = false;
    RoutineHandle handle;

    // The name is taken by value because it is used after waits, when an argument held by
    // reference could be gone.
    Routine Walk(std::string name) {
        steps += name;
        co_await NextFrame();
        steps += "f";
        co_await Until([&] { return !name.empty(); });
        Routine rest = Rest(1);
        co_await rest;
        steps += "s";
        co_await Until([this] { return open; });
        steps += "u";
    }
    Routine Rest(float seconds) { co_await Seconds(seconds); }
    Routine RestReally() { co_await RealSeconds(1); }
    Routine Follow(RoutineHandle other) {
        co_await other;
        steps += "followed";
    }
    Routine StopSelf() {
        // Waits first, so that StartRoutine has returned and the test has stored the handle before
        // it is used to stop.
        co_await NextFixedStep();
        StopRoutine(handle);
        steps += "after stop";
        // The condition holds already, yet a stopped routine must not pass this wait; the words
        // after it may not appear.
        co_await Until([] { return true; });
        steps += " and beyond";
    }
    Routine Stumble() {
        co_await EndOfFrame();
        throw std::runtime_error("a root");
    }
    Routine RestWith(Ref<Walker> other) {
        Routine rest = other->Rest(1);
        co_await rest;
        steps += "rested";
        co_await Seconds(1);
        steps += "and went on";
    }
    Routine WalkOverRoot() {
        Routine stumble = Stumble();
        co_await stumble;
        steps += "unharmed";
    }
};

struct Routines : testing::Test {
    // Declared before the walker, whose initialiser creates an object in this world.
    TestWorld world;
    Ref<Walker> walker = SceneObject::Create("walker")->AddComponent<Walker>();
};

} // namespace

TEST_F(Routines, RunToTheirFirstWaitAtOnceAndThenByTheirWaits) {
    walker->StartRoutine(walker->Follow(walker->StartRoutine(walker->Walk("w"))));
    EXPECT_EQ(walker->steps, "w");
    // The rest of 1 second begins only in the first frame of this step, so it is not quite over at
    // the end; the next 0.02 finish it.
    world.Step(1);
    EXPECT_EQ(walker->steps, "wf");
    world.Step(0.02f);
    EXPECT_EQ(walker->steps, "wfs");
    walker->open = true;
    world.Step(0.02f);
    EXPECT_EQ(walker->steps, "wfsufollowed");
}

TEST_F(Routines, OutliveDisablingButNotDeactivation) {
    const RoutineHandle rest = walker->StartRoutine(walker->Rest(5));
    walker->SetEnabled(false);
    world.Step(1);
    EXPECT_TRUE(rest);
    // Off and on again with no frame between them is enough to end the routine.
    walker->Host()->SetActive(false);
    walker->Host()->SetActive(true);
    EXPECT_FALSE(rest);
}

TEST_F(Routines, EndWithTheObjectWhoseRoutineTheyAwaitOnlyWhileTheyAwaitIt) {
    const auto other = [] { return SceneObject::Create("other")->AddComponent<Walker>(); };
    const Ref<Walker> lender = other(), inner = other(), passed = other();
    // The first routine belongs to the lender though the walker starts it. The other two await
    // another walker's rest for 1 second and then go on by themselves.
    const RoutineHandle lent = walker->StartRoutine(lender->Rest(5)),
                        nested = walker->StartRoutine(walker->RestWith(inner)),
                        past = walker->StartRoutine(walker->RestWith(passed));
    world.Step(0.5f);
    lender->Host()->DestroyNow();
    inner->Host()->DestroyNow();
    EXPECT_FALSE(lent);
    EXPECT_FALSE(nested);
    EXPECT_TRUE(past);
    world.Step(1);
    EXPECT_EQ(walker->steps, "rested");
    // By now 1.5 seconds have passed and the awaited rest is over, so losing its owner no longer
    // matters.
    passed->Host()->DestroyNow();
    world.Step(1);
    EXPECT_FALSE(past);
    EXPECT_EQ(walker->steps, "restedand went on");
}

TEST_F(Routines, OneThatStopsItselfEndsAtItsNextWait) {
    walker->handle = walker->StartRoutine(walker->StopSelf());
    world.Step(1);
    EXPECT_EQ(walker->steps, "after stop");
}

TEST_F(Routines, AFailureEndsTheWholeChainAndIsLogged) {
    ExpectError("Walker on walker failed: a root");
    const RoutineHandle walk = walker->StartRoutine(walker->WalkOverRoot());
    world.Step(0.02f);
    // The exception also ends the awaiting routine, so "unharmed" is not written.
    EXPECT_TRUE(!walk && walker->steps.empty());
}

TEST_F(Routines, OnlyRealSecondsPassWhileTimeStandsStill) {
    Time::SetScale(0);
    const RoutineHandle scaled = walker->StartRoutine(walker->Rest(1)),
                        real = walker->StartRoutine(walker->RestReally());
    world.Step(2);
    EXPECT_TRUE(scaled && !real);
}

TEST_F(Routines, RepeatingCallsDoNotDrift) {
    int calls = 0;
    walker->CallRepeating(0.05f, 0.05f, [&] { ++calls; });
    world.Step(10);
    // 10 / 0.05 = 200. Were each wait counted from the frame that ran the last call, frames of
    // 0.02, say, would stretch 0.05 to 0.06 and give about 166 calls.
    EXPECT_EQ(calls, 200);
}

} // namespace Torvane
