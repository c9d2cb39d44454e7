/*
 * Starts the program, runs the world until it ends or a stop is requested, and turns the outcome
 * into an exit code. Settings and logging are settled before the world is made, so a bad setting
 * ends the run early with 2. An exception that escapes the game ends it with 1.
 */
#include "engine/audio/SoundSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Setting.h"
#include "engine/platform/Signals.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace Torvane {
namespace {

const Setting<std::string> ConsoleLevel{
    "log.console_level", "info",
    "Least severe messages that the console shows: info, warning or error; the log file has every one"};

// Matches the exact lower-case words; "Info" gives nullopt, which main turns into an error.
std::optional<LogLevel> LevelNamed(std::string_view name) {
    if (name == "info") return LogLevel::Info;
    if (name == "warning") return LogLevel::Warning;
    if (name == "error") return LogLevel::Error;
    return std::nullopt;
}

// The word may stand anywhere inside an argument, so "-LaunchInstance=1" counts too.
bool LaunchesInstance(const CommandLine& commandLine) {
    return std::ranges::any_of(commandLine.arguments,
                               [](const std::string& word) { return Strings::Contains(word, "LaunchInstance"); });
}

int RunGame(bool headless) {
    World world;
    // A headless run opens neither a graphics device nor a sound device, but loads the same scene
    // and loops alike.
    if (!headless) {
        GraphicsDevice::Get().Open();
        SoundSystem::Get().OpenDevice();
    }
    SceneDirector::Current().LoadNow("Boot");

    double nextSave = 0;
    return world.Run([&] {
        // Runs on every pass of the loop but saves at most once a second: after a save at 12.4 the
        // next comes at 13.4 or later. Unscaled time keeps this pace when game time is slowed.
        if (Time::PreciseUnscaledNow() >= nextSave) {
            Preferences::Save();
            nextSave = Time::PreciseUnscaledNow() + 1;
        }
        return Signals::StopRequested();
    });
}

} // namespace
} // namespace Torvane

int main(int argc, char** argv) {
    using namespace Torvane;
    const CommandLine commandLine = CommandLine::Apply("torvane", argc, argv);
    if (commandLine.exitCode) return *commandLine.exitCode;
    const std::optional<LogLevel> consoleLevel = LevelNamed(ConsoleLevel.Get());
    if (!consoleLevel) {
        fmt::print(stderr, "torvane: log.console_level is info, warning or error, not \"{}\"\n", ConsoleLevel.Get());
        return 2;
    }
    Log::SetConsoleLevel(*consoleLevel);

    // An instance shares its machine with a player and with other instances, and must not touch their files.
    const bool isInstance = LaunchesInstance(commandLine);
    if (isInstance)
        Preferences::KeepInMemory();
    else
        Log::OpenFile(Files::StateFolder() / "torvane.log");
    Signals::Install();

    // Stays 1 when RunGame throws before it can return a code.
    int exitCode = 1;
    try {
        exitCode = RunGame(commandLine.headless || isInstance);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "torvane: {}\n", failure.what());
    }
    // Reached after a caught failure as well, so changes made since the last periodic save are
    // written.
    Preferences::Save();
    return exitCode;
}
