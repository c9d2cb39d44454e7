/*
 * Runs the life of a pop-up window: hidden on creation, initialised, opened, closed and destroyed.
 * Opening and closing are routines that spread over frames, and opening waits for `isInitiated`
 * however early it was asked for. A requested close and a scene change both end in
 * `DestroyWindow`, which does its work once.
 */
#include "ui/menus/modals/ModalWindow.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace Torvane {

void ModalWindow::Describe(Fields& f) {
    f("type", type);
    f("openOnStart", openOnStart);
    f("closeOnSceneChange", closeOnSceneChange);
    f("allowMultipleInstances", allowMultipleInstances);
    f("modalWindowBody", modalWindowBody);
}

void ModalWindow::DescribeOperations(Operations& op) {
    // `CloseWindow` is overloaded, so the cast picks the one without arguments.
    op("CloseWindow", static_cast<void (ModalWindow::*)()>(&ModalWindow::CloseWindow));
    op("BackgroundClick", &ModalWindow::BackgroundClick);
}

void ModalWindow::WhenCreated() {
    ShowBody(false);
    if (!closeOnSceneChange) return;
    SceneDirector::Current().ActiveSceneChanged.Add(this, [this](Ref<Scene>) {
        SceneDirector::Current().ActiveSceneChanged.RemoveAll(this);
        DestroyWindow();
    });
}

void ModalWindow::WhenStarted() {
    if (openOnStart) OpenWindow();
}

// An override must end up here, since nothing else in the base sets `isInitiated`, and
// `OpenWindowAsync` waits for it. Null parameters simply mean no callback.
void ModalWindow::Init(Shared<ModalParameters> parameters) {
    isInitiated = true;
    closeCallback = parameters ? parameters->closeCallback : nullptr;
    Initiated(this);
}

void ModalWindow::ReportWrongParameters(const Shared<ModalParameters>& parameters, const char* required) const {
    Log::Error("[{0}]: try init with wrong ModalParameters type [{1}]. Type [{2}] required!", Name(),
               parameters ? parameters->ClassName() : "null", required);
}

void ModalWindow::OpenWindow() { StartRoutine(OpenWindowAsync()); }

void ModalWindow::CloseWindow(bool withoutCallback) {
    // Dropped now and not a frame later, so a scene change in between does not run it either.
    if (withoutCallback) closeCallback = nullptr;
    StartRoutine(CloseWindowAsync());
}

void ModalWindow::BackgroundClick() { CloseWindow(false); }

Routine ModalWindow::OpenWindowAsync() {
    if (!isInitiated) {
        Log::Info("{0}: start waiting while window initiate.", Name());
        co_await Until([this] { return isInitiated; });
        Log::Info("{0}: continue opening.", Name());
    }
    ShowBody(true);
    co_await NextFrame();
    isOpened = true;
    ModalWindowOpened(this);
}

Routine ModalWindow::CloseWindowAsync() {
    co_await NextFrame();
    DestroyWindow();
}

void ModalWindow::DestroyWindow() {
    // Marked first, so that a callback that closes the window again finds it gone.
    if (std::exchange(isDestroyed, true)) return;
    // The member is emptied before the call, and the local copy keeps the function alive while it
    // runs. Two close requests in one frame start two routines, but the second stops at the flag
    // above.
    if (const std::function<void()> callback = std::exchange(closeCallback, nullptr)) callback();
    isOpened = false;
    ModalWindowClosed(this);
    Closed(this);
    Host()->Destroy();
}

void ModalWindow::ShowBody(bool shown) {
    if (modalWindowBody) modalWindowBody->SetActive(shown);
}

} // namespace Torvane
