/*
 * Draws an immediate-mode interface with ImGui, where a control takes its value from the caller
 * and returns the new one. What must outlast a call lives in the context of `GuiSystem`: the stack
 * of open rows, the control counter, and the window placements and scroll offsets last returned.
 * Most controls begin with a `Control`, which places them in the current row and gives them an id.
 * Begin and End calls must pair up; `Window` closes the rows and scroll views that its content
 * leaves open.
 */
#include "engine/ui/immediate/Gui.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/immediate/GuiContext.h"
#include "engine/ui/text/RichText.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

namespace Torvane::Gui {
namespace {

// Runs at almost every call, many times a frame, so `BeginLayout` has to bear being repeated.
GuiSystem::Context& Begun() {
    GuiSystem& system = GuiSystem::Current();
    system.BeginLayout();
    return system.ImmediateContext();
}

ImVec2 SizeOf(Size size) { return {size.width, size.height}; }

// Where text of that extent starts so as to stand in a box as the alignment says.
ImVec2 Within(ImVec2 corner, ImVec2 box, ImVec2 extent, Alignment alignment) {
    // Reads the alignment's number as row * 3 + column. So 5 is column 2 of row 1: text of 40 by
    // 10 in a box of 100 by 20 starts at (60, 5) from the corner.
    const int column = int(alignment) % 3, row = int(alignment) / 3;
    return {corner.x + (box.x - extent.x) * float(column) / 2, corner.y + (box.y - extent.y) * float(row) / 2};
}

// A label's font, size and colour, from its creation to its end.
class TextLook {
public:
    TextLook(const GuiSystem::Context& context, const TextStyle& style) : style(style) {
        ImFont* font = style.bold && context.bold ? context.bold : ImGui::GetFont();
        // Pushed even when it is the current font already, so that the destructor can pop without
        // a condition.
        ImGui::PushFont(font);
        // The scale is relative to the font's own size: 24 in a font of 16 gives 1.5. It belongs
        // to the current window, so the look must end before that window does.
        if (style.fontSize > 0) ImGui::SetWindowFontScale(style.fontSize / font->FontSize);
        if (style.color)
            ImGui::PushStyleColor(ImGuiCol_Text,
                                  ImVec4(style.color->r, style.color->g, style.color->b, style.color->a));
    }
    ~TextLook() {
        if (style.color) ImGui::PopStyleColor();
        if (style.fontSize > 0) ImGui::SetWindowFontScale(1);
        ImGui::PopFont();
    }
    // A copy would pop the font and the colour a second time.
    TextLook(const TextLook&) = delete;

private:
    // Only a reference: the destructor reads the style again to know what to undo, so the style
    // must outlive the look and stay unchanged.
    const TextStyle& style;
};

// Remembers where the control just drawn lies, under its text, if it can be seen.
void Note(GuiSystem::Context& context, std::string_view label) {
    // ImGui answers for the last item submitted, so this has to follow the control at once.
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
            // The first control of a row starts it; only the later ones are pulled up beside their
            // predecessor.
            if (row.horizontal && !row.first) ImGui::SameLine();
            row.first = false;
        }
        // Controls with the same text stay distinct this way. The number follows the order of
        // drawing, so a control keeps its id between frames as long as as many controls come
        // before it.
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
    // Made before the new row is pushed, so that the group as a whole takes one place in the row
    // around it.
    const Control control;
    ImGui::BeginGroup();
    control.context.rows.push_back({.horizontal = horizontal});
}

void EndGroup() {
    GuiSystem::Context& context = Begun();
    // An end without a beginning is ignored, as ImGui's own group stack must not be popped too
    // far.
    if (context.rows.empty()) return;
    context.rows.pop_back();
    ImGui::EndGroup();
}

} // namespace

