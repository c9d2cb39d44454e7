/*
 * Opens modal windows in a running test game and checks how they open, close, answer their buttons
 * and get refused. Most tests build a set of parameters, hand them to the hub's modal manager,
 * step game time until the window has opened, and then act on it. Results are read from counters
 * fed by the window events and the close callback, from the manager's list of active windows, and
 * from the window reference, which turns false once the window is gone. The last tests go round
 * the manager, creating a window directly or loading a library, to reach the initiation and lookup
 * rules.
 */
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "shell/modals/ModalManager.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "ui/menus/modals/InfoModal.h"
#include "ui/menus/modals/ModalLibrary.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// A fresh fixture is built for each test, so the counters start at zero and no window carries over
// from the test before.
class ModalWindows : public testing::Test {
protected:
    // Both events are static members of ModalWindow, so these counters take in whichever window
    // opens or closes, not one in particular. A test that opens two windows must expect the sum.
    ModalWindows() {
        ModalWindow::ModalWindowOpened.Add(&listener, [this](Ref<ModalWindow>) { ++opened; });
        ModalWindow::ModalWindowClosed.Add(&listener, [this](Ref<ModalWindow>) { ++closed; });
    }

    // A refused window comes back as a reference that tests false, so callers check the result
    // before using it.
    Ref<ModalWindow> Open(Shared<ModalParameters> parameters) {
        return game.Hub().modalManager->CreateModal(std::move(parameters));
    }

    // The close callback captures the fixture and only counts, which lets a test tell "the
    // callback ran" apart from "the close was announced".
    Shared<InfoModalParameters> Info(std::vector<ModalButtonParameters> buttons = {}) {
        auto parameters = MakeShared<InfoModalParameters>("Info", "The room is full.", std::move(buttons));
        parameters->closeCallback = [this] { ++callbacks; };
        return parameters;
    }

    // The buttons are looked up by their path in the window's prefab, so renaming Body, Window or
    // Buttons there breaks the tests that use this.
    std::vector<Ref<ModalButton>> Buttons(const Ref<ModalWindow>& window) const {
        return window->Host()->Child("Body/Window/Buttons")->FindAllInChildren<ModalButton>();
    }

    TestGame game;
    Object listener;
    int opened = 0, closed = 0, callbacks = 0;
};

TEST_F(ModalWindows, OpenAFrameAfterTheirBodyShowsAndGoOnceHoweverOftenTheyAreClosed) {
    const Ref<ModalWindow> window = Open(Info());
    // An assertion rather than an expectation, because the lines below go through the window.
    ASSERT_TRUE(window && window->IsInitiated());
    const Ref<SceneObject> body = window->Host()->Child("Body");
    EXPECT_FALSE(body->IsActive());
    // Opening takes two frames. The first step shows the body and raises no event yet, the second
    // marks the window as opened and raises the event once. One longer step here would hide that
    // order.
    game.Step(0.02f);
    EXPECT_TRUE(body->IsActive());
    EXPECT_EQ(opened, 0);
    game.Step(0.02f);
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(opened, 1);
    EXPECT_THAT(game.Hub().modalManager->ActiveModalWindows(), testing::ElementsAre(window));

    int ownClosed = 0;
    // This is the window's own event, separate from the static one counted by the fixture. Each
    // has to fire once.
    window->Closed.Add(&listener, [&](Ref<ModalWindow>) { ++ownClosed; });
    window->CloseWindow();
    // The second request to close comes before any frame has passed, while the first is still
    // being carried out. It must not run the callback or raise either event again, hence the three
    // counts of 1 below.
    window->BackgroundClick();
    game.Step(0.1f);
    EXPECT_FALSE(window);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ownClosed, 1);
    EXPECT_TRUE(game.Hub().modalManager->ActiveModalWindows().empty());
}

TEST_F(ModalWindows, AnInformationWindowWithoutButtonsOffersToCloseIt) {
    const Ref<ModalWindow> window = Open(Info());
    game.Step(0.1f);
    // No buttons were passed in, so the one found here was supplied by the window itself.
    const auto buttons = Buttons(window);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->FindInChildren<Label>()->Text(), "Close");
    EXPECT_EQ(window->Host()->Child("Body/Window/Message")->FindComponent<Label>()->Text(), "The room is full.");
    // Unlike a caller's button, this one closes the window, and by the ordinary way: the close
    // callback runs too.
    buttons[0]->FindComponent<Button>()->Click();
    game.Step(0.1f);
    EXPECT_FALSE(window);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(ModalWindows, ACallersButtonsKeepTheWindowOpenAndAnEmptyTitleKeepsTheTemplates) {
    int pressed = 0;
    // The second button has no callback at all and must still be built and labelled.
    auto parameters = Info({{"Retry", [&] { ++pressed; }}, {"Later", nullptr}});
    // An empty title means "leave the prefab's text", so the label reads NOTICE below and not the
    // "Info" that was cleared.
    parameters->title.clear();
    const Ref<ModalWindow> window = Open(parameters);
    game.Step(0.1f);
    const auto buttons = Buttons(window);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1]->FindInChildren<Label>()->Text(), "Later");
    EXPECT_EQ(window->Host()->Child("Body/Window/Title")->FindComponent<Label>()->Text(), "NOTICE");
    // A caller's button runs its callback and nothing more. The window stays open until something
    // asks it to close.
    buttons[0]->FindComponent<Button>()->Click();
    game.Step(0.1f);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(window && window->IsOpened());
}

