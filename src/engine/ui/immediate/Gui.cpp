#include "engine/ui/immediate/Gui.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/immediate/GuiContext.h"

#include <imgui_stdlib.h>

namespace Torvane::Gui {
namespace {

GuiSystem::Context& Begun() {
    GuiSystem& system = GuiSystem::Current();
    system.BeginLayout();
    return system.ImmediateContext();
}

ImVec2 SizeOf(Size size) { return {size.width, size.height}; }

// Remembers where the control just drawn lies, under its text, if it can be seen.
void Note(GuiSystem::Context& context, std::string_view label) {
    if (!ImGui::IsItemVisible()) return;
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    context.controls.push_back({std::string(label), {min.x, min.y, max.x - min.x, max.y - min.y}});
}

// Puts the next control beside the last one in a horizontal row, and gives it an id of its own within the window.
class Control {
public:
    Control() : context(Begun()) {
        if (!context.rows.empty()) {
            GuiSystem::Context::Row& row = context.rows.back();
            if (row.horizontal && !row.first) ImGui::SameLine();
            row.first = false;
        }
        ImGui::PushID(context.controlIndex++);
    }
    ~Control() { ImGui::PopID(); }
    Control(const Control&) = delete;

    GuiSystem::Context& context;
};

// Ends what the content left open, so that one window's mistake cannot break the others. After a failure, which is
// reported already, that is no mistake of its own.
void CloseLeftovers(GuiSystem::Context& context, size_t rows, int scrollDepth, std::string_view title, bool failed) {
    if (context.rows.size() == rows && context.scrollDepth == scrollDepth) return;
    if (!failed) Log::Error("The window '{0}' left a group or a scroll view open", title);
    while (context.scrollDepth > scrollDepth) EndScrollView();
    while (context.rows.size() > rows) EndHorizontal();
}

void BeginGroup(bool horizontal) {
    const Control control;
    ImGui::BeginGroup();
    control.context.rows.push_back({.horizontal = horizontal});
}

void EndGroup() {
    GuiSystem::Context& context = Begun();
    if (context.rows.empty()) return;
    context.rows.pop_back();
    ImGui::EndGroup();
}

} // namespace

Rect Window(int id, Rect placement, std::string_view title, const std::function<void(int id)>& content) {
    GuiSystem::Context& context = Begun();
    const auto known = context.placements.find(id);
    if (known == context.placements.end() || known->second != placement) {
        ImGui::SetNextWindowPos({placement.x, placement.y});
        ImGui::SetNextWindowSize({placement.width, placement.height});
    }
    const std::string name = fmt::format("{0}###window{1}", title, id);
    const bool movedByBody = context.draggable.contains(id);
    ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);

    // The library drags only by the title bar; a window that asked for it is dragged by any free point as well.
    if (movedByBody && ImGui::IsWindowHovered() && !ImGui::IsAnyItemHovered() && ImGui::IsMouseClicked(0))
        context.dragging.insert(id);
    if (!ImGui::IsMouseDown(0)) context.dragging.erase(id);
    if (context.dragging.contains(id)) {
        const ImVec2 delta = ImGui::GetIO().MouseDelta, at = ImGui::GetWindowPos();
        ImGui::SetWindowPos({at.x + delta.x, at.y + delta.y});
    }

    const int outerWindow = std::exchange(context.windowId, id), outerControls = std::exchange(context.controlIndex, 0);
    const size_t rows = context.rows.size();
    const int scrollDepth = context.scrollDepth;
    context.draggable.erase(id);
    try {
        content(id);
    } catch (...) {
        CloseLeftovers(context, rows, scrollDepth, title, true);
        ImGui::End();
        context.windowId = outerWindow;
        context.controlIndex = outerControls;
        throw;
    }
    CloseLeftovers(context, rows, scrollDepth, title, false);
    const ImVec2 position = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    ImGui::End();
    context.windowId = outerWindow;
    context.controlIndex = outerControls;

    const Rect placed{position.x, position.y, size.x, size.y};
    context.placements[id] = placed;
    return placed;
}

void DragWindow() {
    GuiSystem::Context& context = Begun();
    if (context.windowId >= 0) context.draggable.insert(context.windowId);
}