Rect Window(int id, Rect placement, std::string_view title, const std::function<void(int id)>& content) {
    GuiSystem::Context& context = Begun();
    const auto known = context.placements.find(id);
    // The placement is imposed only if it differs from the one last returned. A caller that passes
    // the returned value back leaves the player's dragging alone; one that passes another value
    // moves the window there.
    if (known == context.placements.end() || known->second != placement) {
        ImGui::SetNextWindowPos({placement.x, placement.y});
        ImGui::SetNextWindowSize({placement.width, placement.height});
    }
    // ImGui takes the id from the part from `###` on, so the title may change while the window
    // stays the same.
    const std::string name = fmt::format("{0}###window{1}", title, id);
    // Read before the content runs, so this is the wish from the previous drawing. It is erased
    // below, and the content has to call `DragWindow` again each time.
    const bool movedByBody = context.draggable.contains(id);
    ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);

    // The library drags only by the title bar; a window that asked for it is dragged by any free point as well.
    if (movedByBody && ImGui::IsWindowHovered() && !ImGui::IsAnyItemHovered() && ImGui::IsMouseClicked(0))
        context.dragging.insert(id);
    // Once begun, a drag lasts until the button is released, even if the pointer outruns the
    // window.
    if (!ImGui::IsMouseDown(0)) context.dragging.erase(id);
    if (context.dragging.contains(id)) {
        const ImVec2 delta = ImGui::GetIO().MouseDelta, at = ImGui::GetWindowPos();
        ImGui::SetWindowPos({at.x + delta.x, at.y + delta.y});
    }

    // Controls inside count from 0, which keeps their ids independent of what was drawn before the
    // window. The outer values come back on both ways out.
    const int outerWindow = std::exchange(context.windowId, id), outerControls = std::exchange(context.controlIndex, 0);
    const size_t rows = context.rows.size();
    const int scrollDepth = context.scrollDepth;
    context.draggable.erase(id);
    try {
        content(id);
    } catch (...) {
        // The ImGui window has to be ended before the exception travels on, or later windows would
        // be drawn inside this one.
        CloseLeftovers(context, rows, scrollDepth, title, true);
        ImGui::End();
        context.windowId = outerWindow;
        context.controlIndex = outerControls;
        throw;
    }
    CloseLeftovers(context, rows, scrollDepth, title, false);
    // Asked before `End`, after which the current window is another one.
    const ImVec2 position = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    ImGui::End();
    context.windowId = outerWindow;
    context.controlIndex = outerControls;

    const Rect placed{position.x, position.y, size.x, size.y};
    context.placements[id] = placed;
    return placed;
}

// Marks the window whose content is running; a `windowId` below 0 means that there is none, and
// the call does nothing.
void DragWindow() {
    GuiSystem::Context& context = Begun();
    if (context.windowId >= 0) context.draggable.insert(context.windowId);
}

void BeginArea(Rect placement) {
    GuiSystem::Context& context = Begun();
    const bool nested = context.windowId >= 0 || context.areaDepth > 0;
    // The name follows the order of calls within the counter, which labels in windows of their own
    // advance too.
    const std::string name = fmt::format("##area{0}", context.areasThisFrame++);
    ++context.areaDepth;
    // The area numbers its controls from 0; `EndArea` lets the outer count go on where it stopped.
    context.outerControlIndices.push_back(std::exchange(context.controlIndex, 0));
    if (nested) {
        // A place of the window it stands in, which takes no room of the window's own rows.
        ImGuiWindow& outer = *ImGui::GetCurrentWindow();
        // ImGui measures a window's content by `CursorMaxPos`, so both values are kept: one for
        // where the next control stands, the other for how far the content reaches.
        context.outerCursors.emplace_back(std::pair(Vector2(outer.DC.CursorPos.x, outer.DC.CursorPos.y),
                                                    Vector2(outer.DC.CursorMaxPos.x, outer.DC.CursorMaxPos.y)));
        ImGui::SetCursorPos({placement.x, placement.y});
        ImGui::BeginChild(name.c_str(), {placement.width, placement.height}, false,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                              ImGuiWindowFlags_NoBackground);
        return;
    }
    // The empty entry tells `EndArea` that it closes a window and not a child, and keeps the stack
    // as deep as `areaDepth`.
    context.outerCursors.push_back(std::nullopt);
    ImGui::SetNextWindowPos({placement.x, placement.y});
    ImGui::SetNextWindowSize({placement.width, placement.height});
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
    const std::optional<std::pair<Vector2, Vector2>> outerCursor = context.outerCursors.back();
    context.outerCursors.pop_back();
    if (!outerCursor) return ImGui::End();
    ImGui::EndChild();
    ImGuiWindow& outer = *ImGui::GetCurrentWindow();
    // Has to follow `EndChild`, which itself moves the cursor past the child.
    outer.DC.CursorPos = {outerCursor->first.x, outerCursor->first.y};
    outer.DC.CursorMaxPos = {outerCursor->second.x, outerCursor->second.y};
}

