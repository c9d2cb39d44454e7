#pragma once

#include <cstdint>
#include <fmt/core.h>
#include <mutex>
#include <string>
#include <string_view>

namespace Torvane::NetworkBase {

enum class MessageType { Info, Warning, Error };

// The network library's log: one line a message on standard output, from any thread.
class ConsoleLogger {
public:
    static void Log(MessageType messageType, std::string_view message);
    static void Log(std::string_view message) { Log(MessageType::Info, message); }
    static void LogWarning(std::string_view message) { Log(MessageType::Warning, message); }
    static void LogError(std::string_view message) { Log(MessageType::Error, message); }

    static std::string_view ToMessageTag(MessageType messageType);
    // Reads the level back from a line.
    static MessageType GetMessageType(std::string_view message);

    // Hands every line to a function instead; null restores standard output.
    static void SetOutput(void (*writeLine)(std::string_view line));
};

// Holds back a line that a remote peer can cause as often as it likes, so that a flood of bad datagrams cannot fill
// the log: the first `burst` of each `period` seconds are written, and the first written after lines were held back
// tells how many. Safe on any thread.
class LineRateLimit {
public:
    explicit LineRateLimit(int burst = 5, double period = 10) : burst(burst), period(period) {}

    // Whether the line that comes now is written; if so, `heldBack` is how many were held back before it.
    bool Admit(double now, int64_t& heldBack);
    bool Admit(int64_t& heldBack);

private:
    const int burst;
    const double period;
    std::mutex mutex;
    double periodStart = -1e300;
    int written = 0;
    int64_t held = 0;
};

// Puts "[Class] " before each message.
class ConsoleClassLogger {
public:
    explicit ConsoleClassLogger(std::string_view className) : classPrefix(fmt::format("[{0}] ", className)) {}

    template <class... Args> void Info(fmt::format_string<const Args&...> format, const Args&... args) const {
        Write(MessageType::Info, format, fmt::make_format_args(args...));
    }
    template <class... Args> void Warn(fmt::format_string<const Args&...> format, const Args&... args) const {
        Write(MessageType::Warning, format, fmt::make_format_args(args...));
    }
    template <class... Args> void Error(fmt::format_string<const Args&...> format, const Args&... args) const {
        Write(MessageType::Error, format, fmt::make_format_args(args...));
    }

    // As often as `limit` lets them through.
    template <class... Args>
    void Warn(LineRateLimit& limit, fmt::format_string<const Args&...> format, const Args&... args) const {
        WriteLimited(limit, MessageType::Warning, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    void Error(LineRateLimit& limit, fmt::format_string<const Args&...> format, const Args&... args) const {
        WriteLimited(limit, MessageType::Error, format, fmt::make_format_args(args...));
    }

private:
    void Write(MessageType messageType, fmt::string_view format, fmt::format_args args) const;
    void WriteLimited(LineRateLimit& limit, MessageType messageType, fmt::string_view format,
                      fmt::format_args args) const;

    std::string classPrefix;
};

// Sends the console logger's lines to the program's log, each at its own level.
struct SystemConsoleRedirector {
    static void Redirect();
};

} // namespace Torvane::NetworkBase
