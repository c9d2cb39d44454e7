#pragma once

#include "engine/core/Shared.h"
#include "engine/scene/Component.h"
#include "ui/menus/modals/ModalParameters.h"

namespace Torvane {

class Label;
class ModalWindow;

using ModalWindowEvent = Event<Ref<ModalWindow>>;

// The base of every pop-up window. It is made from a template of the modal library, initialised with parameters,
// opened (its body shows, and a frame later it counts as open), closed a frame after it is asked to, and then gone.
class ModalWindow : public Component {
public:
    static inline ModalWindowEvent ModalWindowOpened, ModalWindowClosed;
    ModalWindowEvent Initiated, Closed;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    ModalType Type() const { return type; }
    bool IsInitiated() const { return isInitiated; }
    bool IsOpened() const { return isOpened; }
    bool AllowMultipleInstances() const { return allowMultipleInstances; }

    virtual void Init(Shared<ModalParameters> parameters);
    void OpenWindow();
    void CloseWindow() { CloseWindow(false); }
    void CloseWindow(bool withoutCallback);
    virtual void BackgroundClick();

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    // At most once: the callback, the two events, and the object goes.
    virtual void DestroyWindow();

    // Logs the error, and tells whether the parameters are of that class.
    template <class Wanted> Shared<Wanted> Expect(const Shared<ModalParameters>& parameters) {
        Shared<Wanted> fitting = std::dynamic_pointer_cast<Wanted>(parameters);
        if (!fitting) ReportWrongParameters(parameters, Wanted::Name);
        return fitting;
    }
    void ReportWrongParameters(const Shared<ModalParameters>& parameters, const char* required) const;
    // The window then goes without running its caller's callback.
    void ForgetCloseCallback() { closeCallback = nullptr; }

    bool isInitiated = false;

private:
    Routine OpenWindowAsync();
    Routine CloseWindowAsync();
    void ShowBody(bool shown);

    ModalType type = ModalType::Undefined;
    bool openOnStart = true, closeOnSceneChange = true, allowMultipleInstances = true;
    Ref<SceneObject> modalWindowBody;

    bool isOpened = false, isDestroyed = false;
    std::function<void()> closeCallback;
};

} // namespace Torvane