void BeginHorizontal() { BeginGroup(true); }
void EndHorizontal() { EndGroup(); }
void BeginVertical() { BeginGroup(false); }
void EndVertical() { EndGroup(); }

void Space(float pixels) {
    const Control control;
    // The gap lies along the row: 10 pixels are 10 wide in a horizontal row, and 10 high anywhere
    // else.
    const bool horizontal = !control.context.rows.empty() && control.context.rows.back().horizontal;
    ImGui::Dummy(horizontal ? ImVec2(pixels, 0) : ImVec2(0, pixels));
}

void Label(std::string_view text, Size size, const TextStyle& style) {
    const Control control;
    // The group makes the text and its padding a single item, so that a neighbour in the row
    // stands beside the whole box.
    ImGui::BeginGroup();
    // Comes before the measuring, as the extent depends on the font and its scale.
    const TextLook look(control.context, style);
    const ImVec2 start = ImGui::GetCursorPos(), extent = ImGui::CalcTextSize(text.data(), text.data() + text.size());
    const ImVec2 box{std::max(size.width, extent.x), std::max(size.height, extent.y)};
    ImGui::SetCursorPos(Within(start, box, extent, style.alignment));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    // Text alone would claim only its own extent. With text 40 wide and a size of 100, the dummy
    // claims all 100.
    if (box.x > extent.x || box.y > extent.y) {
        ImGui::SetCursorPos(start);
        ImGui::Dummy(box);
    }
    ImGui::EndGroup();
}

void RichLabel(std::string_view markup, const TextStyle& style) {
    const Control control;
    ImGui::BeginGroup();
    const TextLook look(control.context, style);
    const std::vector<StyledCharacter> characters = RichText::Parse(markup);
    // One run of text for each stretch of one colour, each straight after the one before.
    for (size_t start = 0, end = 0; start < characters.size(); start = end) {
        std::u32string run;
        // The first character is compared with itself, so each pass takes at least one and the
        // loop ends.
        for (end = start; end < characters.size() && characters[end].color == characters[start].color; ++end)
            run.push_back(characters[end].code);
        // The spacing of 0 replaces the style's usual gap, which would tear a word at a change of
        // colour.
        if (start > 0) ImGui::SameLine(0, 0);
        const std::string text = Utf8::Encode(run);
        if (const std::optional<Color>& color = characters[start].color)
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color->r, color->g, color->b, color->a));
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        if (characters[start].color) ImGui::PopStyleColor();
    }
    ImGui::EndGroup();
}

void Label(Rect placement, std::string_view text, const TextStyle& style) {
    GuiSystem::Context& context = Begun();
    const bool alone = context.windowId < 0 && context.areaDepth == 0;
    if (alone) {
        // A window of its own, without edges, so that the rectangle is the screen's; no larger than the screen.
        const ImVec2 screen = ImGui::GetIO().DisplaySize;
        ImGui::SetNextWindowPos({placement.x, placement.y});
        ImGui::SetNextWindowSize({std::min(placement.width, screen.x), std::min(placement.height, screen.y)});
        // Without padding, the window's local origin is the corner of the rectangle. `Begin` has
        // read the value by the time it is popped.
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
        ImGui::Begin(fmt::format("##label{0}", context.areasThisFrame++).c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                         ImGuiWindowFlags_NoBringToFrontOnFocus);
        ImGui::PopStyleVar();
        // The window now stands at the placement, so the text is placed from its corner; keeping x
        // and y would count them twice.
        placement.x = placement.y = 0;
    }
    ImGuiWindow& window = *ImGui::GetCurrentWindow();
    const ImVec2 cursor = window.DC.CursorPos, reach = window.DC.CursorMaxPos;
    {
        // The block ends the look before `End`, while its window is still the current one.
        const TextLook look(context, style);
        const ImVec2 extent = ImGui::CalcTextSize(text.data(), text.data() + text.size());
        ImGui::SetCursorPos(
            Within({placement.x, placement.y}, {placement.width, placement.height}, extent, style.alignment));
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
    }
    if (alone) return ImGui::End();
    // Outside the rows: the controls after it stand where they would have stood without it.
    window.DC.CursorPos = cursor;
    window.DC.CursorMaxPos = reach;
}

