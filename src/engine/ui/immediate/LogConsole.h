#pragma once

#include "engine/core/Log.h"
#include "engine/maths/Rect.h"
#include "engine/ui/immediate/GuiSystem.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Torvane {

// Shows the log on screen while its object is active, and runs what is typed into it through `ConsoleCommands`.
// It hears the log from its creation on, so it shows what came before it was shown. "clear" empties it.
class LogConsole : public GuiComponent {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    int windowId = 9000;
    // Pixels from the top left; a size of 0 spans that share of the screen.
    Rect placement{10, 10, 0, 0};
    float screenShare = 0.5f;
    int maxLines = 400;
    std::string title = "Console";

    LogConsole();
    ~LogConsole() override;
    void Describe(Fields& f) override;

    // What it shows, oldest first.
    const std::vector<Line>& Lines();
    void Clear();
    // Runs a line as if it had been typed.
    void Submit(const std::string& line);

    void OnGui() override;

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void TakeNewLines();
    void DrawBody();

    std::unique_ptr<LogListener> listener;
    std::mutex incomingLock;
    std::vector<Line> incoming, lines;
    std::string typed;
    bool scrollToEnd = false, focusInput = false;
};

} // namespace Torvane
