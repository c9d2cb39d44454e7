#pragma once

#include <filesystem>
#include <fmt/core.h>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Torvane {

enum class LogLevel { Info, Warning, Error };

// The program's log, safe on any thread. A text given without arguments is written as it stands, braces and all.
// Texts may hold colour tags: "<color=red>...</color>" or "<color=#RRGGBB>...</color>".
namespace Log {

void Write(LogLevel level, std::string_view text);

inline void Info(std::string_view text) { Write(LogLevel::Info, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

template <class First, class... Rest>
void Info(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Info(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

template <class First, class... Rest>
void Warning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Warning(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

template <class First, class... Rest>
void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
    Error(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

// From now on also writes to this file, which is rotated when it grows large. An empty path closes it.
void OpenFile(const std::filesystem::path& path);

// Keeps less severe messages off the console. The file and the listeners still get them.
void SetConsoleLevel(LogLevel lowest);

std::string StripColorTags(std::string_view text);

} // namespace Log

// Hears every message, tags included, for as long as it lives. The handler runs on the thread that logs, one call
// at a time; what it logs itself reaches no listener.
class LogListener {
public:
    using Handler = std::function<void(LogLevel, std::string_view)>;

    explicit LogListener(Handler handler);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Handler handler;
};

} // namespace Torvane
