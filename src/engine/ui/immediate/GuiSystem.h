#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Rect.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/WorldSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Torvane {

class Overlays;
class Texture;

// A component that the immediate-mode pass calls once a frame, after `LateUpdate`, for as long as it is enabled.
class GuiComponent : public Component {
public:
    // Draws with the functions of `Gui`. Drawing nothing costs nothing.
    virtual void OnGui() = 0;

protected:
    void WhenEnabled() override;
};

// Runs the immediate-mode pass and draws its windows over everything else. A frame in which no component draws costs
// no layout; a process without a window lays out, so that tests can click, but draws nothing.
class GuiSystem : public WorldSystem {
public:
    // After the retained interface, so that its windows lie on top.
    static constexpr int Order = 100;
    static constexpr int OverlayOrder = 1 << 20;

    GuiSystem();
    ~GuiSystem() override;
    static GuiSystem& Current();

    // A button, toggle, field or slider of the last frame, by its text, in screen pixels from the top left.
    struct DrawnControl {
        std::string label;
        Rect placement;
    };

    void Add(Ref<GuiComponent> component) { components.Add(component); }
    const std::vector<DrawnControl>& Controls() const;
    // Whether the pointer is over a window, or the keyboard is typing into one, in the last frame.
    bool WantsPointer() const { return wantsPointer; }
    bool WantsKeyboard() const { return wantsKeyboard; }

    // What `Gui`'s functions call first: begins this frame's layout.
    void BeginLayout();
    struct Context;
    Context& ImmediateContext() { return *context; }
    // The triangles of the last frame, in screen pixels from the bottom left. Empty if no component drew.
    const DrawList& Drawn() const { return drawn; }

    void AfterLateUpdate() override;

private:
    void FeedInput();
    void Finish();
    void Draw(Overlays& overlays);

    std::unique_ptr<Context> context;
    std::unique_ptr<Texture> fontTexture;
    ComponentList<GuiComponent> components;
    DrawList drawn;
    bool layingOut = false, wantsPointer = false, wantsKeyboard = false;
};

} // namespace Torvane