bool Button(std::string_view text, Size size) {
    const Control control;
    // Copied because a view need not end in a zero, which ImGui expects here.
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
    // ImGui takes a negative width as a distance from the right edge, so `-FLT_MIN` fills the rest
    // of the line.
    ImGui::SetNextItemWidth(size.width > 0 ? size.width : -FLT_MIN);
    // The label is fixed, so the id does not depend on the text and the field stays active while
    // its content changes.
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
        // With 5 choices and 2 columns, indices 0, 2 and 4 start a row. With 0 columns each button
        // has a line to itself.
        if (columns > 0 && i % columns != 0) ImGui::SameLine();
        ImGui::PushID(i);
        // Kept in a constant because a click changes `selected` between the push and the pop,
        // which must agree.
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

// With as many columns as choices, only index 0 starts a row. Without choices the loop does not
// run, and `selected` comes back unchanged.
int Toolbar(int selected, std::span<const std::string> choices, Size buttonSize) {
    return SelectionGrid(selected, choices, int(choices.size()), buttonSize);
}

Vector2 BeginScrollView(Vector2 offset, Size size) {
    GuiSystem::Context& context = Begun();
    // Placed as a control, but the child window has an id stack of its own, so the control's id may not enclose it.
    { const Control placement; }
    // `controlIndex` has been advanced by the placement above, so two views in one window get
    // different names.
    ImGui::BeginChild(fmt::format("##scroll{0}", context.controlIndex).c_str(), SizeOf(size), true,
                      ImGuiWindowFlags_HorizontalScrollbar);
    const ImGuiID id = ImGui::GetID("");
    const auto known = context.scrollOffsets.find(id);
    // As with windows, only an offset other than the one last returned is imposed, which leaves
    // the player's scrolling alone.
    if (known == context.scrollOffsets.end() || known->second != offset) {
        ImGui::SetScrollX(offset.x);
        ImGui::SetScrollY(offset.y);
    }
    ++context.scrollDepth;
    // Hides an enclosing row from the controls inside, which would otherwise be placed as its
    // members; `EndScrollView` pops it.
    context.rows.push_back({});
    // The offset that the player has scrolled to shows in the next frame, as the library applies it then.
    const Vector2 scrolled{ImGui::GetScrollX(), ImGui::GetScrollY()};
    // Stores what is returned, not what was asked for. A caller that jumps from 0 to 120 gets 0
    // back and passes 0 next time; that matches, so the pending jump is not undone.
    context.scrollOffsets[id] = scrolled;
    return scrolled;
}

void EndScrollView() {
    GuiSystem::Context& context = Begun();
    // Ignores an end without a beginning, which would otherwise pop a row that belongs to
    // something else.
    if (context.scrollDepth == 0) return;
    --context.scrollDepth;
    context.rows.pop_back();
    ImGui::EndChild();
}

KeyCode PressedKey() {
    // Strokes that carry no key are passed over; if several keys went down, the first in the list
    // wins.
    for (const Keystroke& stroke : Input::Keystrokes())
        if (stroke.key != KeyCode::None && Input::KeyDown(stroke.key)) return stroke.key;
    return KeyCode::None;
}

} // namespace Torvane::Gui
