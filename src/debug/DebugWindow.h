#pragma once

#include "debug/DebugKey.h"
#include "engine/maths/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/immediate/GuiSystem.h"

#include <string>
#include <vector>

namespace Torvane {

class DebugManager;

// What the immediate-mode pass draws: `DrawGui` tells whether it wants to, `OnGui` draws.
class IOnGuiInvokable {
public:
    virtual void OnGui() = 0;
    virtual bool DrawGui() const = 0;

protected:
    ~IOnGuiInvokable() = default;
};

// A small draggable window of the debug tools. It shows only in debug mode, and its hot key shows and hides it.
class DebugWindow : public Component, public IOnGuiInvokable {
public:
    bool drawWindow = false;
    int windowId = 100;
    DebugKey drawKey{KeyCode::Keypad1};
    Vector2 windowPosition{0, 0}, windowSize{400, 200};
    Rect windowRect;

    void Describe(Fields& f) override;

    virtual std::string WindowHeader() const = 0;
    bool DrawGui() const override;
    void OnGui() override;
    // "Time scaler [[Keypad1] - to hide]".
    std::string WindowInfoString() const;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;
    // The window's rows, in the immediate-mode pass.
    virtual void DrawGuiWindow(int id) = 0;

    Ref<DebugManager> debugManager;
};

// Runs the drawing of the components on its object that want to draw, in the immediate-mode pass. It gathers them
// once, when it is created.
class OnGuiInvoker : public GuiComponent {
public:
    void OnGui() override;
    void SwitchGuiLayout(bool state);
    bool UseGuiLayoutState() const { return useGuiLayoutState; }

private:
    void WhenCreated() override;

    // Gathered once, at creation, each with its drawing side, so that a pass casts nothing.
    struct Invokable {
        Ref<Component> component;
        IOnGuiInvokable* drawing;
    };
    std::vector<Invokable> invokables;
    bool useGuiLayoutState = false;
};

} // namespace Torvane
