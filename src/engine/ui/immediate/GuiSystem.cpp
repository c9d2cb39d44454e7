/*
 * Runs one immediate-mode pass per frame and turns its output into triangles for the overlays.
 * `AfterLateUpdate` calls each listed component's `OnGui`; the first `Gui` function to call
 * `BeginLayout` there feeds the input and opens the library's frame. `Finish` then closes that
 * frame and converts its draw data into `drawn`, which `Draw` hands over when the overlays are
 * collected. `layingOut` ties the steps together: it is set once a frame has begun, and while it
 * is unset `Finish` has nothing to render.
 */
#include "engine/ui/immediate/GuiSystem.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Overlays.h"
#include "engine/render/Screen.h"
#include "engine/render/materials/Texture.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/immediate/Gui.h"
#include "engine/ui/immediate/GuiContext.h"

#include <algorithm>

namespace Torvane {
namespace {

// The engine's codes double as indices into the library's `KeysDown`, which `FeedInput` fills slot
// by slot, so `KeyCodeLimit` must not exceed that array's size.
constexpr std::pair<ImGuiKey_, KeyCode> KeyMap[] = {
    {ImGuiKey_Tab, KeyCode::Tab},
    {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
    {ImGuiKey_RightArrow, KeyCode::RightArrow},
    {ImGuiKey_UpArrow, KeyCode::UpArrow},
    {ImGuiKey_DownArrow, KeyCode::DownArrow},
    {ImGuiKey_PageUp, KeyCode::PageUp},
    {ImGuiKey_PageDown, KeyCode::PageDown},
    {ImGuiKey_Home, KeyCode::Home},
    {ImGuiKey_End, KeyCode::End},
    {ImGuiKey_Insert, KeyCode::Insert},
    {ImGuiKey_Delete, KeyCode::Delete},
    {ImGuiKey_Backspace, KeyCode::Backspace},
    {ImGuiKey_Space, KeyCode::Space},
    {ImGuiKey_Enter, KeyCode::Return},
    {ImGuiKey_Escape, KeyCode::Escape},
    {ImGuiKey_KeyPadEnter, KeyCode::KeypadEnter},
    {ImGuiKey_A, KeyCode::A},
    {ImGuiKey_C, KeyCode::C},
    {ImGuiKey_V, KeyCode::V},
    {ImGuiKey_X, KeyCode::X},
    {ImGuiKey_Y, KeyCode::Y},
    {ImGuiKey_Z, KeyCode::Z},
};

constexpr float BodyPixels = 16, BoldPixels = 30;

// The touch that works the windows: the left button or a finger, never the captured right button.
const ScreenTouch* PointingTouch() {
    // The first match wins, so further fingers are ignored while it lasts.
    for (const ScreenTouch& touch : Input::Touches())
        if (touch.source != TouchSource::RightButton) return &touch;
    return nullptr;
}

// Unpacks from the lowest byte up: 0x80FF0000 becomes {0, 0, 255, 128}.
std::array<uint8_t, 4> BytesOf(ImU32 color) {
    return {uint8_t(color), uint8_t(color >> 8), uint8_t(color >> 16), uint8_t(color >> 24)};
}

} // namespace

GuiSystem::Context::Context() : imgui(ImGui::CreateContext()) {
    // Creating a context does not replace one that is already current, so without this line
    // `GetIO` could reach another world's settings.
    ImGui::SetCurrentContext(imgui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // placements are the callers' to keep
    io.LogFilename = nullptr;
    io.ConfigWindowsMoveFromTitleBarOnly = true;
    for (const auto& [key, code] : KeyMap) io.KeyMap[key] = int(code);
    // The game's own fonts if they are there, since the library fails hard on a font that it cannot read.
    const std::filesystem::path fonts = Files::FontFolder();
    // Both files or neither: with one missing, `bold` stays null. The body font is added first
    // because the library takes the first font as its default.
    if (std::filesystem::exists(fonts / "body.otf") && std::filesystem::exists(fonts / "strong.otf")) {
        io.Fonts->AddFontFromFileTTF((fonts / "body.otf").c_str(), BodyPixels);
        bold = io.Fonts->AddFontFromFileTTF((fonts / "strong.otf").c_str(), BoldPixels);
    }
    // The library lays out with the font's metrics, so its atlas is built even where nothing is drawn.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Called for its side effect. The pointer and sizes are dropped, and `Finish` asks for them
    // again once there is a device to upload to.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 4;
}

// The context is named because another world's may be current, and a call without an argument
// would destroy that one.
GuiSystem::Context::~Context() { ImGui::DestroyContext(imgui); }

// Joins the pass here; `AfterLateUpdate` drops the component again when it finds it disabled.
void GuiComponent::WhenEnabled() {
    Component::WhenEnabled();
    GuiSystem::Current().Add(this);
}

GuiSystem::GuiSystem() {
    World::Get<Input>();
    Overlays::Collecting().Add(this, &GuiSystem::Draw);
}

// Defined here, where `Context` and `Texture` are complete types, as their `unique_ptr` members
// need for deletion.
GuiSystem::~GuiSystem() = default;

GuiSystem& GuiSystem::Current() { return World::Get<GuiSystem>(); }

void GuiSystem::BeginLayout() {
    // Another world of the same thread may have drawn in between.
    if (context) ImGui::SetCurrentContext(context->imgui);
    // Later calls in the same frame stop here, having only made the right context current again.
    if (layingOut) return;
    if (!context) context = std::make_unique<Context>();
    // Must come before `NewFrame`, which works out hovering, clicks and key presses from these
    // values.
    FeedInput();
    ImGui::NewFrame();
    // Restarting the counts gives a control the same number in each frame as long as the same ones
    // are drawn before it.
    context->areasThisFrame = context->controlIndex = 0;
    layingOut = true;
}

void GuiSystem::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    const Vector2Int screen = Screen::Size();
    io.DisplaySize = {float(screen.x), float(screen.y)};
    // The library insists on a step above zero, so a frame without elapsed time counts as 0.0001
    // seconds.
    io.DeltaTime = std::max(Time::UnscaledDelta(), 1e-4f);

    const ScreenTouch* touch = PointingTouch();
    const Vector2 pointer = touch ? touch->position : Input::PointerPosition();
    // The library measures y from the top: on a screen 720 high, a pointer at y 100 is passed on
    // as 620. With neither a touch nor a mouse, -FLT_MAX tells it that there is no pointer, so
    // nothing stays hovered after a finger has gone.
    io.MousePos =
        touch || Input::PointerIsMouse() ? ImVec2(pointer.x, float(screen.y) - pointer.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    // A touch that is over still gives its position above while the button already reads as
    // released, so a click ends where the finger left.
    io.MouseDown[0] = touch && !touch->IsOver();
    io.MouseWheel = Input::Wheel().y;
    io.MouseWheelH = Input::Wheel().x;

    for (int code = 0; code < KeyCodeLimit; ++code) io.KeysDown[code] = Input::KeyHeld(KeyCode(code));
    io.KeyCtrl = Input::KeyHeld(KeyCode::LeftControl, KeyCode::RightControl);
    io.KeyShift = Input::KeyHeld(KeyCode::LeftShift, KeyCode::RightShift);
    io.KeyAlt = Input::KeyHeld(KeyCode::LeftAlt, KeyCode::RightAlt);
    io.KeySuper = Input::KeyHeld(KeyCode::LeftSuper, KeyCode::RightSuper);
    for (const Keystroke& stroke : Input::Keystrokes())
        if (!stroke.text.empty()) io.AddInputCharactersUTF8(stroke.text.c_str());
}

void GuiSystem::AfterLateUpdate() {
    components.ForEach([&](GuiComponent& component) {
        // Removes the component being visited, so `ForEach` has to allow that during its walk.
        if (!component.IsActiveAndEnabled()) return components.Remove(&component);
        try {
            component.OnGui();
        } catch (const std::exception& failure) {
            // Named only when it fails: every pass calls them all.
            LogFailure(TypeName(typeid(component)) + "::OnGui on " + component.Host()->Path(), failure);
        }
    });
    // Runs even if no component drew or one of them threw, since it also clears what the last
    // frame left.
    Finish();
}

const std::vector<GuiSystem::DrawnControl>& GuiSystem::Controls() const {
    // Serves until something has drawn for the first time and made the context.
    static const std::vector<DrawnControl> none;
    return context ? context->lastControls : none;
}

void GuiSystem::Finish() {
    drawn.Clear();
    // Moves this frame's controls over and leaves an empty list for the next. A frame without
    // drawing thus empties `lastControls` too.
    if (context) context->lastControls = std::exchange(context->controls, {});
    if (!std::exchange(layingOut, false)) {
        wantsPointer = wantsKeyboard = false;
        return;
    }
    ImGui::SetCurrentContext(context->imgui);
    // An `OnGui` that throws midway can leave these open, while the library expects each begin to
    // be matched by an end before `Render`.
    if (context->areaDepth > 0 || context->scrollDepth > 0 || !context->rows.empty()) {
        Log::Error("The immediate-mode pass left an area, a group or a scroll view open");
        while (context->scrollDepth > 0) Gui::EndScrollView();
        while (!context->rows.empty()) Gui::EndHorizontal();
        while (context->areaDepth > 0) Gui::EndArea();
    }
    ImGui::Render();
    const ImGuiIO& io = ImGui::GetIO();
    wantsPointer = io.WantCaptureMouse;
    // `WantTextInput` is set while a text field is being edited, which is narrower than the
    // library's general claim on the keyboard.
    wantsKeyboard = io.WantTextInput;

    // The font's picture is made only where it is drawn.
    if (!fontTexture && GraphicsDevice::Get().IsOpen()) {
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        fontTexture = std::make_unique<Texture>();
        fontTexture->Create(width, height);
        fontTexture->SetPixels({0, 0}, {width, height},
                               std::span(reinterpret_cast<const Pixel*>(pixels), size_t(width) * height));
    }

    const ImDrawData& data = *ImGui::GetDrawData();
    const float height = data.DisplaySize.y;
    // Declared outside the loops so that their storage is reused from one command to the next.
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    for (int list = 0; list < data.CmdListsCount; ++list) {
        const ImDrawList& commands = *data.CmdLists[list];
        for (const ImDrawCmd& command : commands.CmdBuffer) {
            // A callback entry carries no triangles, and an empty command would leave `low` and
            // `high` pointing past its indices.
            if (command.UserCallback || command.ElemCount == 0) continue;
            const ImDrawIdx* first = commands.IdxBuffer.Data + command.IdxOffset;
            // A command uses only a stretch of the list's shared vertices, so just that stretch is
            // copied and its indices are rebased. Indices 40 41 42 40 42 43 copy vertices 40 to 43
            // and become 0 1 2 0 2 3.
            const auto [low, high] = std::minmax_element(first, first + command.ElemCount);
            vertices.clear();
            for (unsigned i = command.VtxOffset + *low; i <= command.VtxOffset + *high; ++i) {
                const ImDrawVert& vertex = commands.VtxBuffer[int(i)];
                vertices.push_back(
                    {{vertex.pos.x, height - vertex.pos.y}, {vertex.uv.x, vertex.uv.y}, BytesOf(vertex.col)});
            }
            indices.clear();
            for (const ImDrawIdx* index = first; index != first + command.ElemCount; ++index)
                indices.push_back(uint32_t(*index - *low));
            const ImVec4 clip = command.ClipRect;
            // The clip comes as left, top, right, bottom from the top of the screen. With a height
            // of 600, (10, 20, 110, 70) becomes x 10, y 530, width 100, height 50.
            DrawState state{.texture = fontTexture.get(),
                            .clip = Rect{clip.x, height - clip.w, clip.z - clip.x, clip.w - clip.y}};
            drawn.AddTriangles(state, vertices, indices);
        }
    }
}

void GuiSystem::Draw(Overlays& overlays) {
    if (!drawn.Batches().empty()) overlays.Add(drawn, OverlayOrder);
}

} // namespace Torvane