void BeginArea(Rect placement) {
    GuiSystem::Context& context = Begun();
    ImGui::SetNextWindowPos({placement.x, placement.y});
    ImGui::SetNextWindowSize({placement.width, placement.height});
    const std::string name = fmt::format("##area{0}", context.areasThisFrame++);
    ++context.areaDepth;
    context.outerControlIndices.push_back(std::exchange(context.controlIndex, 0));
    ImGui::Begin(name.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
}

void EndArea() {
    GuiSystem::Context& context = Begun();
    if (context.areaDepth == 0) return;
    --context.areaDepth;
    context.controlIndex = context.outerControlIndices.back();
    context.outerControlIndices.pop_back();
    ImGui::End();
}

void BeginHorizontal() { BeginGroup(true); }
void EndHorizontal() { EndGroup(); }
void BeginVertical() { BeginGroup(false); }
void EndVertical() { EndGroup(); }

void Space(float pixels) {
    const Control control;
    const bool horizontal = !control.context.rows.empty() && control.context.rows.back().horizontal;
    ImGui::Dummy(horizontal ? ImVec2(pixels, 0) : ImVec2(0, pixels));
}

void Label(std::string_view text, Size size, const TextStyle& style) {
    const Control control;
    ImGui::BeginGroup();
    ImFont* font = style.bold && control.context.bold ? control.context.bold : ImGui::GetFont();
    ImGui::PushFont(font);
    if (style.fontSize > 0) ImGui::SetWindowFontScale(style.fontSize / font->FontSize);
    if (style.color)
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(style.color->r, style.color->g, style.color->b, style.color->a));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    if (style.color) ImGui::PopStyleColor();
    if (style.fontSize > 0) ImGui::SetWindowFontScale(1);
    ImGui::PopFont();
    if (size.width > 0) ImGui::Dummy({size.width, 0});
    ImGui::EndGroup();
}

bool Button(std::string_view text, Size size) {
    const Control control;
    const bool clicked = ImGui::Button(std::string(text).c_str(), SizeOf(size));
    Note(control.context, text);
    return clicked;
}

bool Toggle(bool value, std::string_view text, Size size) {
    const Control control;
    if (size.width > 0) ImGui::SetNextItemWidth(size.width);
    ImGui::Checkbox(std::string(text).c_str(), &value);
    Note(control.context, text);
    return value;
}

std::string TextField(std::string_view text, Size size) {
    const Control control;
    std::string edited(text);
    ImGui::SetNextItemWidth(size.width > 0 ? size.width : -FLT_MIN);
    ImGui::InputText("##field", &edited);
    Note(control.context, text);
    return edited;
}

float Slider(float value, float min, float max, Size size) {
    const Control control;
    ImGui::SetNextItemWidth(size.width > 0 ? size.width : -FLT_MIN);
    ImGui::SliderFloat("##slider", &value, min, max);
    Note(control.context, "slider");
    return value;
}

int SelectionGrid(int selected, std::span<const std::string> choices, int columns, Size buttonSize) {
    const Control control;
    ImGui::BeginGroup();
    for (int i = 0; i < int(choices.size()); ++i) {
        if (columns > 0 && i % columns != 0) ImGui::SameLine();
        ImGui::PushID(i);
        const bool chosen = i == selected;
        if (chosen) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        if (ImGui::Button(choices[size_t(i)].c_str(), SizeOf(buttonSize))) selected = i;
        Note(control.context, choices[size_t(i)]);
        if (chosen) ImGui::PopStyleColor();
        ImGui::PopID();
    }
    ImGui::EndGroup();
    return selected;
}

int Toolbar(int selected, std::span<const std::string> choices, Size buttonSize) {
    return SelectionGrid(selected, choices, int(choices.size()), buttonSize);
}

Vector2 BeginScrollView(Vector2 offset, Size size) {
    GuiSystem::Context& context = Begun();
    // Placed as a control, but the child window has an id stack of its own, so the control's id may not enclose it.
    { const Control placement; }
    ImGui::BeginChild(fmt::format("##scroll{0}", context.controlIndex).c_str(), SizeOf(size), true);
    const ImGuiID id = ImGui::GetID("");
    const auto known = context.scrollOffsets.find(id);
    if (known == context.scrollOffsets.end() || known->second != offset) {
        ImGui::SetScrollX(offset.x);
        ImGui::SetScrollY(offset.y);
    }
    ++context.scrollDepth;
    context.rows.push_back({});
    // The offset that the player has scrolled to shows in the next frame, as the library applies it then.
    const Vector2 scrolled{ImGui::GetScrollX(), ImGui::GetScrollY()};
    context.scrollOffsets[id] = scrolled;
    return scrolled;
}

void EndScrollView() {
    GuiSystem::Context& context = Begun();
    if (context.scrollDepth == 0) return;
    --context.scrollDepth;
    context.rows.pop_back();
    ImGui::EndChild();
}

KeyCode PressedKey() {
    for (const Keystroke& stroke : Input::Keystrokes())
        if (stroke.key != KeyCode::None && Input::KeyDown(stroke.key)) return stroke.key;
    return KeyCode::None;
}

} // namespace Torvane::Gui
