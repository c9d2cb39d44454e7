/*
 * Pins down an event that remembers having been raised, and a value that announces its changes.
 * Once an event has been raised, WaitEvent calls the handler immediately with the last argument
 * instead of storing it; until then, or after Reset, it stores the handler for each later raise.
 * The tests append every call to a string, so one comparison covers the order, the count and the
 * arguments.
 */
#include "foundation/GameEvent.h"
#include "foundation/ModifiableValue.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Records calls in the order they arrive. HearOnce needs event to be set beforehand, since it
// removes itself through that pointer.
struct Waiter : Object {
    GameEvent<int>* event = nullptr;
    std::string heard;

    void Hear(int value) { heard += std::to_string(value); }
    void HearOnce(int value) {
        event->StopWaitEvent(this, &Waiter::HearOnce);
        heard += "once" + std::to_string(value);
    }
    void Note() { heard += '!'; }
};

} // namespace

TEST(GameEvent, LatesComersAreCalledAtOnceAndNotKept) {
    GameEvent<int> event;
    Waiter early, late;
    event.WaitEvent(&early, &Waiter::Hear);
    EXPECT_FALSE(event.IsEventCaused());
    event.InvokeEvent(1);
    // The event has already happened, so the handler runs inside this call with 1 and is not
    // stored; the later 2 reaches only the early waiter.
    event.WaitEvent(&late, &Waiter::Hear);
    EXPECT_EQ(late.heard, "1");
    event.InvokeEvent(2);
    EXPECT_EQ(early.heard + " " + late.heard, "12 1");

    // A reset clears the mark alone: the waiter is kept, not called, and the earlier handlers stay.
    event.Reset();
    event.WaitEvent(&late, &Waiter::Hear);
    EXPECT_EQ(late.heard, "1");
    event.InvokeEvent(3);
    EXPECT_EQ(early.heard + " " + late.heard, "123 13");
}

TEST(GameEvent, EqualHandlersAreKeptTwiceAndStoppedOneAtATime) {
    GameEvent<int> event;
    Waiter waiter, stranger;
    event.WaitEvent(&waiter, &Waiter::Hear);
    event.WaitEvent(&waiter, &Waiter::Hear);
    // Stopping a handler that was never added must leave the other waiter's alone. So 1 is heard
    // twice, and after one real stop 2 is heard once.
    event.StopWaitEvent(&stranger, &Waiter::Hear);
    event.InvokeEvent(1);
    event.StopWaitEvent(&waiter, &Waiter::Hear);
    event.InvokeEvent(2);
    EXPECT_EQ(waiter.heard, "112");
}

TEST(GameEvent, TheOneShotIdiomRunsOnceWhetherOrNotTheEventHadHappened) {
    for (const bool raisedBefore : {false, true}) {
        GameEvent<int> event;
        Waiter waiter;
        waiter.event = &event;
        if (raisedBefore) event.InvokeEvent(7);
        // If 7 was raised before, HearOnce runs right here and its own stop finds nothing to
        // remove. Otherwise it removes itself in the middle of raising 8, which the event has to
        // withstand, and 9 goes unheard.
        event.WaitEvent(&waiter, &Waiter::HearOnce);
        event.InvokeEvent(8);
        event.InvokeEvent(9);
        EXPECT_EQ(waiter.heard, raisedBefore ? "once7" : "once8") << raisedBefore;
    }
}

TEST(GameEvent, AHandlerThatWaitsDuringTheRaiseIsCalledAtOnce) {
    GameEvent<> event;
    Waiter outer, inner;
    event.WaitEvent(&outer, [&] {
        outer.Note();
        // The event counts as raised before its handlers run, so inner is called on the spot and
        // not kept. Each raise therefore adds one mark to both, four in all.
        event.WaitEvent(&inner, &Waiter::Note);
    });
    event.InvokeEvent();
    EXPECT_EQ(inner.heard, "!");
    event.InvokeEvent();
    EXPECT_EQ(outer.heard + inner.heard, "!!!!");
}

TEST(GameEvent, AFailingHandlerStopsTheRaiseButTheMarkStays) {
    GameEvent<int> event;
    Waiter first, last;
    event.WaitEvent(&first, [](int) { throw std::runtime_error("broken"); });
    event.WaitEvent(&last, &Waiter::Hear);
    EXPECT_THROW(event.InvokeEvent(4), std::runtime_error);
    // The mark and the argument are set before the first handler runs, so a late waiter still gets
    // 4 although the raise broke off.
    EXPECT_TRUE(event.IsEventCaused());
    EXPECT_EQ(last.heard, "");
    event.WaitEvent(&last, &Waiter::Hear);
    EXPECT_EQ(last.heard, "4");
}

TEST(ModifiableValue, AnnouncesOnlyRealChangesButEveryReset) {
    ModifiableFloat speed(2);
    std::string heard;
    Object owner;
    const auto note = [&](const char* part) {
        return [&heard, part](const ValueChangedEventArgs<float>& change) {
            heard += fmt::format("{}:{}>{} ", part, change.oldValue, change.value);
        };
    };
    speed.DefaultValueChanged.Add(&owner, note("default"));
    speed.CurrentValueChanged.Add(&owner, note("current"));
    speed.ValueResetted.Add(&owner, note("reset"));

    speed.SetCurrentValue(5);
    speed.SetCurrentValue(5);
    // Add moves the default from 2 to 3 and the current value from 5 to 6, in that order. The
    // repeated 5 before it is silent.
    speed.Add(1);
    EXPECT_EQ(heard, "current:2>5 default:2>3 current:5>6 ");
    heard.clear();
    // The first reset takes the current value from 6 to the default 3 and announces both events;
    // the second changes nothing, yet still announces the reset.
    speed.Reset().Reset();
    EXPECT_EQ(heard, "current:6>3 reset:6>3 reset:3>3 ");
    heard.clear();
    speed.Set(3);
    // Writing the field directly bypasses the events.
    speed.currentValue = 9;
    EXPECT_EQ(heard, "");
    EXPECT_EQ(float(speed), 9);

    ModifiableFloat odd(std::nanf(""));
    odd.DefaultValueChanged.Add(&owner, note("nan"));
    // NaN counts as equal to NaN here, unlike with ==, so setting it again is no change. Nor is
    // going from 0 to -0.
    odd.SetDefaultValue(std::nanf(""));
    ModifiableFloat zero(0.f);
    zero.DefaultValueChanged.Add(&owner, note("zero"));
    zero.SetDefaultValue(-0.f);
    EXPECT_EQ(heard, "");
}

} // namespace Torvane
