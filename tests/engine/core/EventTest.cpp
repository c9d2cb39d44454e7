/*
 * Checks that references and events stay sound while the objects they point at come and go.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct Ear : Object {
    std::string heard;
    void Hear(char c) { heard += c; }
    void Notice() { heard += '!'; }
};

struct IQuiet {
    virtual ~IQuiet() = default;
};
// IQuiet comes first, so the Ear part lies at another address and equal references can't be told
// by comparing raw pointers.
struct QuietEar : IQuiet, Ear {};

} // namespace

TEST(Ref, ReadsNullOnceItsObjectIsGoneThoughTheSlotIsReused) {
    auto ear = std::make_unique<QuietEar>();
    const Ref<Ear> byClass = ear.get();
    const Ref<IQuiet> byInterface = static_cast<IQuiet*>(ear.get());
    EXPECT_TRUE(byClass == byInterface && byInterface.As<Ear>() == ear.get());

    ear.reset();
    // The new object may get the old one's address, yet old references must stay null.
    ear = std::make_unique<QuietEar>();
    EXPECT_TRUE(byClass == nullptr && !byInterface && byClass != Ref<Ear>(ear.get()));
    EXPECT_THROW(byClass->Notice(), NullReference);
}

TEST(Event, CallsInOrderKeepsDuplicatesAndRemovesTheLatest) {
    Event<char> event;
    Ear ear;
    event.Add(&ear, &Ear::Hear);
    event.Add(&ear, &Ear::Notice);
    event.Add(&ear, &Ear::Hear);
    event('a');
    // Leaves Hear, Notice, so 'b' adds "b!" to "a!a".
    event.Remove(&ear, &Ear::Hear);
    event('b');
    event.RemoveAll(&ear);
    event('c');
    EXPECT_EQ(ear.heard, "a!ab!");
}

TEST(Event, RaisesOverASnapshotAndSurvivesItsOwnDestruction) {
    auto event = std::make_unique<Event<char>>();
    auto doomed = std::make_unique<Ear>();
    Ear late, kept;
    // Of the later listeners, the one added here and the destroyed one are skipped; kept is still
    // called.
    event->Add([&] {
        event->Add(&late, &Ear::Hear);
        doomed.reset();
        event.reset();
    });
    event->Add(doomed.get(), &Ear::Hear);
    event->Add(&kept, &Ear::Hear);
    (*event)('a');
    EXPECT_EQ(late.heard, "");
    EXPECT_EQ(kept.heard, "a");
}

} // namespace Torvane