TEST_F(ModalWindows, ClosingWithoutTheCallbackStillAnnouncesTheClose) {
    const Ref<ModalWindow> window = Open(Info());
    game.Step(0.1f);
    // Passing true leaves out the close callback only. The window still goes and the static event
    // still fires, so callbacks stays 0 while closed reaches 1.
    window->CloseWindow(true);
    game.Step(0.1f);
    EXPECT_FALSE(window);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(ModalWindows, ASceneChangeTakesThemAwayWithTheirCallbacks) {
    Open(Info());
    game.Step(0.1f);
    // Nobody calls CloseWindow here. The scene change removes the window, and its close callback
    // must run all the same, exactly once, with the manager's list left empty.
    SceneDirector::Current().LoadNow("Loading");
    game.Step(0.1f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(game.Hub().modalManager->ActiveModalWindows().empty());
}

TEST_F(ModalWindows, ASingleInstanceTypeIsRefusedWhileOneIsOpen) {
    const Ref<ModalWindow> first = Open(MakeShared<RoomCreateModalParameters>());
    game.Step(0.1f);
    EXPECT_TRUE(first && first->IsOpened());
    // The first window of this type is still open, so the manager returns an empty reference for
    // the second.
    EXPECT_FALSE(Open(MakeShared<RoomCreateModalParameters>()));
    // The information window has no such limit. The operands run left to right, so the second one
    // is created while the first is still there.
    EXPECT_TRUE(Open(Info()) && Open(Info()));
}

// A window initiated before its first frame opens without waiting; one that does not open by itself stays hidden,
// initiated or not, until it is told to open.
TEST_F(ModalWindows, AWindowThatDoesNotOpenByItselfWaitsToBeOpened) {
    Open(Info());
    game.Step(0.1f);
    EXPECT_EQ(opened, 1);
    // A window made by the manager already has its parameters at its first frame, so it never logs
    // that it is waiting for them.
    EXPECT_EQ(CountLogged("start waiting while window initiate."), 0);

    // The new prefab takes over everything from the information window and changes only
    // openOnStart.
    game.GetContent().AddText(
        "quiet", R"({"base": "ui/menus/modals/info", "components": {"InfoModal": {"openOnStart": false}}})");
    // Created straight from the prefab and not through CreateModal, so the test has to call Init
    // itself.
    const Ref<InfoModal> window = Instantiate(Load<InfoModal>("quiet"), game.Hub().modalManager->Host());
    window->Init(Info());
    // Half a second is far more than the two short frames in which an ordinary window opens, so a
    // window still hidden now is truly waiting.
    game.Step(0.5f);
    EXPECT_TRUE(window->IsInitiated());
    EXPECT_FALSE(window->IsOpened());
    EXPECT_FALSE(window->Host()->Child("Body")->IsActive());
    window->OpenWindow();
    game.Step(0.1f);
    EXPECT_TRUE(window->IsOpened());
    // One opening from the window at the top of the test and one from this window.
    EXPECT_EQ(opened, 2);
}

TEST_F(ModalWindows, AWindowGivenTheWrongParametersNeverOpens) {
    const Ref<InfoModal> prefab = Load<InfoModal>("ui/menus/modals/info");
    const Ref<InfoModal> window = Instantiate(prefab, game.Hub().modalManager->Host());
    // The expected error is registered before Init, the call that logs it.
    ExpectError("try init with wrong ModalParameters type [HelpModalParameters]. Type [InfoModalParameters] required!");
    window->Init(MakeShared<HelpModalParameters>());
    game.Step(0.5f);
    EXPECT_FALSE(window->IsInitiated() || window->IsOpened());
    // The wrong parameters leave the window uninitiated, so it waits. The message must appear once
    // for the whole half second, not once a frame.
    EXPECT_EQ(CountLogged("start waiting while window initiate."), 1);
}

TEST_F(ModalWindows, TheLibraryKeepsTheFirstOfATypeAndRefusesUndefinedOnes) {
    // The twin names no type of its own and takes Info from its base, which makes it a duplicate
    // of the first entry in the library below.
    game.GetContent().AddText("twin", R"({"base": "ui/menus/modals/info", "components": {"InfoModal": {}}})");
    game.GetContent().AddText("nameless", R"({"base": "ui/menus/modals/info",
                                              "components": {"InfoModal": {"type": "Undefined"}}})");
    game.GetContent().AddText("library", R"({"$type": "ModalLibrary",
        "modalWindows": ["@ui/menus/modals/info", "@twin", "@nameless"]})");
    const Ref<ModalLibrary> library = Load<ModalLibrary>("library");
    ExpectError("twin: library already contain modal window with ModalType [Info]!");
    ExpectError("nameless: ModalType is Undefined!");
    library->Init();
    // The first Info entry is kept, so the lookup gives the original prefab and not the twin.
    EXPECT_EQ(library->FindModalPrefab(InfoModalParameters()), Load<ModalWindow>("ui/menus/modals/info"));

    // Parameters whose type is Undefined, to reach the lookup's own check, which is separate from
    // the one made while the library is filled.
    struct Nothing : ModalParameters {
        ModalType Type() const override { return ModalType::Undefined; }
        const char* ClassName() const override { return "Nothing"; }
    };
    ExpectError("Try to find undefined modal window!");
    EXPECT_FALSE(library->FindModalPrefab(Nothing()));
    // Help is a proper type that this library has no window for. It also yields nothing, but with
    // a different message from the undefined case.
    EXPECT_FALSE(library->FindModalPrefab(HelpModalParameters()));
    EXPECT_EQ(CountLogged("Modal window with type [Help] not found!"), 1);
}

} // namespace
} // namespace Torvane
