#include "engine/core/Log.h"

#include "engine/maths/Color.h"

#include <algorithm>
#include <mutex>
#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <unistd.h>
#include <vector>

namespace Torvane {
namespace {

constexpr std::size_t LogFileBytes = 8 << 20;
constexpr std::size_t OldLogFiles = 3;

struct LogState {
    LogState() { console.set_pattern("%H:%M:%S.%e %^%-7l%$ %v"); }

    std::recursive_mutex mutex;
    spdlog::logger console{"console", std::make_shared<spdlog::sinks::stdout_color_sink_st>()};
    std::unique_ptr<spdlog::logger> file;
    std::vector<const LogListener::Handler*> listeners;
    bool terminal = isatty(STDOUT_FILENO);
    bool notifying = false;
};

// Never destroyed, so that destructors of other statics may still log.
LogState& TheLog() {
    static LogState& state = *new LogState;
    return state;
}

spdlog::level::level_enum SinkLevel(LogLevel level) {
    constexpr spdlog::level::level_enum Levels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return Levels[int(level)];
}

std::string TerminalColor(std::string_view name) {
    const std::optional<Color> color = ParseColor(name);
    if (!color) return "";
    const auto [r, g, b, a] = ToBytes(*color);
    return fmt::format("\x1b[38;2;{};{};{}m", r, g, b);
}

std::string ReplaceColorTags(std::string_view text, bool withTerminalColors) {
    constexpr std::string_view Open = "<color=", Close = "</color>";
    std::string result;
    while (!text.empty()) {
        if (const auto end = text.starts_with(Open) ? text.find('>') : text.npos; end != text.npos) {
            if (withTerminalColors) result += TerminalColor(text.substr(Open.size(), end - Open.size()));
            text.remove_prefix(end + 1);
        } else if (text.starts_with(Close)) {
            if (withTerminalColors) result += "\x1b[39m";
            text.remove_prefix(Close.size());
        } else {
            // Names and other texts from outside must not be able to drive the terminal.
            result += text.front() == '\x1b' ? '?' : text.front();
            text.remove_prefix(1);
        }
    }
    return result;
}

void NotifyLogListeners(LogState& log, LogLevel level, std::string_view text) {
    if (log.notifying) return;
    const std::unique_ptr<bool, void (*)(bool*)> reset(&log.notifying, [](bool* flag) { *flag = false; });
    log.notifying = true;
    for (std::size_t i = 0; i < log.listeners.size(); ++i) (*log.listeners[i])(level, text);
}

} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& log = TheLog();
    const std::scoped_lock lock(log.mutex);
    if (log.console.should_log(SinkLevel(level)))
        log.console.log(SinkLevel(level), spdlog::string_view_t(ReplaceColorTags(text, log.terminal)));
    if (log.file) log.file->log(SinkLevel(level), spdlog::string_view_t(StripColorTags(text)));
    NotifyLogListeners(log, level, text);
}

void Log::OpenFile(const std::filesystem::path& path) {
    LogState& log = TheLog();
    const std::scoped_lock lock(log.mutex);
    log.file.reset();
    if (path.empty()) return;
    try {
        log.file = std::make_unique<spdlog::logger>(
            "file", std::make_shared<spdlog::sinks::rotating_file_sink_st>(path.string(), LogFileBytes, OldLogFiles));
        log.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %-7l %v");
        log.file->flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& error) {
        Warning("[Log] Logging to the console only: {0}", error.what());
    }
}

void Log::SetConsoleLevel(LogLevel lowest) { TheLog().console.set_level(SinkLevel(lowest)); }

std::string Log::StripColorTags(std::string_view text) { return ReplaceColorTags(text, false); }

LogListener::LogListener(Handler handler) : handler(std::move(handler)) {
    const std::scoped_lock lock(TheLog().mutex);
    TheLog().listeners.push_back(&this->handler);
}

LogListener::~LogListener() {
    const std::scoped_lock lock(TheLog().mutex);
    std::erase(TheLog().listeners, &handler);
}

} // namespace Torvane
