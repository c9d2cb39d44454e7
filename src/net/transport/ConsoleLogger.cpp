/*
 * Writes the network library's messages as lines of time, level tag and text, to standard output
 * or to a function set in its place. A class logger adds its prefix and, for limited messages,
 * first asks a `LineRateLimit` whether the line may pass. The redirector installs a function that
 * takes the finished line apart again, so it depends on the exact layout that `Log` gives it.
 */
#include "net/transport/ConsoleLogger.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include <atomic>
#include <cstdio>
#include <ctime>
#include <utility>

namespace Torvane::NetworkBase {

namespace {

std::atomic<void (*)(std::string_view)> consoleOutput = nullptr;

std::string LocalTimeText() {
    const int64_t ticks = Clock::UtcTicks() - Clock::UnixEpochTicks;
    const time_t seconds = ticks / Clock::TicksPerSecond;
    tm local{};
    char text[32];
    // `localtime_r` fills a struct of this call's own, so threads that log at once do not share a
    // buffer.
    strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", localtime_r(&seconds, &local));
    return fmt::format("{0}.{1:04}", text, ticks % Clock::TicksPerSecond / 1000);
}

} // namespace

void ConsoleLogger::Log(MessageType messageType, std::string_view message) {
    const std::string line = fmt::format("{0} {1} {2}", LocalTimeText(), ToMessageTag(messageType), message);
    // Loaded once, so that a change of output on another thread cannot come between the test and
    // the call.
    if (const auto writeLine = consoleOutput.load()) return writeLine(line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string_view ConsoleLogger::ToMessageTag(MessageType messageType) {
    if (messageType == MessageType::Error) return "[ERROR]";
    return messageType == MessageType::Warning ? "[WARN]" : "[INFO]";
}

MessageType ConsoleLogger::GetMessageType(std::string_view message) {
    // Errors are looked for first, so a text with both tags counts as an error. One with neither
    // is taken as information.
    for (const MessageType type : {MessageType::Error, MessageType::Warning})
        if (message.find(ToMessageTag(type)) != message.npos) return type;
    return MessageType::Info;
}

void ConsoleLogger::SetOutput(void (*writeLine)(std::string_view)) { consoleOutput = writeLine; }

void ConsoleClassLogger::Write(MessageType messageType, fmt::string_view format, fmt::format_args args) const {
    ConsoleLogger::Log(messageType, classPrefix + fmt::vformat(format, args));
}

bool LineRateLimit::Admit(double now, int64_t& heldBack) {
    std::scoped_lock lock(mutex);
    // A period begins with the first line after the last one ran out, not at fixed times. With a
    // burst of 5 and a period of 10, eight lines at second 100 give five written and three held;
    // the next line at 110 or later is written and reports 3.
    if (now - periodStart >= period) {
        periodStart = now;
        written = 0;
    }
    if (written == burst) {
        ++held;
        return false;
    }
    ++written;
    // Reset with the report, so that no held line is counted twice.
    heldBack = std::exchange(held, 0);
    return true;
}

bool LineRateLimit::Admit(int64_t& heldBack) { return Admit(Clock::Seconds(), heldBack); }

void ConsoleClassLogger::WriteLimited(LineRateLimit& limit, MessageType messageType, fmt::string_view format,
                                      fmt::format_args args) const {
    int64_t heldBack = 0;
    // Asked before any formatting, so a line held back costs little more than the lock.
    if (!limit.Admit(heldBack)) return;
    std::string text = classPrefix + fmt::vformat(format, args);
    if (heldBack > 0) text += fmt::format(" ({0} more like it were held back)", heldBack);
    ConsoleLogger::Log(messageType, text);
}

void SystemConsoleRedirector::Redirect() {
    // The lambda captures nothing, which lets it convert to the plain function pointer that
    // `SetOutput` takes.
    ConsoleLogger::SetOutput([](std::string_view line) {
        // The program's log writes a time and a level of its own.
        const size_t textStart = line.find("] ") + 2;
        const std::string_view text = line.substr(textStart);
        // The level is sought in the part up to the tag alone, so "[ERROR]" inside a message does
        // not change it. From "[WARN] [Peer] lost" the text "[Peer] lost" goes on as a warning.
        switch (ConsoleLogger::GetMessageType(line.substr(0, textStart))) {
        case MessageType::Info: return Log::Info(text);
        case MessageType::Warning: return Log::Warning(text);
        case MessageType::Error: return Log::Error(text);
        }
    });
}

} // namespace Torvane::NetworkBase
