/*
 * Collects log messages and draws them in a window above an input line. Messages may arrive on
 * other threads, so the listener only appends to `incoming` under the lock. `TakeNewLines` moves
 * them into `lines`, which the other methods use without locking and which therefore belongs to
 * the thread that runs the interface. Entered text goes through `Submit`, which echoes it and
 * passes it to the commands.
 */
#include "engine/ui/immediate/LogConsole.h"

#include "engine/content/Fields.h"
#include "engine/core/Strings.h"
#include "engine/render/Screen.h"
#include "engine/ui/immediate/ConsoleCommands.h"
#include "engine/ui/immediate/Gui.h"
#include "engine/ui/immediate/GuiContext.h"

#include <imgui_stdlib.h>

namespace Torvane {
namespace {

ImVec4 ColorOf(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return {1, 0.8f, 0.3f, 1};
    case LogLevel::Error: return {1, 0.4f, 0.35f, 1};
    case LogLevel::Info: break;
    }
    return {0.85f, 0.87f, 0.9f, 1};
}

} // namespace

REGISTER(LogConsole);

LogConsole::LogConsole() = default;
// The listener goes first, since it may be hearing another thread.
LogConsole::~LogConsole() { listener.reset(); }

void LogConsole::Describe(Fields& f) {
    GuiComponent::Describe(f);
    f("windowId", windowId);
    f("placement", placement);
    f("screenShare", screenShare);
    f("maxLines", maxLines);
    f("title", title);
}

void LogConsole::WhenCreated() {
    listener = std::make_unique<LogListener>([this](LogLevel level, std::string_view text) {
        const std::lock_guard lock(incomingLock);
        incoming.push_back({level, Log::StripColorTags(text)});
    });
}

void LogConsole::WhenEnabled() {
    GuiComponent::WhenEnabled();
    scrollToEnd = focusInput = true;
}

void LogConsole::TakeNewLines() {
    {
        const std::lock_guard lock(incomingLock);
        // Returning early leaves `scrollToEnd` alone, so a reader who has scrolled up is moved
        // only when something new arrives.
        if (incoming.empty()) return;
        lines.insert(lines.end(), std::make_move_iterator(incoming.begin()), std::make_move_iterator(incoming.end()));
        incoming.clear();
    }
    // Drops the oldest lines: with 405 lines and a limit of 400, the first 5 go. A negative limit
    // counts as 0.
    if (std::ssize(lines) > maxLines) lines.erase(lines.begin(), lines.end() - std::max(maxLines, 0));
    scrollToEnd = true;
}

const std::vector<LogConsole::Line>& LogConsole::Lines() {
    TakeNewLines();
    return lines;
}

void LogConsole::Clear() {
    // Lines still waiting are taken first, or they would reappear after the clearing.
    TakeNewLines();
    lines.clear();
}

void LogConsole::Submit(const std::string& line) {
    // Puts earlier messages ahead of the echo.
    TakeNewLines();
    lines.push_back({LogLevel::Info, "> " + line});
    // Handled here, before the commands see it, and removes the echo as well.
    if (Strings::Trim(line) == "clear") return Clear();
    ConsoleCommands::Current().Run(line);
}

void LogConsole::OnGui() {
    TakeNewLines();
    Rect shown = placement;
    if (shown.width <= 0) shown.width = float(Screen::Width()) * screenShare;
    if (shown.height <= 0) shown.height = float(Screen::Height()) * screenShare;
    const Rect placed = Gui::Window(windowId, shown, title, [this](int) { DrawBody(); });
    // Stored only when the window comes back changed. Until then a size of 0 stays 0 and keeps
    // following the screen: 1920 pixels at a share of 0.5 give a width of 960.
    if (placed != shown) placement = placed;
}

void LogConsole::DrawBody() {
    const float inputHeight = ImGui::GetFrameHeightWithSpacing();
    // A negative height leaves that much room below the child, here for the input line.
    ImGui::BeginChild("##lines", {0, -inputHeight}, false, ImGuiWindowFlags_HorizontalScrollbar);
    for (const Line& line : lines) {
        ImGui::PushStyleColor(ImGuiCol_Text, ColorOf(line.level));
        // Drawn unformatted, so a percent sign in a message is plain text.
        ImGui::TextUnformatted(line.text.data(), line.text.data() + line.text.size());
        ImGui::PopStyleColor();
    }
    // Has to follow the last line and precede `EndChild`, because it scrolls the current child to
    // the cursor's place.
    if (std::exchange(scrollToEnd, false)) ImGui::SetScrollHereY(1);
    ImGui::EndChild();

    ImGui::SetNextItemWidth(-FLT_MIN);
    // Applies to the next widget, hence its place before `InputText`.
    if (std::exchange(focusInput, false)) ImGui::SetKeyboardFocusHere();
    if (ImGui::InputText("##input", &typed, ImGuiInputTextFlags_EnterReturnsTrue)) {
        // Comes after the loop above, since `Submit` changes `lines`. `typed` is emptied before
        // the command runs.
        Submit(std::exchange(typed, {}));
        // Enter takes the focus from the field; -1 gives it back to the widget just drawn.
        ImGui::SetKeyboardFocusHere(-1);
    }
}

} // namespace Torvane
